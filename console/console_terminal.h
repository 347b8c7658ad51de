// A small program's screen and keyboard on the real terminal: the machine's video page is
// drawn whenever the program waits for a key, typed bytes are decoded into BIOS key codes by
// the same decoder as qv's, and the speaker rings the bell. When the terminal goes away the
// keyboard reports Esc, so a prompt ends instead of waiting for ever.
#pragma once

#include "platform/machine.h"
#include "terminal/machine_terminal.h"

#include <string>

namespace retka::console {

class ConsoleTerminal final : public platform::KeySource {
public:
    explicit ConsoleTerminal(platform::Machine& machine) : machine_(machine), terminal_(machine) {}
    ~ConsoleTerminal() override { stop(); }

    // False, with a message naming the program, when there is no terminal to run in.
    bool start(const std::string& program, std::string& message);
    // Draws the last screen and gives the terminal back.
    void stop();

    // A program that talks line by line leaves its lines in the terminal when it ends.
    bool leavesScreenText = false;

    void pollKeys() override;
    void waitForKeys() override;

private:
    platform::Machine& machine_;
    terminal::MachineTerminal terminal_;
};

} // namespace retka::console
