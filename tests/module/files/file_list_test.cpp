// The file list screen as the user sees and works it: frame, pages, selection, sorting,
// browsing, the kinds of list, and the files of a target directory.
#include "module/files/directory_scan.h"
#include "module/files/file_list.h"
#include "tests/module/files/file_screen_fixture.h"

#include <cctype>

namespace retka::module {
namespace {

using testing::keyOf;

// Scans the harness's drive C into a selection, runs the file list on it with scripted keys, and
// checks the screens, the outcome and what is left in the selection. showList() does the scan and
// then the list, since the list works on the table the scan fills. The selection lives as long as
// the test, so the sort order carries over from one showList() to the next. As shots[i] is the
// screen before key i is handled, the effect of key i is read from shots[i + 1]; shots and beeps()
// cover the latest run.
class FileListTest : public FileScreenTest {
protected:
    // Reads C:\ as a search function does and shows the list.
    FileListOutcome showList(std::vector<KeyCode> keys,
                             FileListKind kind = FileListKind::SearchSources,
                             const FileListBrowser& browser = {}) {
        FileListOutcome outcome = FileListOutcome::Cancelled;
        inModule(std::move(keys), [&](Frame& f) {
            // The filter keeps programs out of the table, so a drive holding just PROG.EXE gives
            // an empty list. The caption passed to runFileList is separate text and has to be kept
            // in step with this filter by hand.
            scanDirectory(f, "C:\\*.*", {MODE_VIEW, 0, FILTER_TEXT_ONLY}, selection.table, true);
            outcome = runFileList(f, selection, {kind, "C:\\", "Text Files Only"}, browser);
        });
        return outcome;
    }
    // Numbers start at 101 so that all names have three digits and name order equals number order;
    // this holds up to a count of 899.
    void numberedFiles(int count) {
        for (int i = 1; i <= count; ++i) file("F" + std::to_string(100 + i) + ".TXT");
    }
    // The name part of the entry line at (row, column).
    static std::string nameAt(const Shot& shot, int row, int column) {
        return shot.text(row, column, 8);
    }

    FileSelection selection;
};

TEST_F(FileListTest, FrameShowsTitlesCountsDiskFactsAndHelpLines) {
    file("A.TXT", 1234, dosDate(1991, 12, 31));
    // Without further arguments file() makes 10 bytes dated 03-14-89, which the expected lines of
    // many tests rely on.
    file("B.TXT");
    file("PROG.EXE"); // not a text file
    EXPECT_EQ(showList({KEY_ESC}), FileListOutcome::Cancelled);
    ASSERT_EQ(shots.size(), 1u);
    const Shot& s = shots[0];
    EXPECT_TRUE(s.shows(0, 0, "File Spec: Text Files Only", INTERIOR));
    EXPECT_TRUE(s.shows(0, 66, "Page 01 of 01", INTERIOR));
    EXPECT_TRUE(s.shows(1, 0, "Volume: ", INTERIOR));
    EXPECT_TRUE(s.shows(1, 26, "Select Source Files", INTERIOR));
    EXPECT_TRUE(s.shows(1, 69, "Files:0002", INTERIOR));
    EXPECT_TRUE(s.shows(2, 0, "Path: C:\\ ", INTERIOR));
    EXPECT_TRUE(s.blank(3, 75, 4)) << "one page: no PgUp";
    EXPECT_TRUE(s.blank(20, 75, 4)) << "one page: no PgDn";
    EXPECT_TRUE(s.shows(4, 1, "A        TXT     1234 12-31-91", INTERIOR));
    EXPECT_TRUE(s.shows(5, 1, "B        TXT       10 03-14-89", INTERIOR));
    EXPECT_TRUE(s.blank(6, 1, 30));
    EXPECT_TRUE(s.shows(21, 68, "Bytes Free", INTERIOR));
    // The amount depends on the machine running the test, so just the digit directly before "Bytes
    // Free" is checked. The cast is needed because isdigit is undefined for negative values, which
    // a plain char above 0x7F can have.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(s.rows[21][67]))) << "the free space of C:";

    struct Help {
        int row, column;
        std::string key, rest;
    };
    // Short key names are padded to five characters, so the colons line up and the normal colour
    // starts at column + 5.
    const Help help[] = {
        {21, 0, "Space", ": Select/Deselect file"},
        {22, 0, "A    ", ": Select/Deselect all files"},
        {22, 63, "B    ", ": Browse"},
        {23, 0, "Alt-A", ": Select all files in all subdirectories  "},
        {23, 63, "Esc  ", ": Main Menu"},
        {24, 0, "E,N,D,U", ": Sort Options- Extension,Name,Date,Unsorted"},
        {24, 63, "Enter", ": Accept"},
    };
    for (const auto& h : help) {
        SCOPED_TRACE(h.key + h.rest);
        EXPECT_TRUE(s.shows(h.row, h.column, h.key, HOT)) << "key names highlighted";
        EXPECT_TRUE(s.shows(h.row, h.column + static_cast<int>(h.key.size()), h.rest, INTERIOR));
    }
    // The Alt-A line is 5 + 42 characters long, so the answer starts at column 47: No at 47, the
    // slash at 49, Yes at 50.
    EXPECT_TRUE(s.shows(23, 47, "No", HIGHLIGHT));
    EXPECT_TRUE(s.shows(23, 49, "/Yes", INTERIOR));
    EXPECT_EQ(s.cursor.row, 4);
    EXPECT_EQ(s.cursor.column, 1);
    EXPECT_TRUE(s.cursorVisible) << "the cursor is the highlight";
    expectRegionsGivenBack();
}

TEST_F(FileListTest, ASizeOfTenDigitsWidensTheSizeFieldOfTheWholeList) {
    file("BIG.TXT", 0, dosDate(1991, 12, 31));
    std::filesystem::resize_file(harness.driveC / "BIG.TXT", 1073741824u); // sparse
    const time_t when = platform::unpackDateTime({0, dosDate(1991, 12, 31)});
    const utimbuf stamp = {when, when};
    // resize_file sets the modification time to now, so the date has to be put back after each
    // change of size.
    utime((harness.driveC / "BIG.TXT").c_str(), &stamp);
    file("SMALL.TXT", 10);
    showList({KEY_ESC});
    ASSERT_EQ(shots.size(), 1u);
    // The dates stay in one column, one place further right.
    EXPECT_TRUE(shots[0].shows(4, 1, "BIG      TXT1073741824 12-31-91", INTERIOR));
    // The size field is now 10 wide instead of 9, so even the two digits of SMALL.TXT move one
    // place to the right with the date.
    EXPECT_TRUE(shots[0].shows(5, 1, "SMALL    TXT        10 03-14-89", INTERIOR));

    // The largest size of nine digits, which still fits the normal field.
    std::filesystem::resize_file(harness.driveC / "BIG.TXT", 999999999u);
    utime((harness.driveC / "BIG.TXT").c_str(), &stamp);
    selection = {};
    showList({KEY_ESC});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].shows(4, 1, "BIG      TXT999999999 12-31-91", INTERIOR)) << "as before";
    EXPECT_TRUE(shots[0].shows(5, 1, "SMALL    TXT       10 03-14-89", INTERIOR));
}

TEST_F(FileListTest, PagesOf33And17Entries) {
    struct Column {
        int page, row, column;
        const char* name; // blank when nothing stands there
    };
    struct Case {
        int files;
        std::vector<Column> expected;
    };
    // Rows count from 4. 33 files give two columns of 16 and one file on page 2. 17 files split 9
    // and 8: F109 ends the first column on row 4 + 8 = 12, and F117 the second on row 4 + 7 = 11.
    const Case cases[] = {
        {33,
         {{0, 4, 1, "F101    "},
          {0, 19, 1, "F116    "},
          {0, 4, 41, "F117    "},
          {0, 19, 41, "F132    "},
          {1, 4, 1, "F133    "},
          {1, 5, 1, "        "},
          {1, 4, 41, "        "}}},
        {17,
         {{0, 12, 1, "F109    "},
          {0, 13, 1, "        "},
          {0, 4, 41, "F110    "},
          {0, 11, 41, "F117    "},
          {0, 12, 41, "        "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.files << " files");
        // Files of the case before would still be listed: 17 names written over 33 would leave 33.
        // The drive's directory goes too, so it is made anew.
        std::filesystem::remove_all(harness.driveC);
        std::filesystem::create_directories(harness.driveC);
        numberedFiles(c.files);
        showList({KEY_PGDN, KEY_ESC});
        ASSERT_EQ(shots.size(), 2u);
        const bool twoPages = c.files > 32;
        // PgDn stands between the two shots, so the page number also serves as the index of its
        // shot.
        for (const auto& e : c.expected) {
            SCOPED_TRACE(::testing::Message()
                         << "page " << e.page + 1 << " at " << e.row << "," << e.column);
            EXPECT_EQ(nameAt(shots[e.page], e.row, e.column), e.name);
        }
        EXPECT_EQ(shots[0].text(0, 66, 13), twoPages ? "Page 01 of 02" : "Page 01 of 01");
        EXPECT_EQ(shots[1].text(0, 66, 13), twoPages ? "Page 02 of 02" : "Page 01 of 01");
        // Both key names appear on the first of two pages already, since PgUp there wraps to the
        // last page.
        EXPECT_EQ(shots[0].text(3, 75, 4), twoPages ? "PgUp" : "    ");
        EXPECT_EQ(shots[0].text(20, 75, 4), twoPages ? "PgDn" : "    ");
        if (!twoPages) {
            EXPECT_EQ(nameAt(shots[1], 4, 1), "F101    ") << "PgDn does nothing";
        }
    }
}

TEST_F(FileListTest, SpaceAndATheSelectionAndEnterNeedsOne) {
    numberedFiles(33);
    const KeyCode a = keyOf('a'), A = keyOf('A');
    // Enter refused; two selected, the second deselected again; all pages selected and
    // deselected; then one selected to accept with.
    EXPECT_EQ(showList({KEY_ENTER, KEY_SPACE, KEY_SPACE, KEY_UP, KEY_SPACE, a, a, A, KEY_PGDN,
                        KEY_HOME, KEY_SPACE, KEY_ENTER}),
              FileListOutcome::Accepted);
    EXPECT_EQ(beeps(), 1u) << "Enter with nothing selected";
    EXPECT_TRUE(shots[2].shows(4, 1, "F101     TXT       10 03-14-89", ATTR_REVERSE));
    EXPECT_EQ(shots[2].cursor.row, 5) << "Space moves the highlight down";
    EXPECT_TRUE(shots[3].shows(5, 1, "F102     TXT", ATTR_REVERSE));
    EXPECT_TRUE(shots[5].shows(5, 1, "F102     TXT", INTERIOR)) << "Space again deselects";
    EXPECT_EQ(shots[5].cursor.row, 6);
    EXPECT_TRUE(shots[6].shows(19, 41, "F132     TXT", ATTR_REVERSE))
        << "one selected: A selects all";
    EXPECT_TRUE(shots[7].shows(4, 1, "F101     TXT", INTERIOR)) << "all selected: A deselects all";
    EXPECT_TRUE(shots[8].shows(4, 1, "F101     TXT", ATTR_REVERSE));
    EXPECT_TRUE(shots[9].shows(4, 1, "F133     TXT", ATTR_REVERSE)) << "PgDn: the second page";
    EXPECT_TRUE(shots[11].shows(4, 1, "F101     TXT", INTERIOR))
        << "Home: Space on the first entry";
    // 33 less F101, which the last Space took out.
    EXPECT_EQ(selection.table.selectedCount, 32u);
    EXPECT_FALSE(isSelected(selection.table, 0));
    // Indexes run through the whole table, not through a page: 32 is F133, the first entry of page
    // 2.
    EXPECT_TRUE(isSelected(selection.table, 32)) << "A selected the second page too";
}

TEST_F(FileListTest, AltATogglesTheSubdirectoriesFlagWhichStartsAsNoEachTime) {
    file("A.TXT");
    // Three presses go from No to Yes, to No and to Yes, so the flag is set on Enter while no file
    // is selected.
    EXPECT_EQ(showList({KEY_ALT_A, KEY_ALT_A, KEY_ALT_A, KEY_ENTER}), FileListOutcome::Accepted);
    EXPECT_EQ(beeps(), 0u) << "the flag is enough to accept";
    EXPECT_TRUE(selection.table.allSubdirectories);
    EXPECT_EQ(selection.table.selectedCount, 0u);
    EXPECT_TRUE(shots[1].shows(23, 47, "No", INTERIOR));
    EXPECT_TRUE(shots[1].shows(23, 50, "Yes", HIGHLIGHT));
    EXPECT_TRUE(shots[2].shows(23, 47, "No", HIGHLIGHT));

    // The selection still carries the Yes of the run before, so this shows that a new list sets
    // the flag back.
    showList({KEY_ESC});
    EXPECT_TRUE(shots[0].shows(23, 47, "No", HIGHLIGHT));
    EXPECT_FALSE(selection.table.allSubdirectories);
}

TEST_F(FileListTest, LeavingKeys) {
    file("A.TXT");
    struct Case {
        std::vector<KeyCode> keys;
        FileListOutcome outcome;
    };
    // Enter needs a selected file to be accepted, hence the Space before it.
    const Case cases[] = {
        {{KEY_ESC}, FileListOutcome::Cancelled},
        {{KEY_CTRL_D}, FileListOutcome::BackToPath},
        {{KEY_SPACE, KEY_ENTER}, FileListOutcome::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.keys.back());
        EXPECT_EQ(showList(c.keys), c.outcome);
        expectRegionsGivenBack();
        EXPECT_TRUE(harness.machine.video.cursorHidden()) << "the cursor goes with the list";
    }
}

TEST_F(FileListTest, SortKeysClearTheSelectionUnlessTheOrderIsInForce) {
    const uint16_t today = dosDate(1990, 6, 2), yesterday = dosDate(1990, 6, 1);
    // A and B have the same stamp to test ties. C and README share a date and differ in time, so
    // README before C shows that the time counts as well.
    file("A.BAT", 10, today, dosTime(10, 0));
    file("B.BAT", 10, today, dosTime(10, 0));
    file("C.TXT", 10, yesterday, dosTime(9, 0));
    file("README", 10, yesterday, dosTime(12, 0));
    // Two Spaces select A and B, and D sorts and clears them. The next Space selects A, which d
    // leaves alone because that order is already in force. The e, N and u each bring a new order.
    showList({KEY_SPACE, KEY_SPACE, keyOf('D'), KEY_SPACE, keyOf('d'), keyOf('e'), keyOf('N'),
              keyOf('u'), KEY_ESC});
    auto column = [](const Shot& s) {
        return s.text(4, 1, 6) + "|" + s.text(5, 1, 6) + "|" + s.text(6, 1, 6) + "|" +
               s.text(7, 1, 6);
    };
    EXPECT_EQ(column(shots[0]), "A     |B     |C     |README") << "directory order";
    EXPECT_EQ(column(shots[3]), "A     |B     |README|C     ")
        << "newest first, equal in directory order";
    EXPECT_EQ(shots[3].attributes[5][1], INTERIOR) << "selections cleared";
    EXPECT_EQ(shots[3].cursor.row, 4) << "back to the first entry";
    EXPECT_EQ(shots[5].attributes[4][1], ATTR_REVERSE) << "D again changes nothing";
    // README has no extension and comes first; the two BAT files stay in order ahead of TXT.
    EXPECT_EQ(column(shots[6]), "README|A     |B     |C     ");
    // A was selected on row 4 and now stands on row 5, so its colour is checked there.
    EXPECT_EQ(shots[6].attributes[5][1], INTERIOR);
    EXPECT_EQ(column(shots[7]), "A     |B     |C     |README");
    EXPECT_EQ(selection.table.selectedCount, 0u);
    EXPECT_EQ(selection.sortOrder, SortOrder::Unsorted);

    // Set before the scan and with no sort key pressed, so the list has to apply the stored order
    // by itself when it opens.
    selection.sortOrder = SortOrder::ByDate;
    showList({KEY_ESC});
    EXPECT_EQ(column(shots[0]), "A     |B     |README|C     ") << "the order is kept between uses";
}

TEST_F(FileListTest, EmptyListSaysSoAndAllowsOnlySortingAndLeaving) {
    file("PROG.EXE");
    EXPECT_EQ(
        showList({KEY_SPACE, keyOf('a'), keyOf('b'), KEY_ALT_A, KEY_ENTER, keyOf('n'), KEY_ESC}),
        FileListOutcome::Cancelled);
    // Space, a, b, Alt-A and Enter are refused with a beep each; n and Esc are allowed and silent.
    EXPECT_EQ(beeps(), 5u);
    const Shot& s = shots[0];
    EXPECT_TRUE(s.shows(12, 23, "No Files Found", INTERIOR));
    EXPECT_TRUE(s.shows(1, 69, "Files:0000"));
    // The help for selecting and browsing is left out, and the scroll help takes the place of the
    // Alt-A line.
    EXPECT_TRUE(s.blank(21, 0, 32));
    EXPECT_TRUE(s.blank(22, 0, 40));
    EXPECT_TRUE(s.blank(22, 63, 13));
    EXPECT_TRUE(s.shows(23, 3, "Arrows, PgUp, PgDn: Scroll through File List"));
    EXPECT_TRUE(s.shows(24, 0, "E,N,D,U: Sort Options- Extension,Name,Date,Unsorted"));
    EXPECT_TRUE(s.shows(23, 63, "Esc  : Main Menu"));
    EXPECT_TRUE(s.shows(24, 63, "Enter: Accept"));
    EXPECT_FALSE(s.cursorVisible);
}

TEST_F(FileListTest, KindsChooseTheEscLineAndWhatMayBeDone) {
    file("A.TXT");
    struct Case {
        FileListKind kind;
        const char* escLine;
        bool selecting, flag;
    };
    const Case cases[] = {
        {FileListKind::SearchSources, "Esc  : Main Menu", true, true},
        {FileListKind::UtilitySources, "Esc  : Util Menu", true, false},
        {FileListKind::LocateFiles, "Esc  : Main Menu", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escLine);
        showList({KEY_SPACE, KEY_ALT_A, KEY_ESC}, c.kind);
        // Each refused key beeps once: Space where nothing can be selected, Alt-A where there is
        // no flag. That makes 0, 1 and 2 beeps for the three kinds.
        EXPECT_EQ(beeps(), (c.selecting ? 0u : 1u) + (c.flag ? 0u : 1u));
        EXPECT_TRUE(shots[0].shows(23, 63, c.escLine));
        EXPECT_EQ(shots[0].text(21, 0, 5), c.selecting ? "Space" : "     ");
        EXPECT_EQ(shots[0].text(22, 63, 1), c.selecting ? "B" : " ");
        // The scroll help starts at column 3, so the first five columns read as three blanks and
        // "Ar".
        EXPECT_EQ(shots[0].text(23, 0, 5), c.flag ? "Alt-A" : "   Ar");
        EXPECT_EQ(selection.table.selectedCount, c.selecting ? 1u : 0u);
    }
}

// Row 23: the scroll help on every list, except where the search functions' Alt-A line
// takes the row from column 0.
TEST_F(FileListTest, EveryListHelpsWithScrollingOnRowTwentyThree) {
    const std::string scrollKeys = "Arrows, PgUp, PgDn", scrollText = ": Scroll through File List";
    struct Case {
        FileListKind kind;
        bool empty, altALine;
    };
    const Case cases[] = {
        {FileListKind::SearchSources, false, true},
        {FileListKind::SearchSources, true, false},
        {FileListKind::UtilitySources, false, false},
        {FileListKind::LocateFiles, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.kind) << (c.empty ? " empty" : ""));
        std::filesystem::remove_all(harness.driveC);
        std::filesystem::create_directories(harness.driveC);
        if (!c.empty) file("A.TXT");
        showList({KEY_ESC}, c.kind);
        ASSERT_EQ(shots.size(), 1u);
        const Shot& s = shots[0];
        if (c.altALine) {
            EXPECT_TRUE(s.shows(23, 0, "Alt-A", HOT));
            // Yes ends at column 52 and the Esc help starts at 63; these are the ten columns
            // between them.
            EXPECT_TRUE(s.blank(23, 53, 10)) << "nothing of the scroll help is left";
        } else {
            EXPECT_TRUE(s.blank(23, 0, 3));
            EXPECT_TRUE(s.shows(23, 3, scrollKeys, HOT));
            // The key names take 18 characters from column 3, so the text goes on at 21.
            EXPECT_TRUE(s.shows(23, 21, scrollText, INTERIOR));
        }
    }
    // Drive C still holds the A.TXT of the last case, so this list is not empty.
    inModule({KEY_ESC}, [&](Frame& f) { viewTargetDirectory(f, selection, "C:\\"); });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].shows(23, 3, scrollKeys, HOT)) << "the target directory's list";
    EXPECT_TRUE(shots[0].shows(23, 21, scrollText, INTERIOR));
}

TEST_F(FileListTest, BrowseShowsTheFileAsBrowseAndOffersTheExportItWrote) {
    file("A.TXT");
    file("B.TXT");
    struct Case {
        const char* what;
        KeyCode browseKey;
        uint32_t written;
        std::vector<KeyCode> answer;
        bool outputBrowsed;
    };
    // The number is what the viewer reports as written: 0 brings no question, anything more does.
    // Small b, capital B and Alt-B all browse, and Enter takes the default Y.
    const Case cases[] = {
        {"nothing exported", keyOf('b'), 0, {}, false},
        {"exported, Enter", keyOf('B'), 120, {KEY_ENTER}, true},
        {"exported, n", KEY_ALT_B, 120, {keyOf('n')}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> browsed;
        uint8_t modeWhileBrowsing = 0xEE;
        FileListBrowser browser;
        browser.browseFile = [&](Frame& f, const std::string& path) {
            browsed.push_back(path);
            // The mode has to be caught during the call, because the list puts the old one back
            // once the viewer returns.
            modeWhileBrowsing = f.state.output_mode;
            // Wiping the whole screen makes the list draw itself again; otherwise the checks on
            // the last shot could pass on leftovers.
            f.console.clearWindow(0, 0, 24, 79, ATTR_NORMAL); // the viewer's own screen
            return c.written;
        };
        browser.browseOutputFile = [&](Frame&) { browsed.push_back("output"); };
        frame().state.output_mode = MODE_SUMMARIZE;
        std::vector<KeyCode> keys = {KEY_DOWN, c.browseKey};
        keys.insert(keys.end(), c.answer.begin(), c.answer.end());
        keys.push_back(KEY_ESC);
        showList(keys, FileListKind::SearchSources, browser);

        std::vector<std::string> expected = {"C:\\B.TXT"};
        if (c.outputBrowsed) expected.push_back("output");
        EXPECT_EQ(browsed, expected);
        EXPECT_EQ(modeWhileBrowsing, MODE_BROWSE);
        EXPECT_EQ(frame().state.output_mode, MODE_SUMMARIZE) << "the previous mode comes back";
        if (c.written > 0) {
            // shots[2] is the screen after the browse key, so it holds the question if something
            // was written. The question is 27 characters long, which puts the answer at column 10
            // + 27 = 37.
            EXPECT_TRUE(shots[2].shows(12, 10, "Browse scratch file (Y/N)? ", INTERIOR));
            EXPECT_TRUE(shots[2].shows(12, 37, "Y", HOT)) << "the default";
        }
        EXPECT_TRUE(shots.back().shows(1, 26, "Select Source Files")) << "the list comes back";
        EXPECT_TRUE(shots.back().shows(5, 1, "B        TXT"));
        EXPECT_EQ(shots.back().cursor.row, 5);
    }
}

TEST_F(FileListTest, BrowseWithoutAViewerOnlyBeeps) {
    file("A.TXT");
    // showList passes an empty browser by default, so B has nothing to call and is refused.
    showList({keyOf('b'), KEY_ESC});
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(FileListTest, LinuxNamesAppearUnderTheirDosNames) {
    file("My Long Report.txt");
    file("notes.txt");
    file("a b.txt");
    file("ReadMe");
    showList({KEY_ESC});
    std::vector<std::string> lines;
    for (int row = 4; row < 8; ++row) lines.push_back(shots[0].text(row, 1, 12));
    // Blanks are dropped and the name gets a ~1 tail, even the short "a b", while notes and ReadMe
    // are just put in capitals. The order follows the Linux names by byte value, capitals before
    // small letters: My, ReadMe, a b, notes.
    EXPECT_EQ(lines, (std::vector<std::string>{"MYLONG~1 TXT", "README      ", "AB~1     TXT",
                                               "NOTES    TXT"}));
}

TEST_F(FileListTest, TargetDirectoryIsShownToLookAtOnly) {
    file("SOURCE.TXT");
    file("OUT/EMPTY.TXT", 0);
    file("OUT/PROG.EXE");
    file("OUT/ZED.CMP");
    // Prepares a source list with one selected file, as it would stand when the target is looked
    // at, so that the end of the test can show it untouched.
    inModule({}, [&](Frame& f) {
        scanDirectory(f, "C:\\*.*", {MODE_COPY, 0, FILTER_TEXT_ONLY}, selection.table, false);
    });
    setSelected(selection.table, 0, true);
    inModule({KEY_SPACE, keyOf('a'), keyOf('E'), KEY_CTRL_D, KEY_ENTER},
             [&](Frame& f) { EXPECT_TRUE(viewTargetDirectory(f, selection, "C:\\OUT\\")); });
    // The beeps are for Space, a and Ctrl-D. E sorts, and Enter confirms with nothing selected,
    // which makes the call return true.
    EXPECT_EQ(beeps(), 3u) << "nothing can be selected, and Ctrl-D has no dialog to go back to";
    const Shot& s = shots[0];
    EXPECT_TRUE(s.shows(1, 24, "Confirm Target Directory"));
    EXPECT_TRUE(s.shows(2, 0, "Path: C:\\OUT\\ "));
    EXPECT_TRUE(s.shows(0, 0, "File Spec: All Files "));
    EXPECT_TRUE(s.shows(23, 63, "Esc  : Cancel   "));
    EXPECT_TRUE(s.shows(4, 1, "EMPTY    TXT        0")) << "zero-length files too";
    EXPECT_TRUE(s.shows(5, 1, "PROG     EXE"));
    EXPECT_TRUE(s.shows(6, 1, "ZED      CMP"));
    EXPECT_TRUE(s.blank(21, 0, 27));
    // By extension CMP comes before EXE and TXT, so ZED moves from row 6 to row 4.
    EXPECT_TRUE(shots[3].shows(4, 1, "ZED      CMP")) << "sorting works";
    // The target list has its own table but shares the sort order, so the choice made here stays
    // in the selection.
    EXPECT_EQ(selection.sortOrder, SortOrder::ByExtension);
    ASSERT_EQ(selection.table.size(), 1u) << "the source files are left as they were";
    EXPECT_EQ(selection.table.entries[0].name(), "SOURCE.TXT");
    EXPECT_EQ(selection.table.selectedCount, 1u);
    expectRegionsGivenBack();
}

TEST(FileListTexts, EntryLineAndFileSpecCaption) {
    DirectoryEntry entry;
    const char name[] = "REPORT.DOC";
    // The name starts at byte 9, and std::end takes in the terminating zero, so the name ends
    // there.
    std::copy(std::begin(name), std::end(name), entry.bytes.begin() + 9);
    // The size is stored low byte first: 0x12D687 is 1234567. The date in bytes 3 and 4 follows
    // the same order.
    entry.bytes[5] = 0x87; // 1234567
    entry.bytes[6] = 0xD6;
    entry.bytes[7] = 0x12;
    const uint16_t date = dosDate(2005, 1, 9);
    entry.bytes[3] = static_cast<uint8_t>(date);
    entry.bytes[4] = static_cast<uint8_t>(date >> 8);
    EXPECT_EQ(entryLine(entry, true), "REPORT   DOC  1234567 01-09-05");
    // Without the date the line ends right after the size, with no trailing blank.
    EXPECT_EQ(entryLine(entry, false), "REPORT   DOC  1234567");

    struct Case {
        uint8_t mode, setting;
        bool search;
        const char* caption;
    };
    // Mode 0 names text files just for a search with that setting, otherwise all files. Mode 1
    // builds its caption from the extension, *. + DOC, and modes 2 and 3 show the given pattern
    // whatever the setting.
    const Case cases[] = {
        {0, FILTER_TEXT_ONLY, true, "Text Files Only"},
        {0, FILTER_TEXT_ONLY, false, "All Files"},
        {0, FILTER_ALL, true, "All Files"},
        {1, FILTER_SPECIFIED_EXTENSION, true, "*.DOC"},
        {3, FILTER_SPECIFIED_EXTENSION, true, "R*.TXT"},
        {2, FILTER_TEXT_ONLY, true, "R*.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(c.mode) << " setting " << int(c.setting));
        EXPECT_EQ(fileSpecCaption(c.mode, "R*.TXT", "DOC", c.setting, c.search), c.caption);
    }
}

} // namespace
} // namespace retka::module
