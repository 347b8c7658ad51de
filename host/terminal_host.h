// The machine's screen and keyboard on a real terminal: the session, the renderer, the key
// decoder and the input source, wired to the machine's keyboard, video, speaker and idle.
#pragma once

#include "platform/machine.h"
#include "terminal/machine_terminal.h"

#include <string>

namespace retka::host {

class TerminalHost {
public:
    explicit TerminalHost(platform::Machine& machine);
    ~TerminalHost();

    // False (with a message) when there is no terminal to run in.
    bool start(std::string& message);
    void stop();
    // The window title, where the terminal keeps one; the old one comes back at stop().
    void showTitle(const std::string& text);

private:
    platform::Machine& machine_;
    bool titled_ = false; // the terminal keeps a title, and the old one is saved
    terminal::MachineTerminal terminal_;
};

} // namespace retka::host
