// The end-of-function screen: the list with its marks and counts, the pages, the lines each
// function shows, the keys that leave it, and the screen for nothing processed.
#include "tests/module/search/summary_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Fills a file table, records results in it as a search would, and runs the summary with scripted
// keys. A picture of the screen is taken each time a key is asked for, so shots[0] is the first
// screen and shots[n] the one after n keys; the tests compare text at fixed rows and columns. A
// key script has to end with a key that leaves the screen, and that key decides the SummaryKey
// returned. The last test calls the drawing function directly, without keys.
constexpr KeyCode KEY_ALT_R = 0x1300, KEY_ALT_B = 0x3000, KEY_ALT_S = 0x1F00;
constexpr KeyCode KEY_F7 = 0x4100, KEY_F8 = 0x4200, KEY_F9 = 0x4300;

const SummaryRequest VIEW_RUN = {MODE_VIEW, false, false};

// Covers each state a file can be left in: searched with and without finds, left in the middle,
// without any record, and not opened. A completed file with no finds shows 0, whereas the count of
// an unsearched file stays blank. The total is 3 + 0 + 2 = 5; the 9 passed for the file that was
// not opened must not reach it.
TEST_F(SummaryTest, EscDuringASearchLeavesThePartlyAndTheUnsearchedFilesMarked) {
    table = selectedFiles(5);
    recordFileResult(table, 0, FileOutcome::Completed, 3);
    recordFileResult(table, 1, FileOutcome::Completed, 0);
    recordFileResult(table, 2, FileOutcome::LeftEarly, 2); // Esc while it was searched
    recordFileResult(table, 4, FileOutcome::NotOpened, 9); // never reached: no record for 3
    EXPECT_EQ(summary({KEY_ESC}, VIEW_RUN), SummaryKey::Escape);
    const ScreenShot& shot = shots.at(0);
    struct Line {
        const char* mark;
        const char* name;
        const char* count;
    };
    const Line lines[] = {{" ", "FILE01", "        3"},
                          {" ", "FILE02", "        0"},
                          {"#", "FILE03", "        2"},
                          {"*", "FILE04", "         "},
                          {"*", "FILE05", "         "}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i].name);
        EXPECT_EQ(shot.text(4 + i, 0, 1), lines[i].mark);
        EXPECT_EQ(shot.text(4 + i, 1, 6), lines[i].name);
        EXPECT_EQ(shot.text(4 + i, 10, 3), "TXT");
        EXPECT_EQ(shot.text(4 + i, 13, 9), lines[i].count);
    }
    EXPECT_TRUE(shot.shows(21, 62, "Total Finds:", INTERIOR));
    EXPECT_EQ(shot.text(21, 74, 6), "     5") << "the file that failed to open adds nothing";
    // Drawing the summary and leaving it with Esc must not reset the selection, since the caller
    // still needs it.
    EXPECT_EQ(table.selection[2], 0xC001) << "the marks stay until the flow has acted on the key";
}

// A page holds 32 files, two columns of 16 on rows 4 to 19, so the 33rd stands alone on the second
// page. PgDn goes to page two, PgDn again wraps to page one, and PgUp wraps back to page two:
// screens 0 and 2 show the first page, 1 and 3 the second.
TEST_F(SummaryTest, ThirtyThreeFilesMakeTwoPagesThatWrap) {
    table = selectedFiles(33);
    // Each file gets its own number as its count, so a count drawn beside the wrong name shows.
    // The sum of 1 to 33 is 33 * 34 / 2 = 561.
    for (size_t i = 0; i < 33; ++i)
        recordFileResult(table, i, FileOutcome::Completed, uint16_t(i + 1));
    EXPECT_EQ(summary({KEY_PGDN, KEY_PGDN, KEY_PGUP, KEY_ESC}, VIEW_RUN), SummaryKey::Escape);
    ASSERT_EQ(shots.size(), 4u);
    for (size_t page : {0u, 2u}) {
        SCOPED_TRACE(::testing::Message() << "screen " << page);
        const ScreenShot& shot = shots[page];
        EXPECT_EQ(shot.text(4, 1, 6), "FILE01");
        EXPECT_EQ(shot.text(19, 1, 6), "FILE16");
        EXPECT_EQ(shot.text(4, 41, 6), "FILE17");
        EXPECT_EQ(shot.text(19, 41, 6), "FILE32");
        EXPECT_EQ(shot.text(19, 53, 9), "       32");
    }
    for (size_t page : {1u, 3u}) {
        SCOPED_TRACE(::testing::Message() << "screen " << page);
        const ScreenShot& shot = shots[page];
        EXPECT_EQ(shot.text(4, 1, 6), "FILE33");
        EXPECT_EQ(shot.text(4, 13, 9), "       33");
        // The second page has one file, so the rows and the right column that page one filled must
        // be blank again.
        EXPECT_EQ(shot.text(5, 0, 75), std::string(75, ' '));
        EXPECT_EQ(shot.text(4, 40, 35), std::string(35, ' '));
    }
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.text(3, 75, 4), "PgUp");
        EXPECT_EQ(shot.text(20, 75, 4), "PgDn");
        EXPECT_EQ(shot.text(21, 74, 6), "   561") << "the total counts every page";
    }
}

TEST_F(SummaryTest, APageSplitsIntoTwoColumnsAfterSixteenFiles) {
    struct Case {
        size_t files;
        const char* name;
        int row, column;
    };
    // Up to 16 files stay in the left column. Above that the page is halved, with the odd file on
    // the left: 17 files give nine on the left, FILE09 on row 4 + 8 = 12, and eight on the right,
    // from FILE10 on row 4 to FILE17 on row 11. With 32 files both columns are full and FILE17
    // heads the right one.
    const Case cases[] = {
        {1, "FILE01", 4, 1},   {16, "FILE16", 19, 1},  {17, "FILE09", 12, 1},
        {17, "FILE10", 4, 41}, {17, "FILE17", 11, 41}, {32, "FILE17", 4, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.files << " files, " << c.name);
        table = selectedFiles(c.files);
        EXPECT_EQ(summary({KEY_PGDN, KEY_ESC}, VIEW_RUN), SummaryKey::Escape);
        EXPECT_EQ(shots[0].text(c.row, c.column, 6), c.name);
        EXPECT_EQ(shots[0].text(c.row, c.column - 1, 1), "*") << "not searched";
        EXPECT_EQ(shots[0].text(3, 75, 4), std::string(4, ' ')) << "one page: no PgUp";
        EXPECT_EQ(shots[1].chars, shots[0].chars) << "PgDn does nothing on one page";
    }
    table = selectedFiles(16);
    summary({KEY_ESC}, VIEW_RUN);
    EXPECT_EQ(shots[0].text(4, 40, 40), std::string(40, ' ')) << "sixteen files: one column";
}

TEST_F(SummaryTest, BrowseListsSizesAndDatesAndNoTotal) {
    // The date is packed as DOS packs it, years since 1980 from bit 9, the month from bit 5 and
    // the day below: 44, 3, 5 is shown as 03-05-24.
    table.append(fileEntry("REPORT.DOC", 123456, (44 << 9) | (3 << 5) | 5));
    // A name without an extension leaves that column blank, and the largest month and day, 12 and
    // 31, check that neither spills into its neighbour. No result is recorded for this file, hence
    // its asterisk.
    table.append(fileEntry("README", 7, (9 << 9) | (12 << 5) | 31));
    table.selection = {ENTRY_SELECTED, ENTRY_SELECTED};
    recordFileResult(table, 0, FileOutcome::Completed, 0);
    EXPECT_EQ(summary({KEY_ESC}, {MODE_BROWSE, false, false}), SummaryKey::Escape);
    const ScreenShot& shot = shots[0];
    EXPECT_EQ(shot.text(4, 0, 31), " REPORT   DOC   123456 03-05-24");
    EXPECT_EQ(shot.text(5, 0, 31), "*README              7 12-31-89");
    // Browse counts no finds, so the place of the total has to be empty and not show a zero.
    EXPECT_EQ(shot.text(21, 62, 18), std::string(18, ' '));
}

TEST_F(SummaryTest, EachFunctionShowsItsOwnLines) {
    struct Text {
        int row, column;
        std::string text;
    };
    struct Case {
        const char* what;
        SummaryRequest request;
        std::vector<Text> shown;
        std::vector<Text> absent; // the text must not stand there
    };
    const Text legend = {21, 0, "* = File Skipped, # = Partially Skipped"};
    const Text total = {21, 62, "Total Finds:"};
    const Text subdirectories = {23, 0, "S: Show files from Subdirectories"};
    const Text browse = {23, 58, "B: Browse Output File"};
    const Text repeat = {24, 0, "R: Repeat Function"};
    // The two Esc lines share a row and both end in column 78, so the longer one starts five
    // columns further left. On a Utilities screen, column 65 therefore holds "Utilities Menu",
    // which is not this text.
    const Text mainMenu = {24, 65, "Esc: Main Menu"};
    const Text utilities = {24, 60, "Esc: Utilities Menu"};
    const Case cases[] = {
        {"view",
         {MODE_VIEW, false, false},
         {legend, total, repeat, mainMenu},
         {subdirectories, browse, utilities}},
        {"summarize with subdirectories",
         {MODE_SUMMARIZE, true, false},
         {legend, total, subdirectories, repeat, mainMenu},
         {browse}},
        {"write to a disk file",
         {MODE_EXPORT, false, true},
         {legend, total, browse, repeat, mainMenu},
         {subdirectories}},
        {"browse", {MODE_BROWSE, false, false}, {legend, repeat, mainMenu}, {total}},
        {"locate files",
         {MODE_LOCATE, true, false},
         {subdirectories, repeat, mainMenu},
         {legend, total}},
        {"compress", {MODE_COMPRESS, false, false}, {legend, repeat, utilities}, {total, mainMenu}},
        {"rename", {MODE_RENAME, false, false}, {legend, repeat, utilities}, {total}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table = selectedFiles(1);
        summary({KEY_ESC}, c.request);
        const ScreenShot& shot = shots.at(0);
        // The blanks after the word belong to the check: nothing else may follow the title in its
        // field.
        EXPECT_EQ(shot.text(1, 32, 12), "SUMMARY     ");
        for (const auto& t : c.shown) {
            EXPECT_EQ(shot.text(t.row, t.column, int(t.text.size())), t.text);
        }
        for (const auto& t : c.absent) {
            EXPECT_NE(shot.text(t.row, t.column, int(t.text.size())), t.text);
        }
    }
}

// B and S, with their Alt and function keys, work only when the request offers their line. Where
// they are not offered, the script tries all three forms and then a key that does leave: with b,
// Alt-B, F7, Esc and no output file, the result must be Escape, and BrowseOutput would mean that
// one of the first three was accepted.
TEST_F(SummaryTest, KeysLeaveOnlyWhenTheirLineIsOffered) {
    struct Case {
        std::vector<KeyCode> keys;
        bool subdirectoryFiles, outputWritten;
        SummaryKey left;
    };
    const Case cases[] = {
        {{KEY_ESC}, false, false, SummaryKey::Escape},
        {{keyOf('r')}, false, false, SummaryKey::Repeat},
        {{keyOf('R')}, false, false, SummaryKey::Repeat},
        {{KEY_ALT_R}, false, false, SummaryKey::Repeat},
        {{KEY_F9}, false, false, SummaryKey::Repeat},
        {{keyOf('b'), KEY_ALT_B, KEY_F7, KEY_ESC}, false, false, SummaryKey::Escape},
        {{keyOf('b')}, false, true, SummaryKey::BrowseOutput},
        {{KEY_ALT_B}, false, true, SummaryKey::BrowseOutput},
        {{KEY_F7}, false, true, SummaryKey::BrowseOutput},
        {{keyOf('S'), KEY_ALT_S, KEY_F8, keyOf('r')}, false, true, SummaryKey::Repeat},
        {{keyOf('s')}, true, false, SummaryKey::ShowSubdirectories},
        {{KEY_ALT_S}, true, false, SummaryKey::ShowSubdirectories},
        {{KEY_F8}, true, false, SummaryKey::ShowSubdirectories},
        {{keyOf('x'), KEY_ENTER, KEY_DOWN, KEY_ESC}, false, false, SummaryKey::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first key " << std::hex << c.keys.front() << " S "
                                          << c.subdirectoryFiles << " B " << c.outputWritten);
        table = selectedFiles(2);
        EXPECT_EQ(summary(c.keys, {MODE_EXPORT, c.subdirectoryFiles, c.outputWritten}), c.left);
        // A key that is not offered is ignored without a trace: the screen stays the same after
        // it, and there is no beep.
        for (const auto& shot : shots) EXPECT_EQ(shot.chars, shots[0].chars);
        EXPECT_EQ(beeps(), 0u);
    }
}

TEST_F(SummaryTest, NothingListedSaysSoAndWaitsForAKey) {
    struct Case {
        uint8_t function;
        size_t files; // none of them selected
        const char* text;
    };
    const Case cases[] = {
        {MODE_BROWSE, 0, "No files processed. "}, {MODE_BROWSE, 3, "No files processed. "},
        {MODE_VIEW, 3, "No successful finds."},   {MODE_SUMMARIZE, 0, "No successful finds."},
        {MODE_COPY, 2, "No successful finds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "function " << int(c.function) << ", " << c.files << " files");
        table = selectedFiles(c.files);
        // Only the status words are reset; selectedCount keeps the value selectedFiles gave it.
        // The screen for nothing processed must therefore follow from the entries themselves.
        for (auto& status : table.selection) status = ENTRY_NOT_SELECTED;
        // Fills the screen with a different attribute, so the checks of rows 0 and 24 prove that
        // the summary cleared it from top to bottom.
        console.clearWindow(0, 0, 24, 79, 0x4E); // what was on the screen before
        // Any key leaves this screen, and it is reported as Escape even though x was typed.
        EXPECT_EQ(summary({keyOf('x')}, {c.function, false, false}), SummaryKey::Escape);
        const ScreenShot& shot = shots.at(0);
        EXPECT_TRUE(shot.shows(12, 0, c.text, ATTR_NORMAL));
        EXPECT_TRUE(shot.shows(13, 0, " Press any key to continue. ", ATTR_NORMAL));
        EXPECT_TRUE(shot.shows(0, 0, std::string(80, ' '), ATTR_NORMAL))
            << "the screen was cleared";
        EXPECT_TRUE(shot.shows(24, 0, std::string(80, ' '), ATTR_NORMAL));
    }
}

TEST_F(SummaryTest, LocateFilesDrawsOnlyTheTopOfTheScreen) {
    // Starts from blank rows, so text found on row 4 or 21 could only come from the call under
    // test. Both stay empty here: Locate has neither the legend nor the total, and the list area
    // is left alone.
    console.clearWindow(0, 0, 24, 79, ATTR_NORMAL);
    drawSummaryScreen(console, {MODE_LOCATE, true, false}, 0);
    const ScreenShot shot = screen();
    EXPECT_EQ(shot.text(1, 32, 7), "SUMMARY");
    EXPECT_EQ(shot.text(21, 0, 80), std::string(80, ' '));
    EXPECT_EQ(shot.text(4, 0, 80), std::string(80, ' '));
}

} // namespace
} // namespace retka::module
