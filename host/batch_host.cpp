#include "host/batch_host.h"
#include "module/frame/activation.h"
#include "module/frame/module_image.h"
#include "terminal/cp437.h"

#include <cstdlib>

namespace retka::host {

namespace {

// Shades, lines and blocks of the PC character set: the frames of boxes, the empty marks of
// fields, nothing to read.
constexpr uint8_t FIRST_FRAME_GLYPH = 0xB0;
constexpr uint8_t LAST_FRAME_GLYPH = 0xDF;
constexpr uint8_t JOIN_GLYPH = 0xFF; // the blank that holds a menu item together
constexpr platform::KeyCode ESC_KEY = 0x011B;
// Enough for every prompt, box and menu between a prompt and the module's end.
constexpr int MOST_ESCAPES = 16;

bool readable(uint8_t ch) {
    return ch > ' ' && ch != JOIN_GLYPH && (ch < FIRST_FRAME_GLYPH || ch > LAST_FRAME_GLYPH);
}

} // namespace

std::array<std::string, platform::Video::ROWS> screenText(const platform::Video& video) {
    std::array<std::string, platform::Video::ROWS> rows;
    const uint8_t* cells = video.at(video.displaySegment());
    for (int row = 0; row < platform::Video::ROWS; ++row) {
        const uint8_t* line = cells + row * platform::Video::COLUMNS * 2;
        int first = 0, end = platform::Video::COLUMNS;
        while (first < end && !readable(line[first * 2])) ++first;
        while (end > first && !readable(line[(end - 1) * 2])) --end;
        for (int column = first; column < end; ++column) {
            const uint8_t ch = line[column * 2];
            if (readable(ch) || ch == ' ') {
                terminal::appendCp437Utf8(rows[row], ch);
            } else {
                rows[row] += ' ';
            }
        }
    }
    return rows;
}

BatchHost::BatchHost(platform::Machine& machine, std::ostream& errors)
    : machine_(machine), errors_(errors) {}

BatchHost::~BatchHost() {
    stop();
}

void BatchHost::start() {
    machine_.keyboard.setSource(this);
    // A timed pause shows a notice: it is the one chance to pass it on.
    machine_.idleHook = [this] {
        reportScreen();
        machine_.clock.waitTick();
    };
    // So is a page that the module shows without waiting (a summary nobody pages through).
    machine_.screenShownHook = [this] { reportScreen(); };
    // The screen is read only where it is reported, at the waits; no tone is heard.
    machine_.audience = {platform::ScreenSight::AtWaits, platform::Audience::SILENCE};
    started_ = true;
}

void BatchHost::stop() {
    if (!started_) return;
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    machine_.screenShownHook = {};
    machine_.audience = {};
    started_ = false;
}

void BatchHost::reportScreen() {
    const auto rows = screenText(machine_.video);
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].empty() && rows[row] != reported_[row]) errors_ << rows[row] << "\n";
    }
    errors_.flush();
    reported_ = rows;
}

// Nobody can answer a prompt: each is answered with Esc, which leaves every prompt the way that
// gives up least (an export file this run made is deleted, an appended one cut back). A module
// that keeps waiting after so many is abandoned.
void BatchHost::waitForKeys() {
    reportScreen();
    if (!waitedForKey_) {
        if (auto failure = machine_.dos.lastFileFailure()) {
            errors_ << "qv: " << failure->dosPath << ": " << failure->reason << "\n";
        }
        errors_ << "qv: the search module waits for a key, and without a terminal none can come;"
                   " answered with Esc\n";
        errors_.flush();
    }
    waitedForKey_ = true;
    if (module::Activation::current() != nullptr && escapesGiven_ < MOST_ESCAPES) {
        ++escapesGiven_;
        machine_.keyboard.push(ESC_KEY);
        return;
    }
    errors_ << "qv: the search module still waits for a key\n";
    errors_.flush();
    if (module::Activation::current() != nullptr) module::abandonActivation();
    // Outside an activation (initialisation, qv's own menus) there is nothing to unwind to.
    std::exit(EXIT_WAITED_FOR_KEY);
}

} // namespace retka::host
