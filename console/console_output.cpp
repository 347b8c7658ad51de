/*
 * Sends text byte by byte through the BIOS teletype, which moves the cursor itself, so no position
 * is kept here.
 */
#include "console/console_output.h"

namespace retka::console {

namespace {
constexpr uint8_t NORMAL_ATTRIBUTE = 0x07;
constexpr int TAB_STOP = 8;
} // namespace

void ConsoleOutput::put(char ch) {
    switch (ch) {
    case '\n':
        video_.teletype('\r');
        video_.teletype('\n');
        break;
    // A tab writes at least one blank: column 5 runs on to 8, and column 8 runs to 16.
    case '\t': do { video_.teletype(' ');
        } while (video_.cursor(video_.activePage()).column % TAB_STOP != 0);
        break;
    default: video_.teletype(static_cast<uint8_t>(ch));
    }
}

void ConsoleOutput::write(std::string_view text) {
    for (char ch : text) put(ch);
}

void ConsoleOutput::clearScreen() {
    video_.scrollUp(0, NORMAL_ATTRIBUTE, 0, 0, platform::Video::ROWS - 1,
                    platform::Video::COLUMNS - 1);
    video_.setCursor(video_.activePage(), 0, 0);
}

} // namespace retka::console
