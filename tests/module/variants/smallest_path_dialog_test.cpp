// The smallest build's drive\path dialog: no file list, so no Alt-F line and Alt-F does
// nothing; Esc brings the bar back with "View?", which stands where "Files?" would.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_HIGHLIGHT;
using testing::keyOf;

constexpr KeyCode KEY_ALT_F = 0x2100, KEY_F10 = 0x4400;

struct Seen {
    std::string title, locate, all, here, recall;
    int bar = -1; // first highlighted column of the main bar
};

TEST(SmallestPathDialog, NoCurrentDirectoryScopeAndEscLeadsToView) {
    testing::ModuleHarness harness(loadSmallestBuild);
    harness.initialise();
    std::vector<Seen> seen;
    harness.scripted.beforeEachKey = [&] {
        Seen now{harness.row(10, 12, 31), harness.row(15, 43, 22), harness.row(16, 2, 52),
                 harness.row(17, 2, 52), harness.row(14, 43, 22)};
        for (int c = 79; c >= 0; --c) {
            if (harness.attribute(1, c) == HARNESS_HIGHLIGHT) now.bar = c;
        }
        seen.push_back(now);
    };
    harness.keys({keyOf('d'), KEY_ALT_F, KEY_F10, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    ASSERT_EQ(seen.size(), 5u);
    const Seen& dialog = seen[1];
    EXPECT_EQ(dialog.title, " ENTER OR EDIT DRIVE\\PATH NAME ");
    EXPECT_EQ(dialog.recall, "Alt-S:  Add File Spec.");
    EXPECT_EQ(dialog.locate, "Alt-L: Locate Filename");
    EXPECT_EQ(dialog.all, "Alt-A: Accept & select all files, all subdirectories");
    EXPECT_EQ(dialog.here, std::string(52, ' ')) << "no Alt-F line";
    EXPECT_EQ(seen[3].title, dialog.title) << "Alt-F and F10 leave the dialog open";
    EXPECT_TRUE(harness.machine.speaker.tones().empty()) << "and do not beep";
    EXPECT_EQ(seen[4].bar, 32) << "View?";
    EXPECT_EQ(harness.regions.depth(), 0u);
}

} // namespace
} // namespace retka::module
