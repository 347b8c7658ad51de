// qv: loads the search module and runs it in the terminal, or without one when its input or
// output is redirected.
#include "host/batch_host.h"
#include "host/command_line.h"
#include "host/resident_program.h"
#include "host/settings_file.h"
#include "host/terminal_host.h"
#include "host/usage.h"

#include <cstdio>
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
    if (options.help) {
        std::cout << host::usageText();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << options.error << "\n";
        return 2;
    }

    platform::Machine machine(platform::Clock::Kind::Real);
    machine.dos.mapDrive('C', {std::filesystem::current_path().string(), false});
    for (const auto& drive : options.drives) {
        std::error_code error;
        if (!std::filesystem::is_directory(drive.hostDirectory, error)) {
            std::cerr << "qv: " << drive.hostDirectory << " is not a directory\n";
            return 2;
        }
        machine.dos.mapDrive(drive.letter,
                             {std::filesystem::absolute(drive.hostDirectory).string(), false});
    }
    machine.dos.selectDisk(2);
    if (!options.printerCommand.empty()) {
        machine.printer.setSink(platform::commandPrinterSink(options.printerCommand));
    } else {
        const std::filesystem::path file = options.printerFile.empty()
                                               ? std::filesystem::current_path() / "PRN"
                                               : std::filesystem::path(options.printerFile);
        machine.printer.setSink(platform::filePrinterSink(file.string()));
    }
    machine.video.setMode(3);

    host::SettingsFile settingsFile = host::loadSettingsFile(argv[0]);
    if (!settingsFile.message.empty()) std::cerr << settingsFile.message << "\n";

    host::ResidentProgram program(machine, settingsFile.block, options.commandTail,
                                  options.reducedBuild ? host::ModuleBuild::Reduced
                                                       : host::ModuleBuild::Full);
    // Until qv can stay resident, it always runs the module once.
    program.segment.setByte(host::INIT_BLOCK_AT + settings::INIT_STARTUP_MODE, 0);

    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        host::BatchHost batch(machine, std::cerr);
        batch.start();
        machine.dos.setConsoleIsTerminal(false);
        runModule(program, machine.dos);
        batch.stop();
        if (auto code = machine.dos.terminationCode()) return *code;
        return batch.waitedForKey() ? host::EXIT_WAITED_FOR_KEY : 0;
    }

    host::TerminalHost terminal(machine);
    std::string message;
    if (!terminal.start(message)) {
        std::cerr << message << "\n";
        return 1;
    }
    runModule(program, machine.dos);
    terminal.stop();
    return 0;
}
