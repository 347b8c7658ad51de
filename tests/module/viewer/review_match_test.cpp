// Write and Print with each match viewed: the find on screen with its own help and the
// counters of the other functions, each key (skip writes nothing, E writes the record, F
// resumes the function so that this find and the next ones are written unseen, with the
// find's tone, D and Esc leave), and a NEARBY find exported with its partner.
#include "tests/module/viewer/export_viewer_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;
using Cell = std::pair<int, int>;

constexpr uint8_t INTERIOR = testing::HARNESS_INTERIOR;
// Flips the intensity bit of the text attribute, which sets the key part of a help text apart from
// the rest.
constexpr uint8_t HOT = INTERIOR ^ 0x08;

std::string linesWith(std::initializer_list<std::pair<int, const char*>> replaced, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        std::string line = "line " + std::to_string(i);
        for (const auto& [at, with] : replaced) {
            if (at == i) line = with;
        }
        text += line + "\r\n";
    }
    return text;
}
// Finds on lines 5 and 20.
const std::string TEXT = linesWith({{5, "one target"}, {20, "two target"}}, 30);

// One line of text above and below each find.
const std::string RECORD_5 = "FILE: C:\\FINDS.TXT\r\n"
                             "LINE:      5\r\n"
                             "line 4\r\none target\r\nline 6\r\n"
                             "|-------------------\r\n";
// The number is right-aligned in seven columns after "LINE:", so 20 has one blank fewer in front
// than 5.
const std::string RECORD_20 = "FILE: C:\\FINDS.TXT\r\n"
                              "LINE:     20\r\n"
                              "line 19\r\ntwo target\r\nline 21\r\n"
                              "|-------------------\r\n";

// Each run first answers the prompts for the disk file and then plays the keys meant for the
// finds. The screens kept for the prompts come first in the list, so the tests look from
// TARGET_KEYS onwards.
class ReviewMatchTest : public ExportViewerTest {
protected:
    // One line of context on each side, which is what RECORD_5 and RECORD_20 are written for;
    // changing the range means changing both.
    ReviewMatchTest() { options.range = {ContextKind::Lines, 1, '|'}; }

    // The run's disk file OUT.QVD, then the keys at the finds.
    uint16_t writeAll(const std::string& text, const SearchRequest& request,
                      const std::vector<KeyCode>& keys) {
        return reviewExporting(text, request,
                               keysOf({{KEY_ENTER}, typed("out"), {KEY_ENTER}, keys}), true);
    }
    // Enter, the three letters of "out" and Enter again. It must follow the keys queued in
    // writeAll(), because it is also the index of the first find's screen.
    static constexpr size_t TARGET_KEYS = 5;
};

TEST_F(ReviewMatchTest, TheFindIsShownWithTheKeysOfTheExport) {
    writeAll(TEXT, requestFor("target"), {KEY_ESC});
    ASSERT_EQ(snapshots.size(), TARGET_KEYS + 1);
    const Snapshot& shot = snapshots[TARGET_KEYS];
    // keyLength is the number of leading cells that belong to the key; the cell after them is the
    // colon, already in the normal attribute. For "Esc  : Stop/Summary" that is 5, the two blanks
    // included.
    struct Help {
        int row, column;
        std::string text;
        size_t keyLength;
    };
    const Help help[] = {
        {22, 0, "Arrows: Scroll Screen", 6}, {22, 32, "L: Go to Line", 1},
        {23, 0, "Enter: Skip Find", 5},      {24, 0, "E: Export Find", 1},
        {23, 62, "F  : Resume Fcn", 3},      {24, 60, "Esc  : Stop/Summary", 5},
    };
    for (const Help& h : help) {
        SCOPED_TRACE(h.text);
        EXPECT_EQ(shot.rows[h.row].substr(h.column, h.text.size()), h.text);
        EXPECT_EQ(shot.attributes[h.row][h.column], HOT);
        EXPECT_EQ(shot.attributes[h.row][h.column + h.keyLength], INTERIOR);
    }
    // Blank from the end of "E: Export Find" up to column 60, where the Esc help begins.
    EXPECT_EQ(shot.rows[24].substr(20, 40), std::string(40, ' ')) << "no marking, no utilities";
    EXPECT_EQ(shot.rows[23].substr(30, 30), std::string(30, ' ')) << "no pause, no redefining";
    EXPECT_EQ(shot.rows[22].substr(50, 30), std::string(30, ' ')) << "no next find";
    EXPECT_EQ(shot.rows[0].substr(69, 11), "Hit :     1");
    EXPECT_EQ(shot.rows[1].substr(69, 11), "Line:     5");
    // View draws its counters at column 54 and the export at 69, so the old place must be empty.
    EXPECT_EQ(shot.rows[0].substr(54, 11), std::string(11, ' ')) << "not at View's columns";
    EXPECT_EQ(shot.rows[4], padded("line 3"));
    EXPECT_EQ(markedCells(shot), (std::vector<Cell>{{6, 4}}));
    EXPECT_EQ(result.end, ViewingEnd::Stop);
}

TEST_F(ReviewMatchTest, EachKeyAtTheFirstFind) {
    struct Case {
        std::vector<KeyCode> keys; // at the first find, and at the second when it is shown
        std::string written;
        ViewingEnd end;
        size_t findsShown;
    };
    const Case cases[] = {
        {{KEY_ENTER, KEY_ENTER}, "", ViewingEnd::EndOfFile, 2},
        {{keyOf('x'), keyOf('X')}, "", ViewingEnd::EndOfFile, 2},
        {{KEY_ALT_X, KEY_F9}, "", ViewingEnd::EndOfFile, 2},
        {{keyOf('e'), KEY_ENTER}, RECORD_5, ViewingEnd::EndOfFile, 2},
        {{keyOf('E'), KEY_ALT_E}, RECORD_5 + RECORD_20, ViewingEnd::EndOfFile, 2},
        {{KEY_F8, keyOf('x')}, RECORD_5, ViewingEnd::EndOfFile, 2},
        {{keyOf('f')}, RECORD_5 + RECORD_20, ViewingEnd::EndOfFile, 1},
        {{KEY_ENTER, 0x4400 /* F10 */}, RECORD_20, ViewingEnd::EndOfFile, 2},
        {{keyOf('d')}, "", ViewingEnd::SkipDirectory, 1},
        {{keyOf('e'), 0x2000 /* Alt-D */}, RECORD_5, ViewingEnd::SkipDirectory, 2},
        {{KEY_ESC}, "", ViewingEnd::Stop, 1},
        {{keyOf('e'), KEY_ESC}, RECORD_5, ViewingEnd::Stop, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first key " << std::hex << c.keys[0]);
        snapshots.clear();
        writeAll(TEXT, requestFor("target"), c.keys);
        EXPECT_TRUE(finished);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(read("OUT.QVD"), c.written);
        // Exactly one screen per key: a run that asked for more keys or ended before using them up
        // would change the count.
        EXPECT_EQ(snapshots.size(), TARGET_KEYS + c.keys.size());
        size_t shown = 0;
        for (size_t k = TARGET_KEYS; k < snapshots.size(); ++k) {
            // The comparison adds 1 for each screen that carries this help text, which tells finds
            // from other screens; for F the count stays at 1 although two finds are written.
            shown += snapshots[k].rows[23].substr(62, 15) == "F  : Resume Fcn";
        }
        EXPECT_EQ(shown, c.findsShown);
        // Removed so that each case starts without the records of the one before; removing a file
        // that does not exist is no error here.
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

TEST_F(ReviewMatchTest, AfterResumingTheFindsThatAreNotShownSoundTheBeepOrAClick) {
    struct Case {
        bool soundOn;
        uint32_t passes;
    };
    for (const Case& c : {Case{true, FULL_BEEP_PASSES}, Case{false, CLICK_PASSES}}) {
        SCOPED_TRACE(c.soundOn);
        // The speaker and the frame are shared by both cases, so old tones are dropped and the
        // sound setting is made anew before each run.
        harness.machine.speaker.clearTones();
        frame().console.soundOn = c.soundOn;
        writeAll(linesWith({{5, "a target"}, {9, "b target"}, {12, "c target"}}, 20),
                 requestFor("target"), {KEY_ENTER, keyOf('F')});
        EXPECT_EQ(result.hitCount, 3u);
        const std::string written = read("OUT.QVD");
        EXPECT_EQ(written.find("LINE:      5"), std::string::npos) << "skipped";
        EXPECT_NE(written.find("LINE:      9"), std::string::npos) << "the find F was pressed at";
        EXPECT_NE(written.find("LINE:     12"), std::string::npos) << "written unseen";
        std::vector<uint32_t> tones;
        for (const auto& tone : harness.machine.speaker.tones()) tones.push_back(tone.passes);
        // Comparing the whole list checks the number of tones too: the two finds that were shown
        // add none, and the third sounds once, at the length for the sound setting.
        EXPECT_EQ(tones, std::vector<uint32_t>{c.passes}) << "one find went unseen";
        // The counters keep moving for a find that is not shown.
        EXPECT_EQ(harness.row(0, 69, 11), "Hit :     3");
        EXPECT_EQ(harness.row(1, 69, 11), "Line:    12");
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

TEST_F(ReviewMatchTest, ANearbyFindIsShownOnceAndExportedWithItsPartner) {
    SearchEntry entry;
    entry.setField(0, "alpha");
    entry.setField(4, "omega");
    entry.logicOperator = LogicOperator::Nearby;
    entry.proximity.lineCount = 2;
    SearchRequest request = compileSearchRequest(entry);
    request.nearbyActive = true;
    // The two words are on neighbouring lines, within the distance of 2. A single key is enough
    // because the pair counts as one find and the partner brings no stop of its own.
    writeAll(linesWith({{9, "the alpha"}, {10, "  omega"}}, 20), request, {keyOf('e')});
    EXPECT_EQ(result.end, ViewingEnd::EndOfFile);
    ASSERT_EQ(snapshots.size(), TARGET_KEYS + 1);
    // The partner is on the next row of the same page but carries no mark.
    EXPECT_EQ(markedCells(snapshots[TARGET_KEYS]), (std::vector<Cell>{{6, 4}})) << "the first hit";
    // One record names both lines, and its context runs from the line before the first hit to the
    // line after the second, 8 to 11.
    EXPECT_EQ(read("OUT.QVD"), "FILE: C:\\FINDS.TXT\r\n"
                               "LINE:      9\r\n"
                               "LINE:     10\r\n"
                               "line 8\r\nthe alpha\r\n  omega\r\nline 11\r\n"
                               "|-------------------\r\n");
}

} // namespace
} // namespace retka::module
