// The smallest build keeps the marking keys and hands the marked text to the interrupted
// program without any EXPORT dialog; there is nothing to redefine, so the find keeps
// "P: Pause from Retka". Without an interrupted program nothing can take the text: E is not
// offered.
#include "tests/module/viewer/export_viewer_fixture.h"

namespace retka::module {
namespace {

static_assert(!HAS_EXPORT);

using testing::keyOf;

std::string text() {
    std::string lines;
    for (int i = 1; i <= 30; ++i)
        lines += (i == 3 ? "a target" : "line " + std::to_string(i)) + "\r\n";
    return lines;
}

class SmallestResidentMarkingTest : public ExportViewerTest {
protected:
    SmallestResidentMarkingTest() : ExportViewerTest(4, 1) {}
};

TEST_F(SmallestResidentMarkingTest, EMarksForTheInterruptedProgramAtOnce) {
    const std::vector<KeyCode> keys = {keyOf('e'), KEY_RIGHT, keyOf('e'), KEY_RIGHT, keyOf('e')};
    EXPECT_EQ(reviewExporting(text(), requestFor("target"), keys), RESULT_LAST_TEXT);
    EXPECT_EQ(chunk(), "in\r");
    ASSERT_EQ(snapshots.size(), keys.size());
    EXPECT_EQ(snapshots[0].rows[24].substr(32, 18), "E: Mark for Export");
    EXPECT_EQ(snapshots[0].rows[23].substr(32, 19), "P: Pause from Retka");
    EXPECT_EQ(snapshots[1].rows[21].substr(12, 55),
              " POSITION CURSOR AT BEGINNING OF TEXT TO EXPORT & MARK ")
        << "no EXPORT dialog";
    EXPECT_EQ(snapshots[1].rows[24].substr(0, 22), "End   : Bottom of File");
    EXPECT_EQ(snapshots[3].rows[23].substr(32, 28), "R: Mark & Return from Export");

    snapshots.clear();
    harness.scripted.script.assign({keyOf('y'), keyOf('r'), KEY_ESC});
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_TRUE(finished);
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[1].rows[23].substr(32, 19), "P: Pause from Retka");
    EXPECT_EQ(snapshots[2].rows, snapshots[1].rows) << "R redefines nothing";
    EXPECT_EQ(harness.machine.speaker.tones().size(), 1u) << "R is refused";
}

TEST_F(ExportViewerTest, WithoutAnInterruptedProgramEIsNotOffered) {
    EXPECT_EQ(reviewExporting(text(), requestFor("target"), {keyOf('e'), KEY_ESC}), RESULT_DONE);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].rows[24].substr(32, 18), std::string(18, ' '));
    EXPECT_EQ(snapshots[1].rows, snapshots[0].rows);
    EXPECT_EQ(harness.machine.speaker.tones().size(), 1u) << "E beeps";
}

} // namespace
} // namespace retka::module
