// The text-entry screen: every record at its row and column, the field editor's keys and
// field maps, Enter and "Accept all", and the proximity dialog in both modes.
#include "module/search/record_question.h"
#include "module/search/search_request_editor.h"
#include "tests/module/frame/dialog_fixture.h"

#include <string>

namespace retka::module {
namespace {

using testing::keyOf;

// clang-format off
constexpr KeyCode KEY_ALT_L = 0x2600, KEY_F7 = 0x4100, KEY_ALT_E = 0x1200, KEY_F8 = 0x4200,
    KEY_F9 = 0x4300, KEY_ALT_X = 0x2D00, KEY_ALT_F = 0x2100, KEY_F10 = 0x4400,
    KEY_SHIFT_TAB = 0x0F00, KEY_ALT_BACKSPACE = 0x0E00, KEY_ALT_D = 0x2000, KEY_F1 = 0x3B00;
// clang-format on
constexpr uint8_t HOT = testing::HARNESS_INTERIOR ^ 0x08;
// Twenty bytes of B0h, the width of a field on the screen and in the entry. Unfilled positions
// hold this byte, not a blank, so a comparison with an empty field must use it.
const std::string EMPTY_FIELD(20, '\xB0');

std::vector<KeyCode> typed(const std::string& text) {
    std::vector<KeyCode> keys;
    for (char ch : text) keys.push_back(keyOf(ch));
    return keys;
}

// A bare braced list cannot be an operand of +, which is why the scripts spell out
// std::vector<KeyCode>{...} around named keys. The left side is taken by value, so appending never
// alters the caller's vector.
std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pads with B0h to 20 characters, as the entry stores a field: "cat" becomes "cat" and 17 fill
// bytes. Text of exactly 20 gets no padding; anything longer makes substr throw, so callers must
// cut it first.
std::string fieldText(const std::string& text) {
    return text + EMPTY_FIELD.substr(text.size());
}

class TextEntryTest : public DialogTest {
protected:
    // The hook runs as a key is asked for, before that key has any effect. So cursors[i] is the
    // position key i will act on, and the last element, at the closing key, shows what the keys
    // before it did.
    TextEntryTest() {
        atEachKey = [this] {
            const auto at = machine.video.cursor(0);
            cursors.emplace_back(at.row, at.column);
        };
    }
    // Plays the script through the editor until it returns. The cursor list starts afresh, so
    // index 0 is this run's first key, but entry is left as it was: a second call goes on from the
    // fields, operator and proximity settings of the first, and a test that wants a clean start
    // must assign a new SearchEntry.
    EditOutcome edit(std::vector<KeyCode> script) {
        cursors.clear();
        EditOutcome outcome = EditOutcome::Cancelled;
        inModule(std::move(script), [&] { outcome = editSearchRequest(console, entry, request); });
        return outcome;
    }
    // Reads the stored bytes by length, not up to a terminator, so the B0h fill is part of the
    // result and has to be in the expected text too.
    std::string field(int f) const {
        return std::string(reinterpret_cast<const char*>(entry.fields[f].data()), FIELD_LENGTH);
    }

    SearchEntry entry;
    SearchRequest request;
    std::vector<std::pair<int, int>> cursors; // where the cursor stood at each key
};

TEST_F(TextEntryTest, TheScreenShowsEveryRecordAtItsPlace) {
    // Gives the screen a known content first, so that the comparison of row 10 at the end can tell
    // whether it was restored.
    console.clearWindow(0, 0, 24, 79, ATTR_NORMAL);
    const ScreenShot before = screen();
    entry.setField(0, "cat");
    entry.setField(5, "dog");
    entry.logicOperator = LogicOperator::Not;
    entry.exactness = Exactness::A;
    // A single Esc means a single key read, hence exactly one shot: the screen as first drawn,
    // before any key has changed it.
    edit({KEY_ESC});
    ASSERT_EQ(shots.size(), 1u);
    const ScreenShot& shown = shots[0];

    struct Record {
        int row, column;
        std::string text;
        uint8_t attribute;
    };
    // The columns follow from the widths. A field line starts at column 5 with four characters, so
    // its left field begins at 9; 20 positions and the six of "  or  " later the right one begins
    // at 35. Those are the cursor positions the other tests expect. The divider at row 20 is 61
    // wide and fills columns 1 to 61 between the frame's sides at 0 and 62.
    const Record records[] = {
        {3, 0, "\xC9", BORDER},
        {3, 62, "\xBB", BORDER},
        {24, 0, "\xC8", BORDER},
        {24, 62, "\xBC", BORDER},
        {10, 0, "\xBA", BORDER},
        {3, 21, " ENTER TEXT TO GO FOR ", BORDER},
        {4, 52, "      ", INTERIOR},
        {5, 5, "    " + fieldText("cat") + "  or  " + EMPTY_FIELD + " ", INTERIOR},
        {7, 5, "or  " + EMPTY_FIELD + "  or  " + EMPTY_FIELD + " ", INTERIOR},
        {11, 5, "    " + EMPTY_FIELD + "  or  " + fieldText("dog") + " ", INTERIOR},
        {13, 5, "or  " + EMPTY_FIELD + "  or  " + EMPTY_FIELD + " ", INTERIOR},
        {9, 29, " NOT  ", INTERIOR},
        {15, 9, "Exactness: Almost the way it appears", INTERIOR},
        {20, 1, std::string(61, '\xCD'), BORDER},
        {17, 2, "Alt-L ", HOT},
        {17, 8, ": AND/OR/NOT/NEARBY", INTERIOR},
        {18, 2, "Alt-E ", HOT},
        {18, 8, ": Change Exactness", INTERIOR},
        {19, 2, "Arrows", HOT},
        {19, 8, ": Move Cursor", INTERIOR},
        {17, 42, "Enter", HOT},
        {17, 47, ": Accept Entry", INTERIOR},
        {18, 42, "Alt-F", HOT},
        {18, 47, ": Accept All", INTERIOR},
        {19, 42, "Esc  ", HOT},
        {19, 47, ": Main Menu", INTERIOR},
        {14, 8, std::string(45, ' '), INTERIOR}, // no refusal
    };
    for (const auto& r : records) {
        SCOPED_TRACE(::testing::Message() << "row " << r.row << " column " << r.column);
        EXPECT_TRUE(shown.shows(r.row, r.column, r.text, r.attribute));
    }
    EXPECT_EQ(cursors[0], std::make_pair(5, 9)) << "editing starts at field 0";
    EXPECT_TRUE(machine.video.cursorHidden()) << "the cursor goes with the screen";
    expectRegionsGivenBack();
    EXPECT_EQ(screen().text(10, 0, 80), before.text(10, 0, 80)) << "the screen under it is back";
}

TEST_F(TextEntryTest, TheLevelAndOperatorTextsReplaceEachOtherInPlace) {
    // Shot i is taken before key i acts, so shots 0 to 4 show the operator at the start and after
    // each of four steps, back to AND. Shot 4 also shows the starting level, and shots 5 to 7 the
    // three level steps. Alternating the Alt keys with F7 and F8 shows that both step the same
    // cycle.
    edit({KEY_ALT_L, KEY_F7, KEY_ALT_L, KEY_F7, KEY_ALT_E, KEY_F8, KEY_ALT_E, KEY_ESC});
    ASSERT_EQ(shots.size(), 8u);
    const char* operators[] = {" AND  ", " NOT  ", "  OR  ", "NEARBY", " AND  "};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shots[i].shows(9, 29, operators[i], INTERIOR));
    }
    // The shorter texts are padded to the 25 characters of the longest; without the two blanks the
    // end of "Almost the way it appears" would stay on the screen.
    const char* levels[] = {"Upper and/or lower case  ", "Almost the way it appears",
                            "Just the way it appears  ", "Upper and/or lower case  "};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shots[4 + i].shows(15, 20, levels[i], INTERIOR));
    }
    EXPECT_EQ(entry.logicOperator, LogicOperator::And);
    EXPECT_EQ(entry.exactness, Exactness::U);
}

TEST_F(TextEntryTest, TypingOverwritesInsertsAndDeletes) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        std::string field0;
        std::pair<int, int> cursor; // before Esc
        size_t beeps;
    };
    const std::string twenty = "abcdefghijklmnopqrst";
    // Position 0 is column 9, so column 28 is position 19, the last. In "overwrite", abc leaves
    // the cursor at column 12, two Lefts bring it to 10, and X replaces b and moves it to 11. Past
    // the end the cursor stays put: X replaces t at position 19, then Y replaces X, without a
    // beep. For character keys the low byte is what counts: 01h and 1Ah are dropped, 1Ch is
    // stored, and F1 with a low byte of zero beeps.
    const Case cases[] = {
        {"overwrite",
         typed("abc") + std::vector<KeyCode>{KEY_LEFT, KEY_LEFT} + typed("X"),
         "aXc",
         {5, 11},
         0},
        {"insert",
         typed("abc") + std::vector<KeyCode>{KEY_LEFT, KEY_LEFT, KEY_INS} + typed("X"),
         "aXbc",
         {5, 11},
         0},
        {"backspace", typed("abc") + std::vector<KeyCode>{KEY_BACKSPACE}, "ab", {5, 11}, 0},
        {"alt-backspace",
         typed("abc") + std::vector<KeyCode>{KEY_LEFT, KEY_ALT_BACKSPACE},
         "ac",
         {5, 10},
         0},
        {"del", typed("abc") + std::vector<KeyCode>{KEY_LEFT, KEY_LEFT, KEY_DEL}, "ac", {5, 10}, 0},
        {"past the end stays on 19", typed(twenty + "XY"), "abcdefghijklmnopqrsY", {5, 28}, 0},
        {"insert loses position 19",
         typed(twenty.substr(0, 19)) + std::vector<KeyCode>{KEY_INS, KEY_LEFT} + typed("XY"),
         "abcdefghijklmnopqrXYs",
         {5, 28},
         0},
        {"insert refused on a full field",
         typed(twenty) + std::vector<KeyCode>{KEY_INS} + typed("Z"),
         "abcdefghijklmnopqrsZ",
         {5, 28},
         1},
        {"control codes ignored",
         typed("a") + std::vector<KeyCode>{KeyCode{0x2001}, KeyCode{0x1E1A}} + typed("b"),
         "ab",
         {5, 11},
         0},
        {"unknown extended key beeps", typed("a") + std::vector<KeyCode>{KEY_F1}, "a", {5, 10}, 1},
        {"1Ch and above are stored",
         std::vector<KeyCode>{KeyCode{0x2B1C}, KeyCode{0x00E9}},
         "\x1C\xE9",
         {5, 11},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry outlives a call of edit, so text from the case before would otherwise still be
        // in field 0. The tones are cleared for the same reason, to count one case's beeps.
        entry = SearchEntry();
        machine.speaker.clearTones();
        edit(c.keys + std::vector<KeyCode>{KEY_ESC});
        // One expectation is written with 21 characters to show what is pushed out: X goes in
        // before s, Y after X, and s no longer fits, which leaves a to r followed by XY.
        std::string expected = c.field0.substr(0, 20);
        EXPECT_EQ(field(0), fieldText(expected));
        EXPECT_EQ(cursors.back(), c.cursor);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_TRUE(shots.back().shows(5, 9, fieldText(expected), INTERIOR))
            << "the line is redrawn";
    }
}

TEST_F(TextEntryTest, TheInsertIndicatorFollowsIns) {
    // The first shot precedes the first Ins, so inserting is off when the editor opens. The
    // indicator is wiped with six blanks, the width of INSERT.
    edit({KEY_INS, KEY_INS, KEY_ESC});
    EXPECT_TRUE(shots[0].shows(4, 52, "      ", INTERIOR));
    EXPECT_TRUE(shots[1].shows(4, 52, "INSERT", INTERIOR));
    EXPECT_TRUE(shots[2].shows(4, 52, "      ", INTERIOR));
}

TEST_F(TextEntryTest, CursorKeysMoveBetweenFieldsByTheMaps) {
    // Where each field starts on the screen.
    const std::pair<int, int> starts[] = {{5, 9},  {5, 35},  {7, 9},  {7, 35},
                                          {11, 9}, {11, 35}, {13, 9}, {13, 35}};
    struct Case {
        KeyCode key;
        int to[8]; // the field reached from each field
    };
    // Fields are numbered line by line, two to a line, with 0 to 3 in Group 1 and 4 to 7 in Group
    // 2. Up and Down move by two and wrap, so Up from 1 reaches 7. PgUp and PgDn share one map:
    // either goes to the first field of the other group, from 2 to 4 and from 6 to 0.
    const Case cases[] = {
        {KEY_UP, {6, 7, 0, 1, 2, 3, 4, 5}},        {KEY_DOWN, {2, 3, 4, 5, 6, 7, 0, 1}},
        {KEY_TAB, {1, 2, 3, 4, 5, 6, 7, 0}},       {KEY_SHIFT_TAB, {7, 0, 1, 2, 3, 4, 5, 6}},
        {KEY_PGUP, {4, 4, 4, 4, 0, 0, 0, 0}},      {KEY_PGDN, {4, 4, 4, 4, 0, 0, 0, 0}},
        {KEY_RIGHT, {1, 2, 3, 4, 5, 6, 7, 0}},     // on an empty position
        {KEY_LEFT, {7, 0, 1, 2, 3, 4, 5, 6}},      // at position 0
        {KEY_BACKSPACE, {7, 0, 1, 2, 3, 4, 5, 6}}, // at position 0
    };
    for (const auto& c : cases) {
        for (int from = 0; from < 8; ++from) {
            SCOPED_TRACE(::testing::Message()
                         << "key " << std::hex << c.key << std::dec << " from " << from);
            // Tab from field 0 is used to reach the starting field, so a broken Tab map fails the
            // other rows as well. For Up from 2 the script is Tab, Tab, Up, Esc, and the cursor at
            // Esc must be at field 0. No character is typed, so the fields stay empty and Right
            // always meets an empty position.
            std::vector<KeyCode> keys(static_cast<size_t>(from), KEY_TAB);
            keys.push_back(c.key);
            keys.push_back(KEY_ESC);
            edit(keys);
            EXPECT_EQ(cursors.back(), starts[c.to[from]]);
        }
    }
    entry.setField(0, std::string(20, 'x'));
    // Twenty Rights in a full field: the twentieth key finds the cursor at column 9 + 19 = 28, and
    // Esc finds it in field 1.
    edit(std::vector<KeyCode>(19, KEY_RIGHT) + std::vector<KeyCode>{KEY_RIGHT, KEY_ESC});
    EXPECT_EQ(cursors[19], std::make_pair(5, 28)) << "right moves along the text";
    EXPECT_EQ(cursors[20], starts[1]) << "right from position 19 goes to the next field";
}

TEST_F(TextEntryTest, F9AndAltXClearEveryFieldAndRestartInField0) {
    for (KeyCode clear : {KEY_F9, KEY_ALT_X}) {
        SCOPED_TRACE(clear);
        for (int f = 0; f < 8; ++f) entry.setField(f, "w" + std::to_string(f));
        // Three Tabs leave field 0 first, since the return to it could not be seen otherwise.
        edit({KEY_TAB, KEY_TAB, KEY_TAB, clear, KEY_ESC});
        for (int f = 0; f < 8; ++f) EXPECT_EQ(field(f), EMPTY_FIELD) << f;
        EXPECT_TRUE(shots.back().shows(13, 5, "or  " + EMPTY_FIELD + "  or  " + EMPTY_FIELD + " ",
                                       INTERIOR));
        EXPECT_EQ(cursors.back(), std::make_pair(5, 9));
        // Esc compiles the entry as well, so a count of zero shows that the cleared fields yield
        // no words.
        EXPECT_EQ(request.wordCount, 0);
    }
}

TEST_F(TextEntryTest, EnterGoesToTheNextFieldWithTextThenToGroup2ThenAcceptsAll) {
    struct Case {
        std::vector<std::pair<int, std::string>> fields;
        int start;   // Tab presses first
        int reached; // -1: accepted
    };
    // Enter looks at the current field first. With "a" in 0 it goes to 1 although 1 is empty; from
    // an empty 0 with "b" in 2 it skips 1. When nothing is left ahead in Group 1 it goes to field
    // 4 even if Group 2 is empty. In Group 2 the same search ends in acceptance: with "c" in 4,
    // Enter on 5 or 7 finds nothing further.
    const Case cases[] = {
        {{{0, "a"}}, 0, 1},                       // a field with text: the next field
        {{{2, "b"}}, 0, 2},                       // empty: the next field with text
        {{{3, "b"}}, 1, 3},           {{}, 0, 4}, // nothing more in Group 1: Group 2
        {{{0, "a"}, {1, "b"}}, 3, 4},             // field 3 is the group's last
        {{{4, "c"}}, 4, 5},           {{{6, "c"}}, 4, 6},
        {{{4, "c"}}, 5, -1}, // nothing more in Group 2: accept all
        {{{4, "c"}}, 7, -1},
    };
    const std::pair<int, int> starts[] = {{5, 9},  {5, 35},  {7, 9},  {7, 35},
                                          {11, 9}, {11, 35}, {13, 9}, {13, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " reached " << c.reached);
        entry = SearchEntry();
        for (const auto& [f, text] : c.fields) entry.setField(f, text);
        std::vector<KeyCode> keys(static_cast<size_t>(c.start), KEY_TAB);
        keys.push_back(KEY_ENTER);
        // Where acceptance is expected, Enter itself ends the editor and an Esc would be left
        // unread. In the other cases Esc is needed to get out, and it is the key at which the
        // reached field is recorded.
        if (c.reached >= 0) keys.push_back(KEY_ESC);
        const EditOutcome outcome = edit(keys);
        if (c.reached < 0) {
            EXPECT_EQ(outcome, EditOutcome::Accepted);
        } else {
            EXPECT_EQ(outcome, EditOutcome::Cancelled);
            EXPECT_EQ(cursors.back(), starts[c.reached]);
        }
    }
}

TEST_F(TextEntryTest, AcceptAllCompilesAndEscCompilesToo) {
    for (KeyCode accept : {KEY_ALT_F, KEY_F10}) {
        entry = SearchEntry();
        // PgDn takes the cursor from field 0 to field 4, so the two words land in different
        // groups. "Cat" comes out in lower case at the level a new entry starts with.
        EXPECT_EQ(edit(typed("Cat") + std::vector<KeyCode>{KEY_PGDN} + typed("dog") +
                       std::vector<KeyCode>{accept}),
                  EditOutcome::Accepted);
        ASSERT_EQ(request.wordCount, 2);
        EXPECT_EQ(request.words[0].view(), "cat");
        EXPECT_EQ(request.words[1].view(), "dog");
        EXPECT_EQ(request.requiredFlags, 0x0003);
        EXPECT_FALSE(request.nearbyActive);
    }
    // The request still holds two words from the loop, so a count of one shows that Esc rebuilt it
    // and did not add to it.
    entry = SearchEntry();
    EXPECT_EQ(edit(typed("Emu") + std::vector<KeyCode>{KEY_ESC}), EditOutcome::Cancelled);
    ASSERT_EQ(request.wordCount, 1) << "Esc still compiles what was typed";
    EXPECT_EQ(request.words[0].view(), "emu");
}

TEST_F(TextEntryTest, NotWithAnEmptyGroup1IsRefusedAndTheNextKeyIsTyped) {
    entry.logicOperator = LogicOperator::Not;
    entry.setField(4, "dog");
    // PgDn first moves to Group 2, so the jump back to field 0 shows. The first Alt-F is refused;
    // c is the key read while the message stands, and it is also typed into field 0, which lets
    // the second Alt-F through.
    const EditOutcome outcome = edit({KEY_PGDN, KEY_ALT_F, keyOf('c'), KEY_ALT_F});
    EXPECT_EQ(beeps(), 1u);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(shots[2].shows(14, 8, "Entry Required in First Group for NOT Logic!!", INTERIOR));
    EXPECT_EQ(cursors[2], std::make_pair(5, 9)) << "the cursor goes to field 0";
    EXPECT_TRUE(shots[3].shows(5, 9, fieldText("c"), INTERIOR)) << "the key was typed there";
    EXPECT_EQ(outcome, EditOutcome::Accepted);
    // The low bits are those the same two groups give under AND, 0x0003; NOT adds the top bit.
    EXPECT_EQ(request.requiredFlags, 0x8003);
    EXPECT_EQ(request.words[0].view(), "c");
}

// Starts from the state in which accepting opens the proximity dialog: the Nearby operator and
// text in both groups, at the first field of each.
class ProximityTest : public TextEntryTest {
protected:
    ProximityTest() {
        entry.logicOperator = LogicOperator::Nearby;
        entry.setField(0, "cat");
        entry.setField(4, "dog");
    }
};

TEST_F(ProximityTest, TheLineCountDialogShowsItsTextsAndAcceptsAtOnce) {
    EXPECT_EQ(edit({KEY_ALT_F, KEY_ENTER}), EditOutcome::Accepted);
    ASSERT_EQ(shots.size(), 2u);
    const ScreenShot& dialog = shots[1];
    EXPECT_TRUE(dialog.shows(10, 10, "\xC9", BORDER));
    EXPECT_TRUE(dialog.shows(16, 54, "\xBC", BORDER));
    // The two digits stand at column 30: 12 for the start of the text plus the 18 characters
    // before them. Typed characters are echoed from there.
    EXPECT_TRUE(dialog.shows(12, 12, "   Group 1 within 05 lines of Group 2  ", INTERIOR));
    EXPECT_TRUE(dialog.shows(14, 12, "Alt-D", HOT));
    EXPECT_TRUE(dialog.shows(14, 17, ": Use Delimiter ", INTERIOR));
    EXPECT_TRUE(dialog.shows(15, 12, "Esc", HOT));
    EXPECT_TRUE(dialog.shows(15, 15, ": Cancel", INTERIOR));
    EXPECT_TRUE(dialog.shows(15, 39, "Enter", HOT));
    EXPECT_TRUE(dialog.shows(15, 44, ": Accept", INTERIOR));
    EXPECT_TRUE(request.nearbyActive);
    EXPECT_EQ(request.proximity.lineCount, 5);
    expectRegionsGivenBack();
}

TEST_F(ProximityTest, TypedLineCounts) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys; // after Alt-F opened the dialog
        bool accepted;
        uint8_t lineCount;
        std::string digits;
        size_t beeps;
    };
    // What is typed stays pending until Enter accepts it, so the cancelled cases keep 5 and "05".
    // A single digit is stored with a blank after it. In the cancelling cases the first Esc, or
    // Enter on an emptied input, closes just the dialog, and the last Esc leaves the editor. After
    // "1a" the first Enter beeps and restores 05, which the second accepts.
    const Case cases[] = {
        {"two digits", typed("12") + std::vector<KeyCode>{KEY_ENTER}, true, 12, "12", 0},
        {"one digit and a blank", typed("7") + std::vector<KeyCode>{KEY_ENTER}, true, 7, "7 ", 0},
        {"a third digit beeps", typed("123") + std::vector<KeyCode>{KEY_ENTER}, true, 12, "12", 1},
        {"backspace takes one back", typed("34") + std::vector<KeyCode>{KEY_BACKSPACE, KEY_ENTER},
         true, 3, "3 ", 0},
        {"empty input cancels",
         typed("3") + std::vector<KeyCode>{KEY_BACKSPACE, KEY_ENTER, KEY_ESC}, false, 5, "05", 0},
        {"esc cancels", typed("3") + std::vector<KeyCode>{KEY_ESC, KEY_ESC}, false, 5, "05", 0},
        {"not a number, then enter", typed("1a") + std::vector<KeyCode>{KEY_ENTER, KEY_ENTER}, true,
         5, "05", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        entry.proximity = Proximity{};
        machine.speaker.clearTones();
        const EditOutcome outcome = edit(std::vector<KeyCode>{KEY_ALT_F} + c.keys);
        EXPECT_EQ(outcome == EditOutcome::Accepted, c.accepted);
        // Esc compiles the words too, but without an accepted dialog the nearby condition must
        // stay off.
        EXPECT_EQ(request.nearbyActive, c.accepted);
        EXPECT_EQ(entry.proximity.lineCount, c.lineCount);
        EXPECT_EQ(std::string(entry.proximity.digits.data(), 2), c.digits);
        EXPECT_EQ(beeps(), c.beeps);
    }
}

TEST_F(ProximityTest, AnInvalidNumberIsShownAndTheOldDigitsComeBack) {
    edit(std::vector<KeyCode>{KEY_ALT_F} + typed("x") + std::vector<KeyCode>{KEY_ENTER, KEY_ENTER});
    // At the last key the message has gone and the old digits are back.
    EXPECT_TRUE(shots.back().shows(12, 12, "   Group 1 within 05 lines of Group 2  ", INTERIOR));
    // The message is 26 characters long, so this many blanks show that it was wiped completely.
    EXPECT_TRUE(shots.back().shows(13, 12, std::string(26, ' '), INTERIOR));
    EXPECT_TRUE(shots[2].shows(12, 30, "x", INTERIOR)) << "the typed character is echoed";
}

TEST_F(ProximityTest, TheMessageStandsWhileItsTicksRun) {
    bool seen = false;
    // The message is gone again before the next key is read, so the shots cannot catch it. The
    // hook looks while the editor idles, and advancing the clock there is what lets the wait run
    // out. The result is latched because later calls no longer see the message.
    machine.idleHook = [&] {
        seen = seen || screen().text(13, 12, 26) == "Invalid number! Try Again.";
        machine.clock.advance(1);
    };
    edit(std::vector<KeyCode>{KEY_ALT_F} + typed("x") + std::vector<KeyCode>{KEY_ENTER, KEY_ENTER});
    EXPECT_TRUE(seen);
}

TEST_F(ProximityTest, TheDelimiterModeTakesAnyCharacter) {
    EXPECT_EQ(edit({KEY_ALT_F, KEY_ALT_D, keyOf('#'), KEY_ENTER}), EditOutcome::Accepted);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(shots[2].shows(12, 12, "Groups 1 & 2 within Record Delimited by |", INTERIOR));
    EXPECT_TRUE(shots[2].shows(14, 12, "Alt-L", HOT));
    EXPECT_TRUE(shots[2].shows(14, 17, ": Use Line Count", INTERIOR));
    // Column 52 is the last character of the 41 that start at 12, the place where | stood in the
    // shot before.
    EXPECT_TRUE(shots[3].shows(12, 52, "#", INTERIOR)) << "the pending delimiter is echoed";
    EXPECT_EQ(entry.proximity.mode, ProximityMode::Delimiter);
    EXPECT_EQ(entry.proximity.delimiter, '#');
    EXPECT_EQ(request.proximity.delimiter, '#');
    EXPECT_TRUE(request.nearbyActive);

    // The dialog opens in the mode last used; Esc keeps the old delimiter and cancels.
    edit({KEY_ALT_F, keyOf('!'), KEY_ESC, KEY_ESC});
    EXPECT_TRUE(shots[1].shows(12, 12, "Groups 1 & 2 within Record Delimited by #", INTERIOR));
    EXPECT_EQ(entry.proximity.delimiter, '#');
    EXPECT_FALSE(request.nearbyActive);

    // Back to the line count: its text again, the delimiter's last character cleared away.
    edit({KEY_ALT_F, KEY_ALT_L, KEY_ENTER});
    // Four blanks at the end, not two, bring this text to the delimiter text's 41 characters; with
    // two, the # at column 52 would remain.
    EXPECT_TRUE(shots[2].shows(12, 12, "   Group 1 within 05 lines of Group 2    ", INTERIOR));
    EXPECT_EQ(entry.proximity.mode, ProximityMode::LineCount);
}

TEST_F(ProximityTest, CancellingTheDialogGoesBackToEditing) {
    // Shot 2 is taken after Esc has closed the dialog and before s is typed. The cursor is still
    // at position 0 of field 0, so s overwrites the c of "cat".
    const EditOutcome outcome = edit({KEY_ALT_F, KEY_ESC, keyOf('s'), KEY_ALT_F, KEY_ENTER});
    EXPECT_EQ(outcome, EditOutcome::Accepted);
    // The entry screen is back where the dialog stood.
    EXPECT_TRUE(shots[2].shows(11, 9, fieldText("dog"), INTERIOR));
    // Row 12 lies between two field lines and is blank across the dialog's whole width, columns 10
    // to 54, so any remnant of its text would show here.
    EXPECT_TRUE(shots[2].shows(12, 10, std::string(45, ' '), INTERIOR));
    EXPECT_TRUE(shots[2].shows(10, 10, " ", INTERIOR));
    EXPECT_EQ(request.words[0].view(), "sat") << "editing went on where it was";
}

TEST_F(ProximityTest, OneGroupAloneOpensNoDialog) {
    entry.setField(4, "");
    // No Enter follows, so Alt-F alone has to end the editor; a dialog would ask for another key.
    EXPECT_EQ(edit({KEY_ALT_F}), EditOutcome::Accepted);
    EXPECT_FALSE(request.nearbyActive);
    EXPECT_EQ(request.requiredFlags, 0x0001);
}

TEST_F(DialogTest, TheRecordQuestionTakesYAndNOnly) {
    struct Case {
        std::vector<KeyCode> keys;
        bool yes;
    };
    // The last case plays three keys that are no answer; the question must pass over them and end
    // at N.
    const Case cases[] = {{{keyOf('y')}, true},
                          {{keyOf('Y')}, true},
                          {{keyOf('n')}, false},
                          {{KEY_ENTER, KEY_ESC, keyOf('x'), keyOf('N')}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        RecordQuestion question(console);
        // Starts as the opposite of the expected answer, so a question that never returns one
        // cannot pass by chance.
        bool yes = !c.yes;
        inModule(c.keys, [&] { yes = question.treatEntireFileAsOneRecord(); });
        EXPECT_EQ(yes, c.yes);
        EXPECT_TRUE(shots[0].shows(
            11, 8, "End of File encountered without finding Record Delimiter", INTERIOR));
        EXPECT_TRUE(shots[0].shows(13, 8, "Treat entire file as one record (y/n)?", INTERIOR));
        expectRegionsGivenBack();
    }
}

} // namespace
} // namespace retka::module
