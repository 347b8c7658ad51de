// The line input and the numeric entry built on it: the buffer layout, every key of the
// line input, and the check that sends an entry back with "Invalid number! Try Again.".
#include "module/frame/line_input.h"
#include "module/frame/number_entry.h"
#include "tests/module/frame/dialog_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Types scripted keys into lineInput and enterNumber and checks the buffer, the echo on the
// screen, the beeps and the number that comes out. lineInput takes any character and leaves the
// judging to enterNumber, which starts again after a line that is not a number and writes to the
// caller's value only when it has one. Esc leaves both by way of LineInputResult::Cancelled. Echo
// begins at the cursor, so a test of lineInput sets the cursor inside the scripted run.
constexpr KeyCode KEY_F1 = 0x3B00;

class LineInputTest : public DialogTest {
protected:
    // A blank screen in a known attribute, so that every character found later was written by the
    // code under test.
    LineInputTest() { console.clearWindow(0, 0, 24, 79, INTERIOR); }
};

TEST_F(LineInputTest, KeysFillTheBufferInItsLayout) {
    struct Case {
        const char* what;
        // The capacity includes the closing 0Dh, so 4 leaves room for three characters.
        uint8_t capacity;
        std::vector<KeyCode> keys;
        LineInputResult result;
        std::string characters;
        // Most of these strings reach past the typed text, so the blanks also show that nothing
        // was left behind there.
        std::string echoed; // at row 5 from column 10
        size_t beeps;
    };
    const Case cases[] = {
        {"a fourth digit at capacity 4 beeps and is dropped",
         4,
         {keyOf('1'), keyOf('2'), keyOf('3'), keyOf('4'), KEY_ENTER},
         LineInputResult::Accepted,
         "123",
         "123 ",
         1},
        {"Backspace with nothing typed does nothing",
         4,
         {KEY_BACKSPACE, keyOf('7'), KEY_ENTER},
         LineInputResult::Accepted,
         "7",
         "7 ",
         0},
        {"Left takes the last character back like Backspace",
         4,
         {keyOf('1'), keyOf('2'), KEY_LEFT, keyOf('3'), KEY_ENTER},
         LineInputResult::Accepted,
         "13",
         "13 ",
         0},
        {"Backspace blanks what it takes back",
         6,
         {keyOf('a'), keyOf('b'), keyOf('c'), KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER},
         LineInputResult::Accepted,
         "a",
         "a   ",
         0},
        {"other extended keys are ignored",
         4,
         {keyOf('5'), KEY_F1, KEY_HOME, KEY_RIGHT, KEY_ENTER},
         LineInputResult::Accepted,
         "5",
         "5 ",
         0},
        {"no check while typing",
         4,
         {keyOf('1'), keyOf('2'), keyOf('a'), KEY_ENTER},
         LineInputResult::Accepted,
         "12a",
         "12a",
         0},
        {"Enter at once accepts an empty line",
         4,
         {KEY_ENTER},
         LineInputResult::Accepted,
         "",
         " ",
         0},
        {"Esc cancels with count 0",
         4,
         {keyOf('1'), keyOf('2'), KEY_ESC},
         LineInputResult::Cancelled,
         "",
         "12",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases write to the same row and the same speaker; without these two resets an
        // earlier echo or beep would count in the next case.
        console.clearWindow(5, 0, 5, 79, INTERIOR);
        machine.speaker.clearTones();
        LineInputBuffer buffer(c.capacity);
        LineInputResult result{};
        inModule(c.keys, [&] {
            console.setCursor(5, 10);
            result = lineInput(console, buffer);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(buffer.bytes[0], c.capacity);
        // The count leaves out the 0Dh: for "123" it is 3, and the 0Dh stands at byte 2 + 3 = 5.
        EXPECT_EQ(buffer.bytes[1], c.characters.size());
        EXPECT_EQ(buffer.characters(), c.characters);
        if (c.result == LineInputResult::Accepted) {
            EXPECT_EQ(buffer.bytes[2 + c.characters.size()], 0x0D) << "0Dh ends the characters";
        }
        // After Esc the echo stays on the screen although the count is 0, as the last case
        // expects.
        EXPECT_EQ(screen().text(5, 10, static_cast<int>(c.echoed.size())), c.echoed);
        EXPECT_EQ(beeps(), c.beeps);
    }
}

TEST_F(LineInputTest, TheCursorShowsWhileTypingAndGoesBackAfterTakingBack) {
    LineInputBuffer buffer(4);
    std::vector<std::pair<bool, uint8_t>> seen; // hidden, column at each key
    atEachKey = [&] {
        seen.emplace_back(machine.video.cursorHidden(), machine.video.cursor(0).column);
    };
    // Hidden beforehand, so a cursor seen at the first key must have been switched on by
    // lineInput.
    console.hideCursor();
    inModule({keyOf('1'), keyOf('2'), KEY_BACKSPACE, KEY_ENTER}, [&] {
        console.setCursor(5, 10);
        lineInput(console, buffer);
    });
    // One entry per key, taken before the key acts: column 10 at the start, 11 and 12 after the
    // two digits, and 11 again when Backspace has taken one back.
    const std::vector<std::pair<bool, uint8_t>> expected = {
        {false, 10}, {false, 11}, {false, 12}, {false, 11}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(machine.video.cursorHidden()) << "hidden again when the line is done";
}

class NumberEntryTest : public LineInputTest {
protected:
    static constexpr NumberField FIELD = {7, 30, 4, {9, 20}};
};

TEST_F(NumberEntryTest, ANonDigitShowsTheMessageFor30TicksAndTheEntryStartsAgain) {
    // The message row as each clock tick passes.
    std::vector<std::string> messageAtTick;
    // Each idle pass notes the message row and then moves the clock on by one tick. The wait could
    // not end if the clock stood still, and the number of notes is the length of the wait in
    // ticks.
    machine.idleHook = [&] {
        messageAtTick.push_back(screen().text(9, 20, 26));
        machine.clock.advance(1);
    };
    // Neither try spells 5, so the 42 below must come from the second one.
    uint16_t value = 5;
    LineInputResult result{};
    // The first line is complete before it is judged: the a is echoed like a digit, and the
    // message comes only after Enter.
    inModule({keyOf('1'), keyOf('2'), keyOf('a'), KEY_ENTER, keyOf('4'), keyOf('2'), KEY_ENTER},
             [&] { result = enterNumber(console, FIELD, value); });
    EXPECT_EQ(result, LineInputResult::Accepted);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(beeps(), 1u);
    ASSERT_EQ(messageAtTick.size(), 30u);
    for (const auto& shown : messageAtTick) EXPECT_EQ(shown, "Invalid number! Try Again.");
    EXPECT_EQ(screen().text(9, 20, 26), std::string(26, ' ')) << "overwritten by 26 blanks";

    ASSERT_EQ(shots.size(), 7u);
    const ScreenShot& fresh = shots[4]; // waiting for the first key of the second try
    EXPECT_TRUE(fresh.shows(7, 30, "   ", ATTR_REVERSE)) << "the field is cleared again";
    EXPECT_EQ(machine.video.cursor(0).row, 7);
    // The blank in the third place shows that nothing of "12a" is left under the new number.
    EXPECT_EQ(screen().text(7, 30, 3), "42 ");
}

// An empty line counts as accepted, so the result does not tell whether a number was typed; the
// value simply stays at 17. Leading zeros are allowed, and 007 gives 7.
TEST_F(NumberEntryTest, EmptyEntryKeepsTheValueAndEscCancels) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        LineInputResult result;
        uint16_t value;
    };
    const Case cases[] = {
        {"empty entry", {KEY_ENTER}, LineInputResult::Accepted, 17},
        {"Esc", {keyOf('9'), KEY_ESC}, LineInputResult::Cancelled, 17},
        {"three digits",
         {keyOf('2'), keyOf('5'), keyOf('5'), KEY_ENTER},
         LineInputResult::Accepted,
         255},
        {"leading zeros",
         {keyOf('0'), keyOf('0'), keyOf('7'), KEY_ENTER},
         LineInputResult::Accepted,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint16_t value = 17;
        LineInputResult result{};
        inModule(c.keys, [&] { result = enterNumber(console, FIELD, value); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(screen().attrs[7][30], ATTR_REVERSE);
    }
    // The beeps are not cleared between the cases, so this covers all four at once.
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(NumberEntryTest, NumbersAreShownAsThreeDigits) {
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "000"}, {7, "007"}, {42, "042"}, {255, "255"}, {999, "999"}};
    for (const auto& [value, digits] : cases) {
        SCOPED_TRACE(value);
        console.setCursor(3, 3);
        showNumber(console, value);
        EXPECT_EQ(screen().text(3, 3, 3), digits);
        // Reads the shown digits back. They must be taken as decimal in spite of the leading zero:
        // 042 is 42, where an octal reading would give 34.
        EXPECT_EQ(readNumber(digits), value);
    }
}

} // namespace
} // namespace retka::module
