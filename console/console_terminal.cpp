#include "console/console_terminal.h"

#include "terminal/fd_output.h"

#include <cstdlib>
#include <unistd.h>

namespace retka::console {

bool ConsoleTerminal::start(const std::string& program, std::string& message) {
    const char* type = std::getenv("TERM");
    const std::string term = type != nullptr ? type : "xterm";
    switch (session_.enter(STDIN_FILENO, STDOUT_FILENO, term)) {
    case terminal::SessionOutcome::Entered: break;
    case terminal::SessionOutcome::NotATerminal:
        message = program + ": the input is not a terminal";
        return false;
    case terminal::SessionOutcome::AlreadyActive:
        message = program + ": the terminal is in use";
        return false;
    }
    decoder_ = std::make_unique<terminal::KeyDecoder>(term);
    input_ = std::make_unique<terminal::TerminalInput>(STDIN_FILENO, *decoder_, machine_.keyboard);
    renderer_ = std::make_unique<terminal::Renderer>(terminal::fdSink(STDOUT_FILENO));
    int columns = 80, rows = 25;
    if (terminal::terminalSize(STDOUT_FILENO, columns, rows)) renderer_->resize(columns, rows);
    input_->setBeforeWait([this] { draw(); });
    input_->watch(session_.resizeFd(), [this] {
        int c = 80, r = 25;
        if (session_.takeResize() && terminal::terminalSize(STDOUT_FILENO, c, r))
            renderer_->resize(c, r);
    });
    machine_.keyboard.setSource(input_.get());
    machine_.idleHook = [this] { input_->waitForKeys(); };
    machine_.speaker.setListener(
        [](const platform::Tone&) { terminal::writeAll(STDOUT_FILENO, "\a"); });
    return true;
}

void ConsoleTerminal::draw() {
    if (renderer_) renderer_->render(machine_.video);
}

void ConsoleTerminal::stop() {
    if (!session_.entered()) return;
    draw();
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    machine_.speaker.setListener({});
    session_.leave();
}

} // namespace retka::console
