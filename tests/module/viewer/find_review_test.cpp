// The find review of the View function: the page placed around each find with its first
// character marked, the counters, the keys that go on (Enter, F, D, Esc, M), NEARBY's two
// showings, and what the search shows of finds it does not show.
#include "tests/module/viewer/viewer_fixture.h"

#include "module/search/formats/program_codes.h"
#include "module/viewer/progress_screen.h"

namespace retka::module {
namespace {

using Cell = std::pair<int, int>;

// Thirty numbered lines, line `at` replaced.
std::string linesWith(int at, const std::string& line, int count = 30) {
    std::string text;
    // Lines count from 1 and each ends in CR LF; an index outside 1 to count replaces nothing.
    for (int i = 1; i <= count; ++i)
        text += (i == at ? line : "line " + std::to_string(i)) + "\r\n";
    return text;
}

// The text area is rows 4 to 20, so a find on the third row stands on row 6. Each case has one
// find and one Esc: the snapshot before that key shows the find, the live screen afterwards what
// is left behind.
TEST_F(ViewerTest, TheFindsRowIsThirdAndItsFirstCharacterIsMarked) {
    struct Case {
        const char* what;
        std::string text;
        uint8_t controlMode;
        std::string topRow; // row 4
        Cell mark;
        uint32_t line;
    };
    // The target is at offset 171, which at 80 columns is column 11 of the line's third row; the
    // two rows above the find then belong to the same line.
    const std::string longLine = std::string(170, 'x') + " target";
    const Case cases[] = {
        {"two rows of context above",
         linesWith(12, "    xx target here"),
         CONTROL_SHOWN,
         "line 10",
         {6, 7},
         12},
        {"bytes not shown do not count in control mode 0",
         linesWith(12, "ab\x01\x02"
                       "cd\x81 target"),
         CONTROL_HIDDEN,
         "line 10",
         {6, 5},
         12},
        {"in the third row of a long line",
         linesWith(12, longLine),
         CONTROL_SHOWN,
         std::string(80, 'x'),
         {6, 11},
         12},
        {"on the first line: the page starts at the file's first row",
         linesWith(1, "target"),
         CONTROL_SHOWN,
         "target",
         {4, 0},
         1},
        {"on the second line", linesWith(2, " target"), CONTROL_SHOWN, "line 1", {5, 1}, 2},
        {"seven rows follow: still third",
         linesWith(23, "target"),
         CONTROL_SHOWN,
         "line 21",
         {6, 0},
         23},
        {"six rows follow: the last page",
         linesWith(24, "target"),
         CONTROL_SHOWN,
         "line 14",
         {14, 0},
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        CurrentProfile profile;
        profile.displayControl = c.controlMode;
        const ReviewResult result = review(c.text, requestFor("target"), {KEY_ESC}, {},
                                           c.controlMode == CONTROL_SHOWN ? nullptr : &profile);
        EXPECT_EQ(result.end, ViewingEnd::Stop);
        ASSERT_EQ(snapshots.size(), 1u);
        const Snapshot& shot = snapshots[0];
        EXPECT_EQ(shot.rows[4], padded(c.topRow));
        EXPECT_EQ(markedCells(shot), std::vector<Cell>{c.mark});
        EXPECT_EQ(shot.rows[c.mark.first].substr(c.mark.second, 6), "target");
        EXPECT_EQ(shot.rows[0].substr(54, 11), "Hit :     1");
        EXPECT_EQ(shot.rows[1].substr(54, 11),
                  "Line:" + std::string(6 - std::to_string(c.line).size(), ' ') +
                      std::to_string(c.line));
        EXPECT_EQ(harness.attribute(c.mark.first, c.mark.second), testing::HARNESS_INTERIOR)
            << "the mark goes when the find is left";
    }
}

TEST_F(ViewerTest, TheMarkFollowsTheFindWhileThePageScrolls) {
    const ReviewResult result = review(linesWith(12, "a target"), requestFor("target"),
                                       {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_PGDN, KEY_HOME, KEY_ESC});
    EXPECT_EQ(result.end, ViewingEnd::Stop);
    ASSERT_EQ(snapshots.size(), 6u);
    const std::vector<std::vector<Cell>> marks = {{{6, 2}}, {{5, 2}}, {{4, 2}}, {}, {}, {{15, 2}}};
    for (size_t k = 0; k < marks.size(); ++k)
        EXPECT_EQ(markedCells(snapshots[k]), marks[k]) << "before key " << k;
}

TEST_F(ViewerTest, TheFindHelpOnRowsTwentyOneToTwentyFour) {
    review(linesWith(5, "target"), requestFor("target"), {KEY_ESC});
    ASSERT_EQ(snapshots.size(), 1u);
    const Snapshot& shot = snapshots[0];
    EXPECT_EQ(shot.rows[22].substr(60, 16), "Enter: Next Find");
    EXPECT_EQ(shot.rows[23].substr(60, 16), "F    : Next File");
    EXPECT_EQ(shot.rows[24].substr(60, 19), "Esc  : Stop/Summary");
    EXPECT_EQ(shot.rows[22].substr(0, 21), "Arrows: Scroll Screen");
    EXPECT_EQ(shot.rows[23].substr(32, 19), std::string(19, ' ')) << "no pause without permission";
    // Bit 3 of a text attribute is the foreground's brightness, so the key's name differs from the
    // interior in that bit alone.
    EXPECT_EQ(shot.attributes[22][60], testing::HARNESS_INTERIOR ^ 0x08);
}

TEST_F(ViewerTest, EnterOnTheLastFindGoesOnToTheNextFileWithoutAskingAgain) {
    std::string text = linesWith(3, "one target");
    text += "a target at line 31\r\n";
    const ReviewResult result = review(text, requestFor("target"), {KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(result.end, ViewingEnd::EndOfFile);
    EXPECT_EQ(result.hitCount, 2u);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].rows[0].substr(54, 11), "Hit :     1");
    EXPECT_EQ(snapshots[1].rows[0].substr(54, 11), "Hit :     2");
    EXPECT_EQ(snapshots[1].rows[1].substr(54, 11), "Line:    31");
    // The search went on: its progress screen, the counters' area cleared.
    EXPECT_EQ(harness.row(0, 54, 11), std::string(11, ' '));
    // Read from the live screen, because no key is awaited after the last find and so no snapshot
    // holds these rows.
    EXPECT_EQ(harness.row(22, 60, 16), "D    : Skip Dir.");
    EXPECT_EQ(harness.row(23, 60, 16), "F    : Next File");
    EXPECT_EQ(harness.row(24, 60, 19), "Esc  : Stop/Summary");
    EXPECT_EQ(harness.row(8), padded("")) << "the text area is cleared while the search runs";
}

TEST_F(ViewerTest, EachKeyThatLeavesAFindSaysHowTheFileEnds) {
    struct Case {
        KeyCode key;
        ViewingEnd end;
    };
    const Case cases[] = {
        {keyOf('f'), ViewingEnd::NextFile},
        {0x4400, ViewingEnd::NextFile}, // F10
        {keyOf('D'), ViewingEnd::SkipDirectory},
        {0x2000, ViewingEnd::SkipDirectory}, // Alt-D
        {KEY_ESC, ViewingEnd::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << c.key);
        const ReviewResult result =
            review(linesWith(3, "target") + "target\r\n", requestFor("target"), {c.key});
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.hitCount, 1u);
    }
}

// P and F5 (0x3F00) must leave the review waiting at the same find, so the third snapshot equals
// the first. Tones are counted beforehand to leave out what sounded earlier.
TEST_F(ViewerTest, PDoesNothingWhenTheResidentProgramDoesNotAllowPausing) {
    const size_t tones = harness.machine.speaker.tones().size();
    const ReviewResult result =
        review(linesWith(3, "target"), requestFor("target"), {keyOf('P'), 0x3F00, KEY_ESC});
    EXPECT_EQ(result.end, ViewingEnd::Stop);
    EXPECT_FALSE(frame().functionSuspended());
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[2].rows, snapshots[0].rows);
    EXPECT_EQ(harness.machine.speaker.tones().size(), tones) << "not even a beep";
}

TEST_F(ViewerTest, ANearbyFindIsShownAtItsFirstHitThenAtItsPartner) {
    SearchEntry entry;
    entry.setField(0, "alpha");
    entry.setField(4, "omega");
    entry.logicOperator = LogicOperator::Nearby;
    entry.proximity.lineCount = 2;
    SearchRequest request = compileSearchRequest(entry);
    request.nearbyActive = true;
    const std::string text = linesWith(9, "the alpha", 9) + "  omega\r\n" + numberedLines(20);
    const ReviewResult paired = review(text, request, {KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(paired.end, ViewingEnd::EndOfFile);
    EXPECT_EQ(paired.hitCount, 1u);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(markedCells(snapshots[0]), (std::vector<Cell>{{6, 4}}));
    EXPECT_EQ(snapshots[0].rows[1].substr(54, 11), "Line:     9");
    EXPECT_EQ(markedCells(snapshots[1]), (std::vector<Cell>{{6, 2}}))
        << "the partner, third on its page";
    EXPECT_EQ(snapshots[1].rows[5], padded("the alpha"));
    EXPECT_EQ(snapshots[1].rows[0].substr(54, 11), "Hit :     1") << "the same find";
    EXPECT_EQ(snapshots[1].rows[1].substr(54, 11), "Line:    10");
}

// The keys in turn: m opens the box, Esc closes it without ending the review, F4 (0x3E00) opens it
// again, c chooses the copy, and the last Esc stops. Snapshot 1 is thus the open box, 2 the find
// after cancelling, 4 the find after the utility.
TEST_F(ViewerTest, MOpensTheFileManagementBoxAndTheFindIsShownAgainAfterTheUtility) {
    std::vector<uint8_t> chosen;
    ViewingHooks hooks;
    hooks.fileManagement = [&](Frame& f, uint8_t utility) {
        chosen.push_back(utility);
        f.console.clearWindow(0, 0, 24, 79, 0x07); // the utility's own screens
    };
    hooks.drawRunScreen = [](Frame& f) { f.console.showRecord({0, 0, "RUN SCREEN"}); };
    const ReviewResult result = review(linesWith(12, "target"), requestFor("target"),
                                       {keyOf('m'), KEY_ESC, 0x3E00, keyOf('c'), KEY_ESC}, hooks);
    EXPECT_EQ(result.end, ViewingEnd::Stop);
    EXPECT_EQ(chosen, std::vector<uint8_t>{MODE_COPY}) << "Esc in the box chose nothing";
    ASSERT_EQ(snapshots.size(), 5u);
    EXPECT_EQ(snapshots[1].rows[5].substr(28, 19), "FILE MGT. UTILITIES");
    EXPECT_EQ(snapshots[2].rows, snapshots[0].rows) << "the box goes away again";
    // The hook wiped all 25 rows, so everything checked here has been drawn anew, the run screen
    // through its own hook.
    const Snapshot& again = snapshots[4];
    EXPECT_EQ(again.rows[0].substr(0, 10), "RUN SCREEN");
    EXPECT_EQ(again.rows[0].substr(54, 11), "Hit :     1");
    EXPECT_EQ(again.rows[4], padded("line 10"));
    EXPECT_EQ(markedCells(again), (std::vector<Cell>{{6, 0}}));
    EXPECT_EQ(again.rows[22].substr(60, 16), "Enter: Next Find");
}

// The find is made up and handed straight to noteUnshownFind, with no search behind it. The
// shortest heard tone filters by length: at 0 both click and beep are heard, at BELL only the full
// beep, at SILENCE neither. The counters change in every case.
TEST_F(ViewerTest, AFindThatIsNotShownUpdatesTheCountersAndClicksOrBeepsWhereItIsHeard) {
    constexpr uint32_t BELL = 0x101; // a terminal's bell: no click is heard
    constexpr uint32_t SILENCE = platform::Audience::SILENCE;
    struct Case {
        uint8_t mode;
        bool beepAllowed;
        uint32_t shortestHeard;
        std::vector<uint32_t> tones;
    };
    // The last case must stay the silent one with beeps allowed: both settings outlast the loop,
    // and the beep after it relies on them to show that silence outweighs the permission.
    const Case cases[] = {
        {MODE_SUMMARIZE, false, 0, {CLICK_PASSES}}, {MODE_EXPORT, true, 0, {FULL_BEEP_PASSES}},
        {MODE_SUMMARIZE, false, BELL, {}},          {MODE_EXPORT, true, BELL, {FULL_BEEP_PASSES}},
        {MODE_SUMMARIZE, false, SILENCE, {}},       {MODE_EXPORT, true, SILENCE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(c.mode) << ", shortest heard " << c.shortestHeard);
        Console& console = frame().console;
        console.beepAllowed = c.beepAllowed;
        harness.machine.audience.shortestHeardTone = c.shortestHeard;
        harness.machine.speaker.clearTones();
        // Wipes the previous case's counters, which would otherwise satisfy the row checks below.
        console.clearWindow(0, 0, 1, 79, 0x07);
        Find find;
        find.hitCount = 12;
        find.first.position.line = 3456;
        noteUnshownFind(console, c.mode, find);
        // In these modes the counters fill the last eleven columns, 69 to 79; the viewer's own
        // start at 54.
        EXPECT_EQ(harness.row(0, 69, 11), "Hit :    12");
        EXPECT_EQ(harness.row(1, 69, 11), "Line:  3456");
        std::vector<uint32_t> tones;
        for (const platform::Tone& tone : harness.machine.speaker.tones()) {
            tones.push_back(tone.passes);
            EXPECT_EQ(tone.divisor, BEEP_DIVISOR);
        }
        EXPECT_EQ(tones, c.tones);
    }
    harness.machine.speaker.clearTones();
    frame().console.beep();
    EXPECT_TRUE(harness.machine.speaker.tones().empty()) << "not even an error's beep in silence";
    EXPECT_EQ(counterColumnsFor(MODE_VIEW).label, 54);
}

} // namespace
} // namespace retka::module
