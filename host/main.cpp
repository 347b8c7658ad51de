// qv: stays resident over a program in the terminal and calls the search module on the hot
// key; with /N it runs the module once, in the terminal or, redirected, without one.
#include "host/batch_host.h"
#include "host/command_line.h"
#include "host/host_names.h"
#include "host/resident/resident_host.h"
#include "host/resident_program.h"
#include "host/settings_file.h"
#include "host/terminal_host.h"
#include "host/usage.h"
#include "terminal/fd_output.h"
#include "terminal/window_title.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

using namespace retka;

namespace {
// A command line the module refused at initialisation (4Ch) runs nothing.
void runModule(host::ResidentProgram& program, const platform::Dos& dos) {
    program.initialise();
    if (!dos.terminationCode()) program.runOnce();
}
} // namespace

int main(int argc, char** argv) {
    host::HostOptions options = host::parseCommandLine({argv + 1, argv + argc});
    // Help and version are answered before the error check, so --help beside a bad option still
    // prints the usage and returns 0.
    if (options.help) {
        std::cout << host::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "qv (Retka) " << RETKA_VERSION << "\n";
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << options.error << "\n";
        return 2;
    }

    platform::Machine machine(platform::Clock::Kind::Real);
    if (auto message = platform::mapStartDrives(machine.dos, "qv", options.drives)) {
        std::cerr << *message << "\n";
        return 2;
    }
    // /PC: wins over /P: when both are given. With neither, the printer gets the file PRN in the
    // current directory.
    if (!options.printerCommand.empty()) {
        machine.printer.setSink(platform::commandPrinterSink(options.printerCommand));
    } else {
        const std::filesystem::path file = options.printerFile.empty()
                                               ? std::filesystem::current_path() / "PRN"
                                               : std::filesystem::path(options.printerFile);
        machine.printer.setSink(platform::filePrinterSink(file.string()));
    }
    // Mode 3 is the PC's colour text screen of 80 by 25 cells, the size the options menu draws
    // for.
    machine.video.setMode(3);

    host::SettingsFile settingsFile = host::loadSettingsFile(argv[0]);
    // A message from the settings file is only reported; the run goes on with the block that came
    // back.
    if (!settingsFile.message.empty()) std::cerr << settingsFile.message << "\n";

    // program gets the address of names, so names is declared first and is destroyed after it.
    host::HostNames names(machine.dos);
    // /SS wins when /S is given as well.
    host::ResidentProgram program(machine, settingsFile.block, options.commandTail,
                                  options.smallestBuild  ? host::ModuleBuild::Smallest
                                  : options.reducedBuild ? host::ModuleBuild::Reduced
                                                         : host::ModuleBuild::Full,
                                  options.utf8Export ? module::ExportEncoding::Utf8
                                                     : module::ExportEncoding::CodePage437,
                                  &names);
    // The start-up mode says whether there is an interrupted program.
    program.segment.setByte(host::INIT_BLOCK_AT + settings::INIT_STARTUP_MODE,
                            options.nonResident ? 0 : 1);

    if (!options.nonResident) {
        // One redirected stream is enough to refuse, with the same exit code 2 as a bad command
        // line.
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::cerr << "qv: staying resident needs a terminal on standard input and output; "
                         "qv /N runs once without one\n";
            return 2;
        }
        host::ResidentHost resident(machine, program);
        // While the module is up the window title names the host file it shows; the child's
        // own title comes back when it leaves.
        const char* term = std::getenv("TERM");
        // An unset TERM counts as an empty name. Without title support names.onShown stays empty,
        // and HostNames::fileShown then returns before it looks up a path.
        if (terminal::terminalHasTitle(term != nullptr ? term : "")) {
            resident.onModule = [](bool entering) {
                terminal::writeAll(STDOUT_FILENO, entering ? terminal::titleSaveSequence()
                                                           : terminal::titleRestoreSequence());
            };
            names.onShown = [](const std::string& hostPath) {
                terminal::writeAll(STDOUT_FILENO, terminal::titleSequence(hostPath));
            };
        }
        return resident.run(options.program);
    }

    // With /N, one redirected stream is enough to choose the run without a screen.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        host::BatchHost batch(machine, std::cerr);
        batch.start();
        machine.dos.setConsoleIsTerminal(false);
        runModule(program, machine.dos);
        batch.stop();
        // The notice goes to standard error and the map to standard output, so redirected output
        // holds the map without the notice.
        if (names.anyAlias()) std::cerr << host::ALIAS_NOTICE << "\n";
        if (options.findMap) names.writeFindMap(std::cout);
        // The module's own termination code goes before EXIT_WAITED_FOR_KEY; without one, 0 says
        // that no key was waited for.
        if (auto code = machine.dos.terminationCode()) return *code;
        return batch.waitedForKey() ? host::EXIT_WAITED_FOR_KEY : 0;
    }

    host::TerminalHost terminal(machine);
    std::string message;
    if (!terminal.start(message)) {
        std::cerr << message << "\n";
        return 1;
    }
    // The callback refers to the local terminal, so it must not be called after terminal is gone.
    // It is set before runModule so that files shown from the start of the run reach the title.
    names.onShown = [&terminal](const std::string& hostPath) { terminal.showTitle(hostPath); };
    runModule(program, machine.dos);
    terminal.stop();
    return 0;
}
