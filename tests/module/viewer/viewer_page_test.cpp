// The viewer's page: how bytes show in each control mode, long lines wrapped at 80 cells,
// paging against a model of the rows through hundreds of blocks (the scratch file's table
// included), the ends of the file and the help drawn with the page.
#include "tests/module/viewer/viewer_fixture.h"

#include "module/search/formats/program_codes.h"

namespace retka::module {
namespace {

TEST_F(ViewerTest, ABytesGlyphFollowsTheControlMode) {
    struct Case {
        const char* what;
        std::string bytes;
        uint8_t controlMode; // 1: plain text, read without a profile
        uint8_t programCode;
        std::vector<std::string> rows;
    };
    // The literals are split where the next letter is a hex digit, since "\x01C" would be read as
    // a single escape. The zero byte is added as a string of its own because a literal would end
    // there when converted.
    const std::string codes = "A\tB\x01"
                              "C\x0C"
                              "D" +
                              std::string(1, '\0') +
                              "E\xFF"
                              "F\x80G\x1F"
                              "H\r\nI";
    // In the hidden row 01h, 80h and 1Fh vanish without leaving a cell, so B and C become
    // neighbours, while 00h and FFh still take a blank each. In the converted row 8Dh and the LF
    // after it end one line, and the 0Bh takes a cell at its end.
    const Case cases[] = {
        {"shown: every byte its PC character, FF a small square, 00h and FFh blanks",
         codes,
         CONTROL_SHOWN,
         0,
         {"A\tB\x01"
          "C\xFE"
          "D E F\x80G\x1FH",
          "I"}},
        {"hidden: a TAB one blank, other control codes and 80h-FEh not shown",
         codes,
         CONTROL_HIDDEN,
         0,
         {"A BC\xFE"
          "D E FGH",
          "I"}},
        {"converted (WordStar): the sequences' 00h skipped, the soft return 0Bh shown",
         "ab\x1B"
         "C\x1B"
         "d\x8D\nsecond",
         CONTROL_SHOWN,
         PROGRAM_WORDSTAR,
         {"abCd\x0B", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        CurrentProfile profile;
        profile.displayControl = c.controlMode;
        profile.programCode = c.programCode;
        // The first case passes no profile at all, so it covers the viewer's own default; the
        // others hand over the profile filled in above.
        const bool plain = c.controlMode == CONTROL_SHOWN && c.programCode == 0;
        browse(c.bytes, {KEY_ESC}, plain ? nullptr : &profile);
        ASSERT_EQ(snapshots.size(), 1u);
        const std::vector<std::string> page = snapshots[0].page();
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(page[r], padded(c.rows[r])) << "row " << r;
        // The rest of the page has to be blank, so a byte that wrongly started another row would
        // be noticed.
        for (size_t r = c.rows.size(); r < page.size(); ++r)
            EXPECT_EQ(page[r], padded("")) << "row " << r;
    }
}

TEST_F(ViewerTest, ALongLineWrapsAtEightyCellsWithoutLookingForWords) {
    std::string line;
    // A blank at every seventh place makes words that straddle the edge: cells 77 to 82 are one
    // word, and a wrap at words would break at cell 76 instead of 80.
    for (int i = 0; i < 200; ++i)
        line.push_back(i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26));
    const std::string exact(80, 'x');
    browse(line + "\r\n" + exact + "\r\nnext\r\n", {KEY_ESC});
    ASSERT_EQ(snapshots.size(), 1u);
    const std::vector<std::string> page = snapshots[0].page();
    EXPECT_EQ(page[0], line.substr(0, 80));
    EXPECT_EQ(page[1], line.substr(80, 80));
    // The 200 cells split into 80, 80 and 40. Cell 160 is a blank and must stay as the first cell
    // of the third row.
    EXPECT_EQ(page[2], padded(line.substr(160)));
    EXPECT_EQ(page[3], exact) << "a line of exactly 80 cells takes one row";
    EXPECT_EQ(page[4], padded("next"));
    EXPECT_EQ(page[5], padded(""));
}

// Where a key puts the top row of a file of n rows: the page never moves past the one that
// ends with the last row, PgDn shows that page when the end comes first, PgUp and Up stop at
// the top.
size_t topAfter(size_t top, KeyCode key, size_t n) {
    // The index of the first row of the last page: 60 rows give 43. Up to 17 rows fit on one page,
    // and the test also keeps the unsigned subtraction from wrapping.
    const size_t lastTop = n > 17 ? n - 17 : 0;
    switch (key) {
    case KEY_UP:
    case KEY_LEFT: return top > 0 ? top - 1 : 0;
    case KEY_DOWN:
    case KEY_RIGHT: return top + 1 <= lastTop ? top + 1 : top;
    // Less than a page from the top the step is cut short, so top 5 goes to 0 and not below it.
    case KEY_PGUP: return top > 17 ? top - 17 : 0;
    // With 60 rows, PgDn from 34 would reach 51, past the last page, so it gives 43. Repeating it
    // there changes nothing.
    case KEY_PGDN: return top + 17 <= lastTop ? top + 17 : lastTop;
    case KEY_HOME: return 0;
    case KEY_END: return lastTop;
    }
    return top;
}

// Used for the failure message alone; it names the same keys that topAfter() handles.
const char* keyName(KeyCode key) {
    switch (key) {
    case KEY_UP: return "Up";
    case KEY_LEFT: return "Left";
    case KEY_DOWN: return "Down";
    case KEY_RIGHT: return "Right";
    case KEY_PGUP: return "PgUp";
    case KEY_PGDN: return "PgDn";
    case KEY_HOME: return "Home";
    case KEY_END: return "End";
    }
    return "?";
}

// Plays a list of keys and follows the top row beside the viewer with topAfter(), so every page is
// compared with rows cut from the plain text by displayRows(), without the viewer's blocks.
class PagingTest : public ViewerTest {
protected:
    explicit PagingTest(uint16_t paragraphs = 4) : ViewerTest(paragraphs) {}

    // Browses the text with the keys and compares every page with the rows of the model.
    void expectPagesOfTheModel(const std::string& text, const std::vector<KeyCode>& keys) {
        const std::vector<std::string> rows = displayRows(text);
        for (KeyCode key : keys) harness.keys({key});
        browse(text, {KEY_ESC});
        // Screen 0 is the page before the first key and screen k + 1 the page after key k; the
        // last is kept before the Esc that browse() adds.
        ASSERT_EQ(snapshots.size(), keys.size() + 1);
        size_t top = 0;
        ASSERT_EQ(snapshots[0].page(), pageAt(rows, 0)) << "the first page";
        for (size_t k = 0; k < keys.size(); ++k) {
            top = topAfter(top, keys[k], rows.size());
            // A fatal check, because after one wrong page the model and the viewer would differ at
            // later keys too. It leaves this helper, not the test that called it.
            ASSERT_EQ(snapshots[k + 1].page(), pageAt(rows, top))
                << "after key " << k << " (" << keyName(keys[k]) << "), top row " << top << " of "
                << rows.size();
        }
    }
};

std::vector<KeyCode> repeated(KeyCode key, size_t times) {
    return std::vector<KeyCode>(times, key);
}

// Lets a test mix keys written out with runs from repeated() in one list.
std::vector<KeyCode> joined(std::initializer_list<std::vector<KeyCode>> parts) {
    std::vector<KeyCode> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// Lines of every kind: long ones over several rows, empty ones, runs of line ends of each
// form, so that line starts found backwards meet every case across block ends.
std::string mixedText() {
    std::string text;
    // By the rule in displayRows() "\n\r" is one line end, "\r\n\r\n" and "\r\r\n" add one empty
    // line, and "\n\n\n" adds two.
    const char* ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n", "\r\r\n", "\n\n\n"};
    for (int i = 0; i < 140; ++i) {
        std::string line = "row" + std::to_string(i) + ":";
        const int length = (i * 37) % 230;
        while (static_cast<int>(line.size()) < length) {
            // The letter depends on the line and on the place in it, so neighbouring rows differ
            // and a page off by one row cannot pass.
            line.push_back(static_cast<char>('a' + (i + line.size()) % 26));
        }
        text += line + ends[i % 7];
    }
    // The last line has no line end, so End must also cope with a file that stops in mid-line.
    return text + "the end";
}

TEST_F(PagingTest, PagingFollowsTheRowsOfTheFileInBothDirections) {
    const std::string text = mixedText();
    // Both checks guard the test's purpose: with a shorter text the keys would soon stick at an
    // end and few block borders would be crossed.
    ASSERT_GT(displayRows(text).size(), 200u);
    ASSERT_GT(text.size() / 63, 100u) << "many blocks of 63 bytes";
    // PgDn and Down right after End, and Up right after Home, must leave the page alone. The runs
    // of PgUp and Up at the end walk backwards, by pages and then by single rows.
    expectPagesOfTheModel(
        text, joined({{KEY_PGDN, KEY_PGDN, KEY_DOWN, KEY_RIGHT, KEY_END, KEY_PGUP, KEY_UP, KEY_LEFT,
                       KEY_PGUP, KEY_DOWN, KEY_END, KEY_PGDN, KEY_DOWN, KEY_HOME, KEY_UP},
                      {KEY_END},
                      repeated(KEY_PGUP, 20),
                      {KEY_END},
                      repeated(KEY_UP, 40)}));
}

// Files above 250 blocks keep the per-block table in the scratch file; paging backwards
// from the end reads blocks that left the buffers long ago.
class LargeFilePagingTest : public PagingTest {
protected:
    LargeFilePagingTest() : PagingTest(1) {} // blocks of 15 bytes
};

TEST_F(LargeFilePagingTest, BackwardsFromTheEndOfAFileThatNeedsTheScratchFile) {
    std::string text;
    // At least 6000 bytes, so 400 blocks of 15, well above the limit. Every fifth entry is over 80
    // cells long and takes two rows.
    for (int i = 0; text.size() < 15 * 400; ++i) {
        text += "entry " + std::to_string(i) + (i % 5 == 0 ? std::string(95, '=') : "") + "\r\n";
    }
    bool scratchSeen = false;
    // This replaces the fixture's hook, so it has to keep the screens itself. The scratch file is
    // looked for at each key because it is there during the browsing and not to be counted on
    // afterwards.
    harness.scripted.beforeEachKey = [&] {
        snapshots.push_back(snapshot());
        uint8_t attribute = 0;
        scratchSeen = scratchSeen || harness.machine.dos.getAttributes(
                                         "C:\\RETKA##.%%%", attribute) == platform::DOS_OK;
    };
    expectPagesOfTheModel(
        text,
        joined({{KEY_END}, repeated(KEY_PGUP, 3), repeated(KEY_UP, 5), repeated(KEY_PGUP, 30)}));
    EXPECT_TRUE(scratchSeen) << "more than 250 blocks";
}

TEST_F(LargeFilePagingTest, ALineOfThousandsOfCellsOverHundredsOfBlocks) {
    std::string longLine;
    // 6000 cells make 75 rows over 400 blocks without a line end to stop at. The 23-letter cycle
    // does not divide 80, so adjacent rows look different.
    for (int i = 0; i < 6000; ++i) longLine.push_back(static_cast<char>('a' + i % 23));
    const std::string text = numberedLines(20) + longLine + "\r\n" + numberedLines(10) + longLine;
    // The text has 20 + 75 + 10 + 75 = 180 rows, so End shows row 163 first. Three Up give 160,
    // and ten of the twelve PgUp reach the top; after Home, nine PgDn and three Down stop at 156,
    // inside the second long line.
    expectPagesOfTheModel(text, joined({{KEY_END},
                                        repeated(KEY_UP, 3),
                                        repeated(KEY_PGUP, 12),
                                        {KEY_HOME},
                                        repeated(KEY_PGDN, 9),
                                        repeated(KEY_DOWN, 3)}));
}

TEST_F(ViewerTest, EndOnAShortFileShowsTheWholeFileFromItsFirstLine) {
    const std::string text = numberedLines(5);
    browse(text, {KEY_END, KEY_PGDN, KEY_ESC});
    ASSERT_EQ(snapshots.size(), 3u);
    // Five rows fit on one page, so neither End nor PgDn may push the first line off the screen.
    for (const Snapshot& shot : snapshots) EXPECT_EQ(shot.page(), pageAt(displayRows(text), 0));
}

TEST_F(ViewerTest, PgUpAndUpAtTheTopChangeNothing) {
    const std::string text = numberedLines(40);
    browse(text, {KEY_PGUP, KEY_UP, KEY_LEFT, KEY_ESC});
    ASSERT_EQ(snapshots.size(), 4u);
    for (size_t k = 1; k < snapshots.size(); ++k) {
        // Whole screens are compared, the help rows included, so a key that has nowhere to go must
        // not disturb them either.
        EXPECT_EQ(snapshots[k].rows, snapshots[0].rows) << "after key " << k;
    }
    EXPECT_EQ(snapshots[0].page(), pageAt(displayRows(text), 0));
}

TEST_F(ViewerTest, TheHelpStandsAroundThePageAndUnknownKeysBeep) {
    const auto beeps = [&] { return harness.machine.speaker.tones().size(); };
    size_t before = 0;
    // Replaces the fixture's hook in order to note the number of tones at the first key; sounds
    // made before the viewer waits for input are then left out of the count.
    harness.scripted.beforeEachKey = [&] {
        snapshots.push_back(snapshot());
        if (snapshots.size() == 1) before = beeps();
    };
    const ViewingEnd end = browse(numberedLines(3), {keyOf('q'), KEY_ENTER, KEY_ESC});
    EXPECT_EQ(end, ViewingEnd::Stop);
    ASSERT_EQ(snapshots.size(), 3u);
    // Taken before Esc, after both refused keys, so it also shows that a refusal leaves the help
    // in place.
    const Snapshot& shot = snapshots[2];
    // CDh is the double horizontal line of the PC character set; it fills the row up to the "PgDn"
    // label at column 75.
    EXPECT_EQ(shot.rows[21].substr(0, 75), std::string(75, '\xCD'));
    EXPECT_EQ(shot.rows[21].substr(75, 4), "PgDn");
    EXPECT_EQ(shot.rows[3].substr(75, 4), "PgUp");
    EXPECT_EQ(shot.rows[22].substr(0, 21), "Arrows: Scroll Screen");
    EXPECT_EQ(shot.rows[22].substr(32, 13), "L: Go to Line");
    EXPECT_EQ(shot.rows[23].substr(0, 28), "Home/End: Top/Bottom of File");
    EXPECT_EQ(shot.rows[24].substr(0, 18), "M: File Management");
    EXPECT_EQ(shot.attributes[22][0], testing::HARNESS_INTERIOR ^ 0x08) << "the key part";
    // Column 8 is the S of "Scroll", past the key part "Arrows".
    EXPECT_EQ(shot.attributes[22][8], testing::HARNESS_INTERIOR);
    EXPECT_EQ(beeps() - before, 2u) << "q and Enter are refused";
}

TEST_F(ViewerTest, FDAndEscLeaveBrowseEachTheirWay) {
    struct Case {
        KeyCode key;
        ViewingEnd end;
    };
    // Letters in either case, Alt keys and F10 must agree on the ending, since the ending is how
    // the caller learns whether to go on with the next file, leave the directory or stop.
    const Case cases[] = {
        {keyOf('F'), ViewingEnd::NextFile},
        {keyOf('f'), ViewingEnd::NextFile},
        {0x2100, ViewingEnd::NextFile},
        {0x4400, ViewingEnd::NextFile}, // Alt-F, F10
        {keyOf('d'), ViewingEnd::SkipDirectory},
        {0x2000, ViewingEnd::SkipDirectory}, // Alt-D
        {KEY_ESC, ViewingEnd::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << c.key);
        // The key under test is the last one in the script, so it has to leave the viewer by
        // itself.
        EXPECT_EQ(browse(numberedLines(3), {c.key}), c.end);
    }
}

} // namespace
} // namespace retka::module
