/*
 * Connects the machine's keyboard, idle hook and speaker to a real terminal between start() and
 * stop(). Key requests go to the terminal's input, and each tone becomes a bell character. Nothing
 * is connected unless the terminal could be started, and stop() undoes the connections before it
 * gives the terminal back.
 */
#include "console/console_terminal.h"
#include "console/console_keys.h"
#include "terminal/cp437.h"
#include "terminal/fd_output.h"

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
        // A blank row gives npos, which plus 1 wraps to 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}
} // namespace

bool ConsoleTerminal::start(const std::string& program, std::string& message) {
    if (!terminal_.start(program, message)) return false;
    machine_.keyboard.setSource(this);
    machine_.idleHook = [this] { terminal_.input().waitForKeys(); };
    machine_.speaker.setListener(
        [](const platform::Tone&) { terminal::writeAll(STDOUT_FILENO, "\a"); });
    return true;
}

void ConsoleTerminal::pollKeys() {
    terminal_.input().pollKeys();
}

void ConsoleTerminal::waitForKeys() {
    terminal::TerminalInput& input = terminal_.input();
    input.waitForKeys();
    // Esc is pushed only when no key is waiting, so keys typed before the input closed are read
    // first.
    if (input.closed() && machine_.keyboard.waiting() == 0) machine_.keyboard.push(KEY_ESC);
}

void ConsoleTerminal::stop() {
    // The destructor calls stop() too, so a call without an entered terminal must do nothing.
    if (!terminal_.entered()) return;
    terminal_.draw();
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    machine_.speaker.setListener({});
    terminal_.leave();
    if (leavesScreenText) terminal::writeAll(STDOUT_FILENO, screenLines(machine_.video));
}

} // namespace retka::console
