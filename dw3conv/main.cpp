// qvdw3: the DisplayWrite 3 batch converter, on the machine's drives and screen in this
// terminal.
#include "console/console_terminal.h"
#include "dw3conv/command_line.h"
#include "dw3conv/converter.h"
#include "platform/drive_options.h"

#include <iostream>

using namespace retka;

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program's name.
    const dw3conv::Dw3Options options = dw3conv::parseDw3CommandLine({argv + 1, argv + argc});
    if (options.help) {
        std::cout << dw3conv::dw3UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "qvdw3 (Retka) " << RETKA_VERSION << "\n";
        return 0;
    }
    // Looked at after help and version, so either of those wins over an argument that did not
    // parse.
    if (!options.error.empty()) {
        std::cerr << options.error << "\n";
        return 2;
    }

    platform::Machine machine(platform::Clock::Kind::Real);
    // A message here means failure; like a bad argument it ends with 2, while a terminal that does
    // not start gives 1.
    if (auto message = platform::mapStartDrives(machine.dos, "qvdw3", options.drives)) {
        std::cerr << *message << "\n";
        return 2;
    }
    machine.video.setMode(3);

    console::ConsoleTerminal terminal(machine);
    terminal.leavesScreenText = true;
    std::string message;
    if (!terminal.start("qvdw3", message)) {
        std::cerr << message << "\n";
        return 1;
    }
    // Runs between start() and stop(), since its prompts need the terminal's keys.
    dw3conv::Dw3Converter(machine).run();
    terminal.stop();
    return 0;
}
