/*
 * Joins the terminal session, key input and screen drawing to one machine: typed keys go to its
 * keyboard, and its video is drawn before each wait for input. Drawing before a successful start
 * does nothing.
 */
#include "terminal/machine_terminal.h"

#include "terminal/fd_output.h"

#include <cstdlib>
#include <unistd.h>

namespace retka::terminal {

bool MachineTerminal::start(const std::string& program, std::string& message) {
    const char* type = std::getenv("TERM");
    term_ = type != nullptr ? type : "xterm";
    switch (session_.enter(STDIN_FILENO, STDOUT_FILENO, term_)) {
    case SessionOutcome::Entered: break;
    case SessionOutcome::NotATerminal:
        message = program + ": the input is not a terminal";
        return false;
    case SessionOutcome::AlreadyActive:
        message = program + ": the terminal is in use";
        return false;
    }
    // The order matters: the input is built on the decoder, and the callbacks below use the
    // renderer.
    decoder_ = std::make_unique<KeyDecoder>(term_);
    input_ = std::make_unique<TerminalInput>(STDIN_FILENO, *decoder_, machine_.keyboard);
    renderer_ = std::make_unique<Renderer>(fdSink(STDOUT_FILENO));
    int columns = 80, rows = 25;
    if (terminalSize(STDOUT_FILENO, columns, rows)) renderer_->resize(columns, rows);
    // Both callbacks capture this, so the object must stay at its address while the input can call
    // them.
    input_->setBeforeWait([this] { draw(); });
    input_->watch(session_.resizeFd(), [this] {
        int c = 80, r = 25;
        if (session_.takeResize() && terminalSize(STDOUT_FILENO, c, r)) renderer_->resize(c, r);
    });
    return true;
}

void MachineTerminal::draw() {
    if (renderer_) renderer_->render(machine_.video);
}

} // namespace retka::terminal
