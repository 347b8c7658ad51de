// The reduced build's viewer: no file-management utilities, so no "M: File Management" line,
// Home and End on a line each, and M does nothing at all.
#include "tests/module/viewer/viewer_fixture.h"

namespace retka::module {
namespace {

// Drives the viewer with key scripts and compares the screens captured before each key, showing
// that the M keys change neither the page nor the help.
static_assert(!HAS_UTILITIES);

TEST_F(ViewerTest, TheReducedHelpGivesHomeAndEndALineEachAndMDoesNothing) {
    const size_t tones = harness.machine.speaker.tones().size();
    const ViewingEnd end =
        browse(numberedLines(40), {KEY_PGDN, keyOf('M'), keyOf('m'), 0x3200, 0x3E00, KEY_ESC});
    EXPECT_EQ(end, ViewingEnd::Stop);
    ASSERT_EQ(snapshots.size(), 6u);
    // The screen after PgDn is the baseline: a key that jumped back to the top of the file would
    // then show as a change.
    const Snapshot& shot = snapshots[1];
    EXPECT_EQ(shot.rows[22].substr(0, 21), "Arrows: Scroll Screen");
    EXPECT_EQ(shot.rows[22].substr(32, 13), "L: Go to Line");
    EXPECT_EQ(shot.rows[23].substr(0, 32), padded("Home  : Top of File").substr(0, 32));
    EXPECT_EQ(shot.rows[24].substr(0, 32), padded("End   : Bottom of File").substr(0, 32));
    EXPECT_EQ(shot.rows[23].find("Home/End"), std::string::npos);
    // snapshots[2] to snapshots[5] follow the four M keys, so k - 1 numbers them 1 to 4.
    for (size_t k = 2; k < snapshots.size(); ++k) {
        EXPECT_EQ(snapshots[k].rows, shot.rows) << "after M key " << k - 1;
    }
    // Compared with the count from before the run, so earlier tones don't matter.
    EXPECT_EQ(harness.machine.speaker.tones().size(), tones) << "M is not even refused";
}

TEST_F(ViewerTest, TheReducedFindHelpHasNoFileManagementEither) {
    review(numberedLines(10) + "a target\r\n", requestFor("target"), {keyOf('M'), KEY_ESC});
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].rows[24].substr(0, 22), "End   : Bottom of File");
    EXPECT_EQ(snapshots[0].rows[24].substr(60, 19), "Esc  : Stop/Summary");
    EXPECT_EQ(snapshots[1].rows, snapshots[0].rows);
}

} // namespace
} // namespace retka::module
