/*
 * Connects the machine to a real terminal and disconnects it again. start enters the terminal
 * before it hooks up keyboard, idle work and title; stop undoes this and leaves the terminal last.
 */
#include "host/terminal_host.h"

#include "terminal/fd_output.h"
#include "terminal/terminal_audience.h"
#include "terminal/window_title.h"

#include <unistd.h>

namespace retka::host {

TerminalHost::TerminalHost(platform::Machine& machine) : machine_(machine), terminal_(machine) {}

TerminalHost::~TerminalHost() {
    stop();
}

bool TerminalHost::start(std::string& message) {
    if (!terminal_.start("qv", message)) return false;
    // Remembered so that showTitle and stop send title sequences only where the title was saved.
    titled_ = terminal::terminalHasTitle(terminal_.term());
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleSaveSequence());
    terminal::TerminalInput& input = terminal_.input();
    // Keys typed while the screen cannot be seen would act unseen: they are refused.
    input.setRefusal([this] { return !terminal_.renderer().fits(); },
                     [] { terminal::writeAll(STDOUT_FILENO, "\a"); });
    machine_.keyboard.setSource(&input);
    // Clock waits keep the screen drawn and the keys coming.
    machine_.idleHook = [&input] { input.waitForKeys(); };
    terminal::attendOnTerminal(machine_, STDOUT_FILENO);
    return true;
}

void TerminalHost::showTitle(const std::string& text) {
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleSequence(text));
}

void TerminalHost::stop() {
    // Makes a second stop harmless, such as the destructor's after an explicit one, or one after a
    // failed start.
    if (!terminal_.entered()) return;
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleRestoreSequence());
    titled_ = false;
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    terminal::leaveUnattended(machine_);
    terminal_.leave();
}

} // namespace retka::host
