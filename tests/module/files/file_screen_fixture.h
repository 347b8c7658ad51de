// The module's frame on a temporary drive C: for the file selection's screens: files and
// directories made on the drive with a size and a date of last write, a body run inside an
// activation with the keys scripted, and the screen as the user saw it at each key.
#pragma once

#include "module/frame/console.h"
#include "module/frame/frame.h"
#include "platform/dos_time.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utime.h>
#include <vector>

namespace retka::module {

// DOS packed dates: (year - 1980) << 9 | month << 5 | day.
constexpr uint16_t dosDate(int year, int month, int day) {
    return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t dosTime(int hours, int minutes) {
    return static_cast<uint16_t>(hours << 11 | minutes << 5);
}

struct Shot {
    std::array<std::string, 25> rows;
    std::array<std::array<uint8_t, 80>, 25> attributes{};
    platform::CursorState cursor;
    bool cursorVisible = false;

    std::string text(int row, int column, int length) const {
        return rows[row].substr(column, length);
    }
    // The text stands at (row, column), every character in the attribute.
    ::testing::AssertionResult shows(int row, int column, const std::string& expected,
                                     int attribute = -1) const {
        const std::string seen = text(row, column, static_cast<int>(expected.size()));
        if (seen != expected) {
            return ::testing::AssertionFailure() << "at " << row << "," << column << " \"" << seen
                                                 << "\" instead of \"" << expected << "\"";
        }
        for (size_t i = 0; attribute >= 0 && i < expected.size(); ++i) {
            if (attributes[row][column + i] != attribute) {
                return ::testing::AssertionFailure()
                       << "attribute " << std::hex << int(attributes[row][column + i]) << std::dec
                       << " at " << row << "," << column + i << " for \"" << expected << "\"";
            }
        }
        return ::testing::AssertionSuccess();
    }
    bool blank(int row, int column, int length) const {
        return text(row, column, length) == std::string(static_cast<size_t>(length), ' ');
    }
};

class FileScreenTest : public ::testing::Test {
protected:
    static constexpr uint8_t INTERIOR = testing::HARNESS_INTERIOR;
    static constexpr uint8_t BORDER = testing::HARNESS_BORDER;
    static constexpr uint8_t HIGHLIGHT = testing::HARNESS_HIGHLIGHT;
    static constexpr uint8_t HOT = INTERIOR ^ 0x08;
    static constexpr uint16_t DATE = dosDate(1989, 3, 14);

    explicit FileScreenTest(testing::HarnessOptions options = {}) : harness(options, functions()) {
        harness.scripted.beforeEachKey = [this] { shots.push_back(screen()); };
    }

    // Runs the body as the module would run a function, with the keys given.
    void inModule(std::vector<KeyCode> keys, const std::function<void(Frame&)>& body) {
        body_ = body;
        harness.scripted.script.assign(keys.begin(), keys.end());
        shots.clear();
        harness.machine.speaker.clearTones();
        harness.call(9);
        EXPECT_TRUE(harness.scripted.script.empty())
            << harness.scripted.script.size() << " keys were left unread";
    }

    void file(const std::string& name, size_t size = 10, uint16_t date = DATE, uint16_t time = 0) {
        const std::filesystem::path path = harness.driveC / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << std::string(size, 'x');
        const time_t when = platform::unpackDateTime({time, date});
        const utimbuf stamp = {when, when};
        utime(path.c_str(), &stamp);
    }
    void directory(const std::string& name) {
        std::filesystem::create_directories(harness.driveC / name);
    }

    Frame& frame() { return harness.frame(); }

    Shot screen() const {
        Shot shot;
        for (int r = 0; r < 25; ++r) {
            shot.rows[r] = harness.row(r);
            for (int c = 0; c < 80; ++c) shot.attributes[r][c] = harness.attribute(r, c);
        }
        shot.cursor = harness.machine.video.cursor(harness.machine.video.activePage());
        shot.cursorVisible = !harness.machine.video.cursorHidden();
        return shot;
    }
    // Full beeps sounded in the last run (a click is shorter).
    size_t beeps() const {
        size_t count = 0;
        for (const auto& tone : harness.machine.speaker.tones()) {
            count += tone.passes == FULL_BEEP_PASSES;
        }
        return count;
    }
    // Every region the screens saved has been given back, and nothing more.
    void expectRegionsGivenBack() const {
        EXPECT_EQ(harness.regions.depth(), 0u);
        EXPECT_EQ(harness.regions.saves, harness.regions.restores);
    }

    std::function<void(Frame&)> body_;
    testing::FrameHarness harness;
    std::vector<Shot> shots; // one at each key the screen waited for

private:
    FunctionTable functions() {
        FunctionTable table;
        table.activate = [this](Frame& frame) { body_(frame); };
        return table;
    }
};

// Keys the file screens take besides the letters (keyOf).
// clang-format off
inline constexpr KeyCode KEY_SPACE = 0x3920, KEY_ALT_A = 0x1E00, KEY_ALT_B = 0x3000,
                         KEY_CTRL_D = 0x2004;
// clang-format on

} // namespace retka::module
