// Marking a block for export in the View function: E asks for a target when there is none
// (Esc there leaves nothing marked), the beginning and end steps with their rule texts, help,
// cursor and highlight, each cursor key, Go To Line at either step, Esc, the block written
// byte for byte (across two blocks of the file, with and without the file name), a new
// export file starting with the header, R and M letting the target go.
#include "tests/module/viewer/export_viewer_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;
using Cell = std::pair<int, int>;

// Runs whole reviews of a small text from key scripts and checks what marking a block does to the
// screen, the cursor, the beeps and the export file. A snapshot and a cursor are recorded before
// each key, so snapshots[k] is the state after k keys, and the tests find their screens by
// counting keys. MarkingTest puts the keys that choose a disk file in front and the Esc that ends
// the review behind. Loops over cases clear the snapshots and, where a file was written, delete it
// before the next case.
constexpr uint8_t INTERIOR = testing::HARNESS_INTERIOR;
constexpr uint8_t HOT = INTERIOR ^ 0x08;
constexpr uint8_t HIGHLIGHT = testing::HARNESS_HIGHLIGHT;

// Compared byte for byte with the start of the export files, so the CR LF pairs and the single
// space on the second line count.
const std::string TARGET_HEADER = "EXPORT File for the Following Search Text\r\n"
                                  " \r\n"
                                  "   target\r\n"
                                  "|-------------------\r\n";

// Numbered lines, line `at` replaced; the find on line 3 leaves line 1 at the top.
std::string linesWith(int at, const std::string& line, int count = 40) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i == at ? line : "line " + std::to_string(i)) + "\r\n";
    return text;
}
const std::string TEXT = linesWith(3, "a target here");

// A help line: the key part up to the colon in the hot colour, the rest in the interior.
::testing::AssertionResult helpAt(const Snapshot& shot, int row, int column,
                                  const std::string& text) {
    if (shot.rows[row].substr(column, text.size()) != text) {
        return ::testing::AssertionFailure() << "at " << row << "," << column << ": \""
                                             << shot.rows[row].substr(column, text.size()) << "\"";
    }
    // The colon itself already has the interior colour: in "E: Mark Beginning" just the E is hot.
    // A text without a colon would be expected hot throughout, since find then returns the largest
    // size_t.
    const size_t colon = text.find(':');
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t want = i < colon ? HOT : INTERIOR;
        if (shot.attributes[row][column + i] != want) {
            return ::testing::AssertionFailure() << "attribute at " << row << "," << column + i;
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<KeyCode> times(int count, KeyCode key) {
    // The parentheses select the count-and-value constructor; braces would be read as a list of
    // two elements.
    return std::vector<KeyCode>(count, key);
}

// Shares the search and the route to a disk file among the tests. markOnDisk leaves its output in
// OUT.QVD, and a test that runs it repeatedly removes that file between runs.
class MarkingTest : public ExportViewerTest {
protected:
    const SearchRequest request = requestFor("target");

    // E, a disk file OUT.QVD, then the keys; Esc at the end stops the review.
    uint16_t markOnDisk(const std::vector<KeyCode>& keys) {
        // The Esc added last stops the review at a find. Keys that leave marking open must end
        // with their own Esc to cancel it, or the added one would do that and nothing would be
        // left to stop the review.
        return reviewExporting(TEXT, request,
                               keysOf({{keyOf('e')}, diskFileNamed("out"), keys, {KEY_ESC}}));
    }
    // Six keys name "out" after the e, so snapshots[DISK_KEYS] is the first screen of the
    // beginning step.
    static constexpr size_t DISK_KEYS = 7; // E and the disk file's keys
};

TEST_F(MarkingTest, EWithNoTargetAsksForOneAndEscThereReturnsToTheFindWithNothingMarked) {
    for (KeyCode key : {keyOf('e'), keyOf('E'), KEY_ALT_E, KEY_F8}) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << key);
        snapshots.clear();
        cursors.clear();
        // The first Esc leaves the dialog and the second stops the review, which gives three
        // snapshots: find, dialog, find again.
        EXPECT_EQ(reviewExporting(TEXT, request, {key, KEY_ESC, KEY_ESC}), RESULT_DONE);
        EXPECT_EQ(result.end, ViewingEnd::Stop);
        ASSERT_EQ(snapshots.size(), 3u);
        EXPECT_TRUE(helpAt(snapshots[0], 24, 32, "E: Mark for Export"));
        EXPECT_EQ(snapshots[1].rows[13].substr(34, 10), "Export to:");
        const Snapshot& again = snapshots[2];
        EXPECT_EQ(again.page(), snapshots[0].page());
        EXPECT_EQ(markedCells(again), (std::vector<Cell>{{6, 2}}));
        EXPECT_EQ(again.rows[21].substr(12, 20), std::string(20, '\xCD')) << "no rule text";
        EXPECT_TRUE(helpAt(again, 24, 32, "E: Mark for Export"));
        EXPECT_EQ(again.rows[23].substr(32, 19), std::string(19, ' ')) << "no target to redefine";
        EXPECT_FALSE(cursors[2].has_value());
        EXPECT_EQ(frame().state.export_target, TARGET_NONE);
        EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
    }
    for (const auto& entry : std::filesystem::directory_iterator(harness.driveC)) {
        EXPECT_NE(entry.path().extension(), ".QVD") << "nothing written";
    }
}

TEST_F(MarkingTest, TheBeginningAndEndStepsShowTheirTextsTheCursorAndTheBlock) {
    // Beginning at "line 2" column 2, the end at "a target here" column 3; Esc cancels.
    markOnDisk({KEY_RIGHT, KEY_RIGHT, KEY_DOWN, keyOf('e'), KEY_DOWN, KEY_RIGHT, KEY_ESC});
    EXPECT_TRUE(finished);
    ASSERT_EQ(snapshots.size(), DISK_KEYS + 8);

    const Snapshot& beginning = snapshots[DISK_KEYS];
    const std::string beginningRule = " POSITION CURSOR AT BEGINNING OF TEXT TO EXPORT & MARK ";
    // One cell more than the text is compared below: the double line must continue right behind
    // it.
    EXPECT_EQ(beginning.rows[21].substr(12, beginningRule.size() + 1), beginningRule + "\xCD");
    EXPECT_EQ(beginning.attributes[21][12], testing::HARNESS_BORDER) << "on the rule";
    EXPECT_TRUE(helpAt(beginning, 24, 32, "E: Mark Beginning"));
    EXPECT_TRUE(helpAt(beginning, 24, 67, "Esc: Cancel"));
    EXPECT_TRUE(helpAt(beginning, 22, 0, "Arrows: Scroll Screen"));
    EXPECT_TRUE(helpAt(beginning, 22, 32, "L: Go to Line"));
    EXPECT_TRUE(helpAt(beginning, 23, 0, "Home/End: Top/Bottom of File"));
    EXPECT_EQ(beginning.rows[24].substr(0, 32), std::string(32, ' ')) << "no file management";
    EXPECT_EQ(beginning.rows[23].substr(32, 48), std::string(48, ' '));
    EXPECT_EQ(beginning.rows[22].substr(60, 20), std::string(20, ' ')) << "no find keys";
    EXPECT_EQ(beginning.rows[21].substr(75, 4), "PgDn");
    EXPECT_EQ(beginning.page(), snapshots[0].page());
    EXPECT_TRUE(cellsIn(beginning, HIGHLIGHT).empty());
    ASSERT_TRUE(cursors[DISK_KEYS].has_value());
    EXPECT_EQ(cursors[DISK_KEYS]->row, 4);
    EXPECT_EQ(cursors[DISK_KEYS]->column, 0);

    const Snapshot& marked = snapshots[DISK_KEYS + 4]; // just after the beginning was marked
    const std::string endRule = " POSITION CURSOR AT END OF TEXT TO EXPORT & MARK ";
    // The end text is 49 characters against 55, so it starts three columns further right and both
    // share the same centre.
    EXPECT_EQ(marked.rows[21].substr(15, endRule.size() + 1), endRule + "\xCD");
    EXPECT_TRUE(helpAt(marked, 24, 32, "E: Mark End & Export"));
    EXPECT_TRUE(helpAt(marked, 23, 32, "N: Mark with File Name"));
    EXPECT_TRUE(helpAt(marked, 24, 67, "Esc: Cancel"));
    // The cell under the cursor belongs to the block, so a block just begun is one character wide.
    EXPECT_EQ(cellsIn(marked, HIGHLIGHT), (std::vector<Cell>{{5, 2}}));
    EXPECT_EQ(cursors[DISK_KEYS + 4]->row, 5);
    EXPECT_EQ(cursors[DISK_KEYS + 4]->column, 2);

    const Snapshot& block = snapshots[DISK_KEYS + 6]; // the cursor at row 6, column 3
    EXPECT_EQ(cellsIn(block, HIGHLIGHT),
              (std::vector<Cell>{{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 0}, {6, 1}, {6, 2}, {6, 3}}));
    EXPECT_EQ(block.rows[5], padded("line 2")) << "the characters stay";
    EXPECT_EQ(cursors[DISK_KEYS + 6]->row, 6);
    EXPECT_EQ(cursors[DISK_KEYS + 6]->column, 3);

    const Snapshot& cancelled = snapshots[DISK_KEYS + 7];
    EXPECT_TRUE(cellsIn(cancelled, HIGHLIGHT).empty());
    EXPECT_EQ(markedCells(cancelled), (std::vector<Cell>{{6, 2}}));
    EXPECT_EQ(cancelled.rows[0].substr(0, 10), "RUN SCREEN");
    EXPECT_TRUE(helpAt(cancelled, 23, 32, "R: Redefine Export"));
    EXPECT_TRUE(helpAt(cancelled, 22, 60, "Enter: Next Find"));
    EXPECT_TRUE(helpAt(cancelled, 24, 0, "M: File Management"));
    EXPECT_EQ(cancelled.attributes[5][2], INTERIOR) << "the highlight's colour given back";
    EXPECT_FALSE(cursors[DISK_KEYS + 7].has_value());
    EXPECT_EQ(read("OUT.QVD"), TARGET_HEADER) << "the new file's header, and no block";
}

TEST_F(MarkingTest, EachKeyMovesTheCursorOrThePageAsItShould) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        Cell cursor;
        const char* topRow;
        size_t beeps;
    };
    const Case cases[] = {
        {"Right within the row", {KEY_RIGHT}, {4, 1}, "line 1", 0},
        {"Right past the row's text: the next row's start",
         times(6, KEY_RIGHT),
         {5, 0},
         "line 1",
         0},
        {"Left at the first column: the start of the row above",
         {KEY_DOWN, KEY_DOWN, KEY_LEFT},
         {5, 0},
         "line 1",
         0},
        {"Left within the row", {KEY_RIGHT, KEY_RIGHT, KEY_LEFT}, {4, 1}, "line 1", 0},
        {"Left and Up at the top of the file", {KEY_LEFT, KEY_UP}, {4, 0}, "line 1", 0},
        {"Up and Down keep the column on the row's text",
         keysOf({{KEY_DOWN, KEY_DOWN}, times(10, KEY_RIGHT), {KEY_UP}}),
         {5, 5},
         "line 1",
         0},
        {"Down to the last row", times(16, KEY_DOWN), {20, 0}, "line 1", 0},
        {"Down past the last row scrolls one line", times(17, KEY_DOWN), {20, 0}, "line 2", 0},
        {"Right past the last row scrolls one line",
         keysOf({times(16, KEY_DOWN), times(7, KEY_RIGHT)}),
         {20, 0},
         "line 2",
         0},
        {"Up past the first row scrolls back",
         keysOf({times(18, KEY_DOWN), times(17, KEY_UP)}),
         {4, 0},
         "line 2",
         0},
        {"Left past the first row scrolls back to the row above",
         keysOf({times(18, KEY_DOWN), times(16, KEY_UP), {KEY_RIGHT, KEY_LEFT, KEY_LEFT}}),
         {4, 0},
         "line 2",
         0},
        {"PgDn keeps the cursor's place", {KEY_RIGHT, KEY_RIGHT, KEY_PGDN}, {4, 2}, "line 18", 0},
        {"End, then PgUp and Home", {KEY_END, KEY_DOWN, KEY_PGUP, KEY_HOME}, {5, 0}, "line 1", 0},
        {"Right at the end of the file beeps",
         keysOf({{KEY_END}, times(16, KEY_DOWN), times(7, KEY_RIGHT), {KEY_DOWN}}),
         {20, 6},
         "line 24",
         1},
        {"M, D and P do nothing",
         {keyOf('m'), 0x3E00, keyOf('d'), 0x2000, keyOf('p'), 0x3F00},
         {4, 0},
         "line 1",
         0},
        {"F, Enter and X are refused", {keyOf('f'), KEY_ENTER, keyOf('x')}, {4, 0}, "line 1", 3},
        {"N and R are not offered at the beginning", {keyOf('n'), keyOf('r')}, {4, 0}, "line 1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        cursors.clear();
        // Tones add up over the test, so without this the counts of earlier cases would be
        // included.
        harness.machine.speaker.clearTones();
        markOnDisk(keysOf({c.keys, {KEY_ESC}}));
        EXPECT_TRUE(finished);
        EXPECT_FALSE(frame().functionSuspended());
        // The target's keys and the case's own come first; for the case of six Rights this is 7 +
        // 6 = 13, and the Esc that stops the review has index 14.
        const size_t last = DISK_KEYS + c.keys.size(); // before the Esc that cancels
        ASSERT_EQ(snapshots.size(), last + 2);
        ASSERT_TRUE(cursors[last].has_value());
        EXPECT_EQ(Cell(cursors[last]->row, cursors[last]->column), c.cursor);
        EXPECT_EQ(snapshots[last].rows[4], padded(c.topRow));
        EXPECT_EQ(snapshots[last].rows[21].substr(12, 10), " POSITION ") << "still marking";
        EXPECT_EQ(beeps(), c.beeps);
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

// At the end step the requested line becomes the last of 17, so the top is its number less 16: 50
// gives 34 and 18 gives 2. 17 is the smallest number that still fills the page above it.
TEST_F(MarkingTest, GoToLinePutsTheLineAtTheTopThenAtTheBottomOfThePage) {
    struct Case {
        bool endStep;
        const char* line;
        const char* topRow;
    };
    const Case cases[] = {
        {false, "50", "line 50"},
        {true, "50", "line 34"},
        {true, "18", "line 2"},
        {true, "17", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line << (c.endStep ? " at the end" : ""));
        snapshots.clear();
        std::vector<KeyCode> keys = keysOf({{keyOf('e')}, diskFileNamed("out")});
        if (c.endStep) keys.push_back(keyOf('e'));
        keys = keysOf({keys, {keyOf('l')}, typed(c.line), {KEY_ENTER, KEY_ESC, KEY_ESC}});
        reviewExporting(linesWith(3, "a target here", 100), request, keys);
        EXPECT_TRUE(finished);
        // Counted from the end, the keys are Esc, Esc, Enter and the second digit, so this is the
        // prompt with one digit typed, and size() - 2 is the page after Enter.
        const Snapshot& asked = snapshots[keys.size() - 4];
        EXPECT_EQ(asked.rows[23].substr(0, 12), "Go To Line: ");
        const Snapshot& moved = snapshots[keys.size() - 2];
        EXPECT_EQ(moved.rows[4], padded(c.topRow));
        EXPECT_EQ(moved.rows[21].substr(c.endStep ? 15 : 12, 10), " POSITION ")
            << "the step's help again";
        if (c.endStep && std::string(c.line) == "50") {
            EXPECT_EQ(moved.rows[20], padded("line 50")) << "the line asked for is the last";
        }
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

TEST_F(MarkingTest, TheBlockIsWrittenWholeAcrossTheFilesBlocks) {
    // Ten lines of about eight bytes: the file's blocks are 63 bytes.
    const std::string lines1to10 = TEXT.substr(0, TEXT.find("line 11"));
    ASSERT_GT(lines1to10.size(), 63u);
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        std::string written;
    };
    const std::string fileName = "+-------\r\nFILE: C:\\FINDS.TXT\r\n";
    const Case cases[] = {
        {"E", keysOf({{keyOf('e')}, times(9, KEY_DOWN), times(6, KEY_RIGHT), {keyOf('e')}}),
         lines1to10},
        {"N: the file's name first",
         keysOf({{keyOf('e')}, times(9, KEY_DOWN), times(6, KEY_RIGHT), {keyOf('N')}}),
         fileName + lines1to10},
        {"Alt-N, the end before the beginning",
         keysOf({times(9, KEY_DOWN),
                 times(6, KEY_RIGHT),
                 {keyOf('e')},
                 times(9, KEY_UP),
                 times(5, KEY_LEFT),
                 {0x3100}}),
         fileName + lines1to10},
        {"F8 at the beginning itself: one character", {keyOf('e'), KEY_F8}, "l\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        cursors.clear();
        markOnDisk(c.keys);
        EXPECT_TRUE(finished);
        EXPECT_EQ(result.end, ViewingEnd::Stop);
        EXPECT_EQ(read("OUT.QVD"), TARGET_HEADER + c.written);
        // After the export the find is shown again, as it was.
        const Snapshot& again = snapshots.back();
        EXPECT_EQ(again.page(), snapshots[0].page());
        EXPECT_EQ(markedCells(again), (std::vector<Cell>{{6, 2}}));
        EXPECT_TRUE(cellsIn(again, HIGHLIGHT).empty());
        EXPECT_TRUE(helpAt(again, 22, 60, "Enter: Next Find"));
        EXPECT_FALSE(cursors.back().has_value());
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

TEST_F(MarkingTest, RInTheFindClosesTheFileAndEachNewFileBeginsWithTheHeader) {
    const std::vector<KeyCode> keys = keysOf({{keyOf('e')},
                                              diskFileNamed("one"),
                                              {keyOf('e'), KEY_RIGHT, keyOf('e')},
                                              {KEY_F6},
                                              diskFileNamed("two"),
                                              {KEY_DOWN, keyOf('e'), KEY_RIGHT, keyOf('e')},
                                              {KEY_ALT_R, KEY_ESC, KEY_ESC}});
    reviewExporting(TEXT, request, keys);
    EXPECT_TRUE(finished);
    EXPECT_EQ(read("ONE.QVD"), TARGET_HEADER + "li\r\n");
    EXPECT_EQ(read("TWO.QVD"), TARGET_HEADER + "li\r\n");
    EXPECT_EQ(snapshots[snapshots.size() - 2].rows[13].substr(34, 10), "Export to:")
        << "R asks again even when Esc then leaves it";
    EXPECT_EQ(frame().state.export_target, TARGET_NONE);
}

TEST_F(MarkingTest, AfterAUtilityTheTargetIsClosedAndTheNextExportAsksAgain) {
    std::vector<uint8_t> utilities;
    fileManagement = [&](Frame&, uint8_t utility) { utilities.push_back(utility); };
    // After the export, m opens file management and c picks the copy utility, whose call the hook
    // records. The next e must then ask for a target, and the Esc given here closes that dialog.
    markOnDisk({keyOf('e'), KEY_RIGHT, keyOf('e'), keyOf('m'), keyOf('c'), keyOf('e'), KEY_ESC});
    EXPECT_EQ(utilities, std::vector<uint8_t>{MODE_COPY});
    EXPECT_EQ(read("OUT.QVD"), TARGET_HEADER + "li\r\n") << "closed as written";
    // The offset 5 counts e, Right, e, m and c, so this is the find shown again once the utility
    // has returned.
    const Snapshot& afterUtility = snapshots[DISK_KEYS + 5];
    EXPECT_EQ(afterUtility.rows[23].substr(32, 18), std::string(18, ' ')) << "no target now";
    EXPECT_EQ(markedCells(afterUtility), (std::vector<Cell>{{6, 2}}));
    EXPECT_EQ(snapshots[DISK_KEYS + 6].rows[13].substr(34, 10), "Export to:");
}

} // namespace
} // namespace retka::module
