// setqv: the setup program, run in the terminal on the directory of the QV.EXE it edits.
#include "console/console_terminal.h"
#include "settings/settings_location.h"
#include "setup/setup_program.h"
#include "setup/usage.h"

#include <iostream>
#include <string_view>

using namespace retka;

// Exit status 2 means wrong arguments and 1 means the copy or the terminal start failed; otherwise
// it is what runSetupProgram returns.
int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << setup::usageText();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << setup::versionText();
        return 0;
    }
    // Also reached by --help or --version with anything after it, since both are accepted only
    // alone.
    if (argc > 1) {
        std::cerr << "setqv: takes no arguments but --help or --version\n";
        return 2;
    }

    // Settled before the terminal starts, so a copy error can go to standard error as plain text.
    const settings::SettingsLocation location =
        settings::chooseSettingsLocation(settings::processLocationInputs(argv[0]));
    // Set only when the user has no image yet and an installed one was found.
    if (!location.copyFrom.empty()) {
        std::string reason;
        if (!settings::copyInstalledSettings(location, reason)) {
            std::cerr << "setqv: cannot copy " << location.copyFrom.string() << " to "
                      << location.directory.string() << ": " << reason << "\n";
            return 1;
        }
        std::cerr << "setqv: copied the installed settings " << location.copyFrom.string() << " to "
                  << location.directory.string() << "\n";
    }

    platform::Machine machine(platform::Clock::Kind::Real);
    // The setup program sees the chosen directory as drive C, whichever directory that is.
    machine.dos.mapDrive('C', {location.directory.string(), false});
    // DOS counts drives from 0, so 2 is C.
    machine.dos.selectDisk(2);
    // BIOS mode 3 is the 80 by 25 colour text screen.
    machine.video.setMode(3);

    console::ConsoleTerminal terminal(machine);
    std::string message;
    if (!terminal.start("setqv", message)) {
        std::cerr << message << "\n";
        return 1;
    }
    const int status = setup::runSetupProgram(machine);
    // The terminal is given back before the closing message is written.
    terminal.stop();
    if (location.directory != settings::processLocationInputs(argv[0]).currentDirectory)
        std::cerr << "setqv: the settings are in " << location.directory.string() << "\n";
    return status;
}
