// The viewer on a bare frame: files written on drive C:, scanned through small buffers so that
// every page crosses block ends, keys played into the viewer inside an activation of the
// module, and the screen kept as the user saw it before each key.
#pragma once

#include "module/search/file_scan.h"
#include "module/viewer/browse.h"
#include "module/viewer/find_review.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace retka::module {

using testing::keyOf;

inline constexpr KeyCode KEY_F7 = 0x4100;
inline constexpr KeyCode KEY_ALT_L = 0x2600;

// The whole screen: the character and the attribute of every cell.
struct Snapshot {
    std::array<std::string, 25> rows;
    std::array<std::array<uint8_t, 80>, 25> attributes{};

    // The 17 rows of the text area.
    std::vector<std::string> page() const {
        return std::vector<std::string>(rows.begin() + 4, rows.begin() + 21);
    }
};

// The text as the viewer should show it in a control mode that shows everything: lines end
// at CR, LF, CR LF or LF CR (a last line end makes no empty line), 80 cells a row.
inline std::vector<std::string> displayRows(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte != '\r' && byte != '\n') {
            line.push_back(byte);
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') &&
            text[i + 1] != byte) {
            ++i;
        }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') lines.push_back(line);
    std::vector<std::string> rows;
    for (const std::string& l : lines) {
        if (l.empty()) rows.emplace_back();
        for (size_t at = 0; at < l.size(); at += 80) rows.push_back(l.substr(at, 80));
    }
    return rows;
}

// The page whose first row is rows[top], each row padded with blanks to 80 cells.
inline std::vector<std::string> pageAt(const std::vector<std::string>& rows, size_t top) {
    std::vector<std::string> page;
    for (size_t r = top; page.size() < 17; ++r) {
        std::string row = r < rows.size() ? rows[r] : std::string();
        row.resize(80, ' ');
        page.push_back(row);
    }
    return page;
}

// "line 1\r\n" to "line N\r\n".
inline std::string numberedLines(int count, const std::string& end = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + end;
    return text;
}

inline std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

class ViewerTest : public ::testing::Test {
protected:
    // Four paragraphs: blocks of 63 bytes.
    explicit ViewerTest(uint16_t paragraphs = 4, uint8_t startupMode = 0)
        : harness(optionsFor(paragraphs, startupMode), functions()) {
        harness.scripted.beforeEachKey = [this] { snapshots.push_back(snapshot()); };
    }

    Frame& frame() { return harness.frame(); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(harness.driveC / name, std::ios::binary) << bytes;
    }

    ScanSetup setupFor(const std::string& name, const std::string& bytes) {
        write(name, bytes);
        ScanSetup setup;
        setup.path = "C:\\" + name;
        EXPECT_EQ(harness.machine.dos.open(setup.path, platform::OPEN_READ, setup.handle),
                  platform::DOS_OK);
        setup.size = static_cast<uint32_t>(bytes.size());
        setup.viewing = true;
        return setup;
    }

    // The code runs inside an activation, as a function would; the result of the call.
    uint16_t inActivation(std::function<void()> body) {
        body_ = std::move(body);
        return harness.call(FN_ACTIVATE);
    }

    // Every text-area cell with the find mark, as (row, column).
    static std::vector<std::pair<int, int>> markedCells(const Snapshot& shot) {
        std::vector<std::pair<int, int>> cells;
        for (int r = 4; r <= 20; ++r) {
            for (int c = 0; c < 80; ++c) {
                if (shot.attributes[r][c] == FIND_MARK) cells.emplace_back(r, c);
            }
        }
        return cells;
    }

    Snapshot snapshot() const {
        Snapshot shot;
        for (int r = 0; r < 25; ++r) {
            shot.rows[r] = harness.row(r);
            for (int c = 0; c < 80; ++c) shot.attributes[r][c] = harness.attribute(r, c);
        }
        return shot;
    }

    // Browse with the keys; the last key should leave the viewer.
    ViewingEnd browse(const std::string& bytes, std::initializer_list<KeyCode> keys,
                      const CurrentProfile* profile = nullptr) {
        ViewingEnd end = ViewingEnd::EndOfFile;
        harness.keys(keys);
        inActivation([&] {
            ScanSetup setup = setupFor("BROWSE.TXT", bytes);
            setup.reading.profile = profile;
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            end = browseFile(frame(), scan);
            harness.machine.dos.close(scan.sourceHandle());
        });
        return end;
    }

    static SearchRequest requestFor(const char* word) {
        SearchEntry entry;
        entry.setField(0, word);
        return compileSearchRequest(entry);
    }

    // The View function on one file.
    ReviewResult review(const std::string& bytes, const SearchRequest& request,
                        std::initializer_list<KeyCode> keys, const ViewingHooks& hooks = {},
                        const CurrentProfile* profile = nullptr) {
        ReviewResult result;
        harness.keys(keys);
        inActivation([&] {
            ScanSetup setup = setupFor("FINDS.TXT", bytes);
            setup.reading.profile = profile;
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            Matcher matcher;
            result = reviewFile(frame(), scan, matcher, request, hooks);
            harness.machine.dos.close(scan.sourceHandle());
        });
        return result;
    }

    std::vector<Snapshot> snapshots; // the screen before each key
    std::function<void()> body_;
    testing::FrameHarness harness;

private:
    static testing::HarnessOptions optionsFor(uint16_t paragraphs, uint8_t startupMode) {
        testing::HarnessOptions options;
        options.bufferParagraphs = paragraphs;
        options.startupMode = startupMode;
        return options;
    }
    FunctionTable functions() { return testing::runningOnce(body_); }
};

} // namespace retka::module
