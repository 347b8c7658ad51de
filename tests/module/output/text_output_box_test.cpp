// The " TEXT OUTPUT " box: its texts and colours, the view-each-match switch, and every way of
// changing the output range, as the options and the range line show them afterwards.
#include "module/output/text_output_box.h"
#include "tests/module/frame/dialog_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Runs the text output box with a key script and checks three things: the screen at each key, the
// answer returned and the ExportOptions left behind. The box works directly on the fixture's
// options, so one run starts from what the last one left unless a test resets them. The table
// tests start each row from default options and reach the range question with C. The last test
// leaves the box out and checks the option functions that set the same values.
constexpr uint8_t HOT = testing::HARNESS_INTERIOR ^ 0x08; // the hot-letter colour
constexpr KeyCode KEY_ALT_D = 0x2000, KEY_ALT_L = 0x2600, KEY_ALT_I = 0x1700;

// A fresh fixture is made for each test, so options begin at their defaults: five lines, the bar
// as delimiter, and no viewing of matches.
class TextOutputBoxTest : public DialogTest {
protected:
    // Plays the keys and returns the box's answer. It also checks after each run that the screen
    // regions were given back, whether the box was accepted or cancelled.
    BoxAnswer run(std::vector<KeyCode> keys) {
        BoxAnswer answer = BoxAnswer::Cancelled;
        inModule(std::move(keys), [&] { answer = runTextOutputBox(console, options); });
        expectRegionsGivenBack();
        return answer;
    }
    ExportOptions options;
};

TEST_F(TextOutputBoxTest, ShowsTheRangeAndTheViewSwitch) {
    // Two keys give two shots: the box as first drawn, and the box after V, while it waits for
    // Esc.
    EXPECT_EQ(run({keyOf('v'), KEY_ESC}), BoxAnswer::Cancelled);
    ASSERT_EQ(shots.size(), 2u);
    const ScreenShot& box = shots[0];
    EXPECT_TRUE(box.shows(6, 38, " TEXT OUTPUT ", BORDER));
    EXPECT_TRUE(box.shows(8, 29, "Output the found text including", INTERIOR));
    EXPECT_TRUE(box.shows(9, 29, " 5 lines of text above and below", INTERIOR));
    EXPECT_TRUE(box.shows(12, 29, "C", HOT));
    EXPECT_TRUE(box.shows(12, 30, ": Change output range", INTERIOR));
    EXPECT_TRUE(box.shows(14, 29, "V", HOT));
    EXPECT_TRUE(box.shows(14, 30, ": View each match?   ", INTERIOR));
    // The highlight marks the current answer, so the default is No.
    EXPECT_TRUE(box.shows(14, 51, "No", HIGHLIGHT));
    EXPECT_TRUE(box.shows(14, 53, "/", INTERIOR));
    EXPECT_TRUE(box.shows(14, 54, "Yes", INTERIOR));
    EXPECT_TRUE(box.shows(16, 28, "Esc", HOT));
    EXPECT_TRUE(box.shows(16, 31, ": Cancel", INTERIOR));
    EXPECT_TRUE(box.shows(16, 50, "Enter", HOT));
    EXPECT_TRUE(box.shows(16, 55, ": Accept", INTERIOR));
    // V switches the answer at once.
    EXPECT_TRUE(shots[1].shows(14, 51, "No", INTERIOR));
    EXPECT_TRUE(shots[1].shows(14, 54, "Yes", HIGHLIGHT));
    EXPECT_TRUE(options.viewEachMatch) << "kept when the box is cancelled";

    // Starts from the Yes left by the cancelled run, so one more V brings the switch back to No.
    // The capital letter works like the small one.
    EXPECT_EQ(run({keyOf('V'), KEY_ENTER}), BoxAnswer::Accepted);
    EXPECT_FALSE(options.viewEachMatch);
}

// The kind of range in force decides what C asks for, and the two help lines name the other two
// kinds. In each row the first Esc leaves the question and the second cancels the box, which makes
// three shots: box, question, box again.
TEST_F(TextOutputBoxTest, ChangingTheRangeAsksByTheCurrentKind) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*preset)(ExportOptions&);
        std::vector<const char*> rows; // rows 12, 14 and 15 from column 30
    };
    const Case cases[] = {
        {"index only",
         [](ExportOptions& o) { useIndexOnly(o); },
         {"Index of Finds Only  ", "Alt-L: Use Line Count", "Alt-D: Use Delimiter"}},
        {"line count",
         [](ExportOptions& o) { useLineCount(o, "5"); },
         {"Enter new range: ", "Alt-D: Use Delimiter ", "Alt-I: Use Index Only"}},
        {"delimiter",
         [](ExportOptions& o) { useDelimiter(o, '#'); },
         {" Enter delimiter: #", "Alt-L: Use Line Count", "Alt-I: Use Index Only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the range set by the row before, so each preset works on the defaults.
        options = {};
        c.preset(options);
        EXPECT_EQ(run({keyOf('c'), KEY_ESC, KEY_ESC}), BoxAnswer::Cancelled);
        ASSERT_EQ(shots.size(), 3u);
        const ScreenShot& question = shots[1];
        EXPECT_TRUE(question.shows(12, 30, c.rows[0], INTERIOR));
        for (int line : {1, 2}) {
            // rows[1] stands on screen row 14 and rows[2] on row 15; row 13 lies between them and
            // the question.
            const int row = line == 1 ? 14 : 15;
            const std::string help = c.rows[line];
            // Compares the text without its colours, because a help line has more than one: its
            // key is in the hot colour, checked next.
            EXPECT_EQ(question.text(row, 30, static_cast<int>(help.size())), help);
            EXPECT_EQ(question.attrs[row][30], HOT) << "the key of a help line";
        }
        // Column 29 held the hot C of "C: Change output range"; a blank there shows that the line
        // was cleared before the question was written.
        EXPECT_TRUE(question.shows(12, 29, " ", INTERIOR)) << "the box's own line is gone";
    }
}

// Alt-D, Alt-L and Alt-I change the kind at once, and Esc takes back only what was typed after
// that. So Alt-D, #, Esc ends as Delimited with the old bar, not as a line count. The value of a
// kind not in use is kept: choosing a delimiter leaves the count at 5. A count of 0 is accepted.
TEST_F(TextOutputBoxTest, TheRangeChangesAsTypedAndTheBoxShowsItAgain) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys; // after C, up to the Enter that accepts the box
        ContextKind kind;
        uint8_t lines;
        uint8_t delimiter;
        // The range line expected from column 29; a one-digit count has a blank before it, so the
        // words after it stay in place.
        const char* shown;
    };
    using enum ContextKind;
    const Case cases[] = {
        {"two digits",
         {keyOf('1'), keyOf('2'), KEY_ENTER},
         Lines,
         12,
         '|',
         "12 lines of text above and below"},
        {"one digit, shown after a blank",
         {keyOf('7'), KEY_ENTER},
         Lines,
         7,
         '|',
         " 7 lines of text above and below"},
        {"nothing typed keeps the count",
         {KEY_ENTER},
         Lines,
         5,
         '|',
         " 5 lines of text above and below"},
        {"Esc keeps the count",
         {keyOf('9'), KEY_ESC},
         Lines,
         5,
         '|',
         " 5 lines of text above and below"},
        {"Backspace takes a digit back",
         {keyOf('4'), KEY_BACKSPACE, keyOf('3'), KEY_ENTER},
         Lines,
         3,
         '|',
         " 3 lines of text above and below"},
        {"Alt-D, then a delimiter",
         {KEY_ALT_D, keyOf('#'), KEY_ENTER},
         Delimited,
         5,
         '#',
         "the block of text delimited by # "},
        {"each character replaces the last",
         {KEY_ALT_D, keyOf('#'), keyOf('@'), KEY_ENTER},
         Delimited,
         5,
         '@',
         "the block of text delimited by @ "},
        {"Esc keeps the delimiter",
         {KEY_ALT_D, keyOf('#'), KEY_ESC},
         Delimited,
         5,
         '|',
         "the block of text delimited by | "},
        {"Alt-I, then Enter", {KEY_ALT_I, KEY_ENTER}, IndexOnly, 5, '|', "index of finds only"},
        {"from index only back to a count",
         {KEY_ALT_I, KEY_ALT_L, keyOf('0'), KEY_ENTER},
         Lines,
         0,
         '|',
         " 0 lines of text above and below"},
        {"from index only to a delimiter",
         {KEY_ALT_I, KEY_ALT_D, keyOf('*'), KEY_ENTER},
         Delimited,
         5,
         '*',
         "the block of text delimited by * "},
        {"from a delimiter to a count",
         {KEY_ALT_D, KEY_ALT_L, keyOf('8'), KEY_ENTER},
         Lines,
         8,
         '|',
         " 8 lines of text above and below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options = {};
        std::vector<KeyCode> keys = {keyOf('c')};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // The row's own keys end the range question; this Enter is the one that accepts the box.
        keys.push_back(KEY_ENTER);
        EXPECT_EQ(run(keys), BoxAnswer::Accepted);
        EXPECT_EQ(options.range.kind, c.kind);
        EXPECT_EQ(options.range.lines, c.lines);
        EXPECT_EQ(options.range.delimiter, c.delimiter);
        ASSERT_FALSE(shots.empty());
        // The last shot is taken while the box waits for that final Enter, after the new range has
        // been drawn.
        EXPECT_TRUE(shots.back().shows(9, 29, c.shown, INTERIOR));
        EXPECT_TRUE(shots.back().shows(12, 29, "C", HOT)) << "the box is drawn again";
    }
}

TEST_F(TextOutputBoxTest, ACountThatIsNotANumberIsRefusedAndAskedAgain) {
    int ticksShown = 0;
    machine.idleHook = [&] {
        // Adds one for each tick on which the message is on the screen; 26 is its length. The
        // screen is read before the clock moves on.
        ticksShown += screen().text(13, 30, 26) == "Invalid number! Try Again.";
        machine.clock.advance(1);
    };
    EXPECT_EQ(
        run({keyOf('c'), keyOf('x'), keyOf('1'), KEY_ENTER, keyOf('4'), KEY_ENTER, KEY_ENTER}),
        BoxAnswer::Accepted);
    EXPECT_EQ(options.range.lines, 4);
    EXPECT_EQ(beeps(), 1u);
    // The notice needs no key; it must stay up for at least this many ticks before the question
    // returns.
    EXPECT_GE(ticksShown, 29);
    ASSERT_GE(shots.size(), 5u);
    // Shots 0 to 3 belong to C, x, 1 and Enter, so shot 4 is the first one after the refusal,
    // waiting for the 4.
    EXPECT_TRUE(shots[4].shows(12, 30, "Enter new range: ", INTERIOR)) << "asked again";
    // The message row has to be blank again by then.
    EXPECT_TRUE(shots[4].shows(13, 30, std::string(26, ' '), INTERIOR));
}

TEST(ExportOptions, TheCommandLineAndTheBoxSetTheSameValues) {
    ExportOptions options;
    EXPECT_EQ(rangeText(options), " 5 lines of text above and below");
    // The delimiter is already the bar by default, but it counts only while the range is
    // delimited, so headings stay on here.
    EXPECT_TRUE(fileHeadings(options));
    useLineCount(options, "05");
    EXPECT_EQ(options.range.lines, 5);
    // The number is 5 either way; the line shows the digits passed in, not the number formatted
    // again.
    EXPECT_EQ(rangeText(options), "05 lines of text above and below") << "the digits as typed";
    useDelimiter(options, '|');
    EXPECT_FALSE(fileHeadings(options)) << "records delimited by the bar have no headings";
    useDelimiter(options, '~');
    EXPECT_TRUE(fileHeadings(options));
    useIndexOnly(options);
    // Headings depend on the kind as well as the character: index only has them whatever delimiter
    // is kept.
    EXPECT_TRUE(fileHeadings(options));
    EXPECT_EQ(options.range.delimiter, '~') << "the delimiter stays for the next change";
}

} // namespace
} // namespace retka::module
