// "Drive\Directory?" on the main bar opens the source drive\path dialog and comes back to
// the bar with the highlight on the step that follows.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_HIGHLIGHT;
using testing::keyOf;

// The first highlighted column of row 1 and the run's length.
std::pair<int, int> highlighted(const testing::ModuleHarness& harness) {
    // With no highlighted cell in the row the result is {-1, 0}, which no expected bar position
    // matches.
    int first = -1, length = 0;
    for (int c = 0; c < 80; ++c) {
        if (harness.attribute(1, c) == HARNESS_HIGHLIGHT) {
            if (first < 0) first = c;
            ++length;
        }
    }
    return {first, length};
}

// What the screen held just before one key was read. The title is the 31 columns where the path
// dialog has its heading, so on other screens it holds whatever is drawn there.
struct Seen {
    std::string title;
    std::pair<int, int> bar;
};

std::vector<Seen> run(testing::ModuleHarness& harness, std::initializer_list<KeyCode> keys) {
    std::vector<Seen> seen;
    harness.scripted.beforeEachKey = [&] {
        seen.push_back({harness.row(10, 12, 31), highlighted(harness)});
    };
    harness.initialise();
    harness.keys(keys);
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    // Depth zero and equal counts together mean that each screen region saved for a dialog was
    // also put back.
    EXPECT_EQ(harness.regions.depth(), 0u);
    EXPECT_EQ(harness.regions.saves, harness.regions.restores);
    return seen;
}

TEST(DriveDirectoryStep, EscReturnsWithTheHighlightOnFiles) {
    testing::ModuleHarness harness;
    // One entry per key: the bar before d, the dialog before Esc, the bar again before q.
    auto seen = run(harness, {keyOf('d'), KEY_ESC, keyOf('q')});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].title, " ENTER OR EDIT DRIVE\\PATH NAME ");
    EXPECT_EQ(seen[2].bar, std::make_pair(29, 6)) << "Files?";
    EXPECT_EQ(seen[2].title.find("ENTER"), std::string::npos) << "the dialog is gone";
}

TEST(DriveDirectoryStep, AcceptedPathLeadsToTheFileListAndEscThereBackToTheBarOnView) {
    testing::ModuleHarness harness;
    // Right moves the bar to the drive step, the first Enter opens the dialog and the second
    // accepts its path unchanged, so seen[3] is the file list that Esc then leaves.
    auto seen = run(harness, {KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_ESC, keyOf('q')});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2].title, " ENTER OR EDIT DRIVE\\PATH NAME ");
    EXPECT_EQ(seen[3].title.find("ENTER"), std::string::npos) << "the file list";
    EXPECT_EQ(seen[4].bar, std::make_pair(38, 5)) << "View?";
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
}

} // namespace
} // namespace retka::module
