#include "host/terminal_host.h"

#include "terminal/window_title.h"

#include <cstdlib>
#include <unistd.h>

namespace retka::host {

namespace {
std::string terminalType() {
    const char* term = std::getenv("TERM");
    return term != nullptr ? term : "xterm";
}
} // namespace

TerminalHost::TerminalHost(platform::Machine& machine) : machine_(machine) {}

TerminalHost::~TerminalHost() {
    stop();
}

bool TerminalHost::start(std::string& message) {
    const std::string term = terminalType();
    switch (session_.enter(STDIN_FILENO, STDOUT_FILENO, term)) {
    case terminal::SessionOutcome::Entered: break;
    case terminal::SessionOutcome::NotATerminal:
        message = "qv: the input is not a terminal";
        return false;
    case terminal::SessionOutcome::AlreadyActive:
        message = "qv: the terminal is in use";
        return false;
    }
    titled_ = terminal::terminalHasTitle(term);
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleSaveSequence());
    decoder_ = std::make_unique<terminal::KeyDecoder>(term);
    input_ = std::make_unique<terminal::TerminalInput>(STDIN_FILENO, *decoder_, machine_.keyboard);
    renderer_ = std::make_unique<terminal::Renderer>(terminal::fdSink(STDOUT_FILENO));
    int columns = 80, rows = 25;
    if (terminal::terminalSize(STDOUT_FILENO, columns, rows)) renderer_->resize(columns, rows);

    input_->setBeforeWait([this] { draw(); });
    input_->watch(session_.resizeFd(), [this] {
        int c = 80, r = 25;
        if (session_.takeResize() && terminal::terminalSize(STDOUT_FILENO, c, r)) {
            renderer_->resize(c, r);
        }
    });
    // Keys typed while the screen cannot be seen would act unseen: they are refused.
    input_->setRefusal([this] { return !renderer_->fits(); },
                       [] { terminal::writeAll(STDOUT_FILENO, "\a"); });
    machine_.keyboard.setSource(input_.get());
    // Clock waits keep the screen drawn and the keys coming.
    machine_.idleHook = [this] { input_->waitForKeys(); };
    machine_.speaker.setListener([](const platform::Tone& tone) {
        if (tone.passes > 0x100) terminal::writeAll(STDOUT_FILENO, "\a");
    });
    return true;
}

void TerminalHost::draw() {
    if (renderer_) renderer_->render(machine_.video);
}

void TerminalHost::showTitle(const std::string& text) {
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleSequence(text));
}

void TerminalHost::stop() {
    if (!session_.entered()) return;
    if (titled_) terminal::writeAll(STDOUT_FILENO, terminal::titleRestoreSequence());
    titled_ = false;
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    machine_.speaker.setListener({});
    session_.leave();
}

} // namespace retka::host
