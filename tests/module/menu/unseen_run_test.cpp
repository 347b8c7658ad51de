// A run that nobody watches between waits: the counters of finds that are not shown are held
// until the screen can be seen, and no tone sounds where none is heard. Whatever can be seen
// must be what drawing the counters at every find shows: the same run is made with the
// screen seen at any moment and with it seen only at the waits, and the screens at every
// wait (a prompt in the middle of a block, a prompt after a file, the summary) and at the
// end are compared cell by cell.
#include "module/frame/blocks.h"
#include "module/frame/console.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;

constexpr KeyCode KEY_ALT_F = 0x2100, KEY_CTRL_X = 0x2D18;

// Finds on every other line, over several blocks of the harness's buffers.
std::string manyFinds(int lines) {
    std::string text;
    for (int line = 1; line <= lines; ++line) {
        text += "line " + std::to_string(line) + " of the text";
        text += line % 2 == 0 ? " with a cat in it\r\n" : "\r\n";
    }
    return text;
}

// Every cell, characters and attributes, and the cursor.
struct Screen {
    std::vector<uint8_t> cells;
    uint16_t cursor = 0;
    bool operator==(const Screen&) const = default;
};

// Polls the keyboard for the test and answers waits from the harness's script; counts the
// polls at which the screen had changed since the poll before.
class PollWatch final : public platform::KeySource {
public:
    PollWatch(testing::ModuleHarness& harness) : harness_(harness) {}
    void pollKeys() override {
        const uint64_t now = harness_.machine.video.generation();
        if (now != seen_) ++changedAtPolls;
        seen_ = now;
    }
    void waitForKeys() override { harness_.scripted.waitForKeys(); }
    int changedAtPolls = 0;

private:
    testing::ModuleHarness& harness_;
    uint64_t seen_ = 0;
};

struct WriteRun {
    std::vector<Screen> seen; // at every wait for a key or the clock, then at the end
    std::vector<std::string> prompts;
    std::string exported;
    size_t tones = 0;
    int changedAtPolls = 0;
};

WriteRun writeRun(platform::Audience audience) {
    testing::ModuleHarness harness;
    std::ofstream(harness.driveC / "ALPHA.TXT") << manyFinds(400);
    std::ofstream(harness.driveC / "BRAVO.TXT") << "a cat that cannot be read\r\n";
    std::ofstream(harness.driveC / "CHARLIE.TXT") << manyFinds(200);
    harness.initialise();
    harness.machine.audience = audience;
    PollWatch polls(harness);
    harness.machine.keyboard.setSource(&polls);

    WriteRun run;
    auto look = [&] {
        const uint8_t* page = harness.machine.video.at(harness.machine.video.displaySegment());
        const auto at = harness.machine.video.cursor(harness.machine.video.activePage());
        run.seen.push_back(
            {{page, page + 80 * 25 * 2}, static_cast<uint16_t>(at.row << 8 | at.column)});
    };
    harness.machine.idleHook = [&] {
        look();
        harness.machine.clock.advance(1);
    };
    platform::FileFaults unreadable;
    unreadable.openFails = true;
    harness.machine.dos.setFileFaults("C:\\BRAVO.TXT", unreadable);
    platform::FileFaults failing;
    failing.failWriteAfter = 3;
    harness.machine.dos.setFileFaults("C:\\FINDS.QVD", failing);
    harness.scripted.beforeEachKey = [&] {
        look();
        const std::string message = harness.row(10) + harness.row(11) + harness.row(12);
        if (message.find("Unable to write target file") != std::string::npos) {
            run.prompts.push_back("write");
            harness.machine.dos.setFileFaults("C:\\FINDS.QVD", {}); // the retry succeeds
        } else if (message.find("Unable to open file") != std::string::npos) {
            run.prompts.push_back("open");
        }
    };
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'),
                  KEY_ENTER /* TEXT OUTPUT */, KEY_ENTER /* target path */});
    harness.type("FINDS");
    harness.keys({KEY_ENTER, KEY_ENTER /* write failed: retry */, KEY_CTRL_X /* BRAVO: skip */,
                  KEY_ESC /* summary */, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    look();
    std::ifstream in(harness.driveC / "FINDS.QVD", std::ios::binary);
    run.exported.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    run.tones = harness.machine.speaker.tones().size();
    run.changedAtPolls = polls.changedAtPolls;
    return run;
}

size_t recordsIn(const std::string& exported) {
    size_t count = 0;
    for (size_t at = exported.find("LINE:"); at != std::string::npos;
         at = exported.find("LINE:", at + 1)) {
        ++count;
    }
    return count;
}

TEST(UnseenRun, ShowsAtEveryWaitWhatDrawingTheCountersAtEveryFindShows) {
    const WriteRun everyFind = writeRun({platform::ScreenSight::Always, 0});
    const WriteRun atWaits =
        writeRun({platform::ScreenSight::AtWaits, platform::Audience::SILENCE});

    EXPECT_EQ(everyFind.prompts, (std::vector<std::string>{"write", "open"}))
        << "a prompt in the middle of ALPHA's blocks, and one after ALPHA ended";
    ASSERT_EQ(atWaits.seen.size(), everyFind.seen.size());
    for (size_t i = 0; i < everyFind.seen.size(); ++i) {
        EXPECT_TRUE(atWaits.seen[i] == everyFind.seen[i]) << "screen " << i << " differs";
    }
    EXPECT_EQ(atWaits.exported, everyFind.exported);

    // The counters really stood on those screens: ALPHA's at the write prompt, part-way, and
    // its last at the prompt after it (200 finds, on line 400).
    const auto countersAt = [](const Screen& screen, int row) {
        std::string text;
        for (int column = 69; column < 80; ++column)
            text += char(screen.cells[(row * 80 + column) * 2]);
        return text;
    };
    bool midway = false, last = false;
    for (const Screen& screen : everyFind.seen) {
        const std::string hits = countersAt(screen, 0);
        if (hits == "Hit :   200" && countersAt(screen, 1) == "Line:   400") last = true;
        if (hits.rfind("Hit :", 0) == 0 && hits != "Hit :   200" && hits != "Hit :     0")
            midway = true;
    }
    EXPECT_TRUE(midway) << "a screen with the counters part-way through ALPHA";
    EXPECT_TRUE(last) << "a screen with ALPHA's last counters";

    const size_t finds = recordsIn(everyFind.exported);
    EXPECT_EQ(finds, 300u);
    EXPECT_EQ(everyFind.tones, finds) << "a click for every find that is heard";
    EXPECT_EQ(atWaits.tones, 0u) << "no tone where none is heard";
    // Drawn at every find, the screen changes between almost every two polls; held, it
    // changes at block ends and between files only.
    EXPECT_GE(everyFind.changedAtPolls, static_cast<int>(finds));
    EXPECT_LE(atWaits.changedAtPolls, 30);
}

} // namespace
} // namespace retka::module
