#include "console/console_terminal.h"
#include "console/console_keys.h"
#include "terminal/cp437.h"
#include "terminal/fd_output.h"

#include <cstdlib>
#include <unistd.h>

namespace retka::console {

namespace {
// The rows down to the cursor's as text, trailing blanks cut: what a scrolling console
// program said stays readable in the terminal once the program's screen is gone.
std::string screenLines(const platform::Video& video) {
    const uint8_t* cells = video.at(video.displaySegment());
    const int lastRow = video.cursor(video.activePage()).row;
    std::string text;
    for (int row = 0; row <= lastRow; ++row) {
        std::string line;
        for (int column = 0; column < platform::Video::COLUMNS; ++column) {
            terminal::appendCp437Utf8(line, cells[(row * platform::Video::COLUMNS + column) * 2]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}
} // namespace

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
        if (session_.takeResize() && terminal::terminalSize(STDOUT_FILENO, c, r)) {
            renderer_->resize(c, r);
        }
    });
    machine_.keyboard.setSource(this);
    machine_.idleHook = [this] { input_->waitForKeys(); };
    machine_.speaker.setListener(
        [](const platform::Tone&) { terminal::writeAll(STDOUT_FILENO, "\a"); });
    return true;
}

void ConsoleTerminal::pollKeys() {
    input_->pollKeys();
}

void ConsoleTerminal::waitForKeys() {
    input_->waitForKeys();
    if (input_->closed() && machine_.keyboard.waiting() == 0) machine_.keyboard.push(KEY_ESC);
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
    if (leavesScreenText) terminal::writeAll(STDOUT_FILENO, screenLines(machine_.video));
}

} // namespace retka::console
