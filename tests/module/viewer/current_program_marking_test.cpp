// Marking for the current program, with an interrupted program to type the text: the end step
// offers R instead of N, P does nothing while marking, E hands the block out with result 2
// and the review goes on after the resume question, R with 15 and at once.
#include "tests/module/viewer/export_viewer_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;
using Cell = std::pair<int, int>;

// Follows a marked block from the viewer to an interrupted program and back. A review runs on
// scripted keys and, once the block is marked, returns to its caller unfinished, with the text in
// a chunk. A second call through FN_ACTIVATE continues the same review, after a question or at
// once depending on the result code of the first. Screens are captured before each key, so a
// snapshot's index is the number of keys taken, and clearing them between the calls starts the
// count again.
std::string linesWith(int at, const std::string& line, int count = 40) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i == at ? line : "line " + std::to_string(i)) + "\r\n";
    return text;
}

bool asksToResume(const Snapshot& shot) {
    // The rows are searched from top to bottom, so the question may stand on whichever line the
    // dialog uses.
    for (const std::string& row : shot.rows) {
        if (row.find("Resume Previous Function (Y/N)?:") != std::string::npos) return true;
    }
    return false;
}

class ResidentMarkingTest : public ExportViewerTest {
protected:
    // The default-built fixture has no interrupted program; these arguments supply one to take the
    // text.
    ResidentMarkingTest() : ExportViewerTest(4, 1) {}

    const std::string text = linesWith(3, "a target here");
    const SearchRequest request = requestFor("target");
    // E, and Enter on the EXPORT dialog's first highlight: Current Program.
    const std::vector<KeyCode> toProgram = {keyOf('e'), KEY_ENTER};
};

TEST_F(ResidentMarkingTest, EHandsTheBlockOutWithTwoAndTheFindIsShownAgainAfterTheQuestion) {
    // The dialog takes two keys, so marking starts at snapshots[2]; the second e brings the end
    // step at snapshots[5], and n and p there give 6 and 7.
    const std::vector<KeyCode> keys =
        keysOf({toProgram,
                {keyOf('p'), 0x3F00, keyOf('e'), keyOf('n'), keyOf('p')},
                std::vector<KeyCode>(5, KEY_RIGHT),
                {keyOf('e')}});
    EXPECT_EQ(reviewExporting(text, request, keys), RESULT_LAST_TEXT) << "P did not pause";
    EXPECT_FALSE(finished);
    EXPECT_TRUE(frame().functionSuspended());
    // Five Rights take the cursor from column 0 to column 5, and both ends belong to the block, so
    // six characters go out, followed by a bare CR.
    EXPECT_EQ(chunk(), "line 1\r");
    ASSERT_EQ(snapshots.size(), keys.size());

    EXPECT_EQ(snapshots[0].rows[23].substr(32, 19), "P: Pause from Retka");
    EXPECT_EQ(snapshots[0].rows[24].substr(32, 18), "E: Mark for Export");
    EXPECT_EQ(snapshots[1].rows[15].substr(34, 15), "Current\xFFProgram");
    EXPECT_EQ(snapshots[1].attributes[15][34], testing::HARNESS_HIGHLIGHT);
    const Snapshot& beginning = snapshots[2];
    EXPECT_EQ(beginning.rows[24].substr(32, 17), "E: Mark Beginning");
    EXPECT_EQ(beginning.rows[23].substr(32, 28), std::string(28, ' '));
    EXPECT_EQ(snapshots[4].rows, beginning.rows) << "P and F5 did nothing";
    const Snapshot& end = snapshots[5];
    EXPECT_EQ(end.rows[23].substr(32, 28), "R: Mark & Return from Export");
    EXPECT_EQ(end.rows[24].substr(32, 20), "E: Mark End & Export");
    EXPECT_EQ(end.rows[23].find("N: Mark"), std::string::npos);
    EXPECT_EQ(snapshots[6].rows, end.rows) << "N is not offered";
    EXPECT_EQ(snapshots[7].rows, end.rows) << "nor P";
    EXPECT_EQ(beeps(), 1u) << "N beeps";

    snapshots.clear();
    harness.scripted.script.assign({keyOf('y'), KEY_ESC});
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_TRUE(finished);
    EXPECT_EQ(result.end, ViewingEnd::Stop);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_TRUE(asksToResume(snapshots[0]));
    const Snapshot& again = snapshots[1];
    EXPECT_EQ(again.rows[0].substr(0, 10), "RUN SCREEN");
    EXPECT_EQ(again.rows[4], padded("line 1"));
    EXPECT_EQ(markedCells(again), (std::vector<Cell>{{6, 2}}));
    EXPECT_EQ(again.rows[23].substr(32, 18), "R: Redefine Export")
        << "the program stays the target";
    EXPECT_EQ(frame().state.export_target, TARGET_NONE) << "let go at the end";
}

TEST_F(ResidentMarkingTest, RHandsTheBlockOutWithFifteenAndTheReviewGoesOnAtOnce) {
    for (KeyCode key : {keyOf('r'), keyOf('R'), KEY_ALT_R, KEY_F6}) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << key);
        snapshots.clear();
        // toProgram comes again in each pass because a finished review has let the target go.
        const std::vector<KeyCode> keys =
            keysOf({toProgram, {KEY_DOWN, keyOf('e')}, std::vector<KeyCode>(3, KEY_RIGHT), {key}});
        EXPECT_EQ(reviewExporting(text, request, keys), RESULT_LAST_RETURN);
        EXPECT_EQ(chunk(), "line\r");
        snapshots.clear();
        // The one key must reach the find itself: a resume question would take it first.
        harness.scripted.script.assign({KEY_ENTER});
        EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
        EXPECT_TRUE(finished);
        ASSERT_EQ(snapshots.size(), 1u);
        EXPECT_FALSE(asksToResume(snapshots[0])) << "no question after 15";
        EXPECT_EQ(markedCells(snapshots[0]), (std::vector<Cell>{{6, 2}}));
        EXPECT_EQ(result.end, ViewingEnd::EndOfFile) << "Enter went on from the same find";
    }
}

} // namespace
} // namespace retka::module
