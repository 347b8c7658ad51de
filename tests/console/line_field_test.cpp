// The entry field's keys, and the console output it sits in.
#include "console/console_keys.h"
#include "console/console_output.h"
#include "console/line_field.h"
#include "tests/console/console_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace retka::testing {
namespace {

using namespace console;

// Queues keys on a ConsoleMachine, lets the function under test take them, then compares its
// result and the screen. The field's keys are tested from a table, with a fresh machine for each
// row so that no key or cell is left over from another. The field is drawn from the cursor
// onwards, so tests that check its place set the cursor first.
struct FieldCase {
    const char* what;
    std::vector<platform::KeyCode> keys; // Enter follows unless the keys end with Esc
    std::string text;
    bool escaped = false;
};

// The cast keeps a char above 7Fh from widening as a negative number, which would set bits in the
// high byte.
std::vector<platform::KeyCode> typed(std::string_view text) {
    std::vector<platform::KeyCode> keys;
    for (char ch : text) keys.push_back(static_cast<uint8_t>(ch));
    return keys;
}

std::vector<platform::KeyCode> operator+(std::vector<platform::KeyCode> a,
                                         const std::vector<platform::KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LineField, EveryKeyEditsAsItSays) {
    // The field is 10 wide. Of twelve q's and XY, nine q's fill positions 0 to 8; the other three,
    // X and Y each overwrite position 9, which leaves Y.
    const std::vector<FieldCase> cases = {
        {"typed text", typed("abc"), "abc"},
        {"Enter alone", {}, ""},
        {"Backspace closes up",
         typed("abc") + std::vector<platform::KeyCode>{KEY_LEFT, KEY_BACKSPACE}, "ac"},
        {"Backspace at the start", std::vector<platform::KeyCode>{KEY_BACKSPACE} + typed("x"), "x"},
        {"Del under the cursor", typed("abc") + std::vector<platform::KeyCode>{KEY_HOME, KEY_DEL},
         "bc"},
        {"Home then overwrite",
         typed("abc") + std::vector<platform::KeyCode>{KEY_HOME} + typed("X"), "Xbc"},
        {"End goes behind the last non-blank",
         typed("ab") + std::vector<platform::KeyCode>{KEY_HOME, KEY_END} + typed("c"), "abc"},
        {"Right over blanks keeps inner blanks",
         typed("a") + std::vector<platform::KeyCode>{KEY_RIGHT} + typed("b"), "a b"},
        {"Left stops at the start", std::vector<platform::KeyCode>{KEY_LEFT, KEY_LEFT} + typed("z"),
         "z"},
        {"trailing blanks are cut", typed("ab  "), "ab"},
        {"the last position is overwritten, never passed", typed(std::string(12, 'q') + "XY"),
         std::string(9, 'q') + "Y"},
        {"Esc gives up", typed("abc") + std::vector<platform::KeyCode>{KEY_ESC}, "", true},
    };
    for (const FieldCase& c : cases) {
        ConsoleMachine m;
        for (auto key : c.keys) m.key(key);
        if (!c.escaped) m.key(KEY_ENTER);
        m.machine.video.setCursor(0, 3, 5);
        const LineFieldResult result = editLineField(m.machine.keyboard, m.machine.video, 10, 0x70);
        EXPECT_EQ(result.escaped, c.escaped) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
        // Input that ends also counts as escaped, so this shows that the Esc key itself ended the
        // Esc case, not an empty script.
        EXPECT_FALSE(m.ranOut()) << c.what;
    }
}

TEST(LineField, IsDrawnInReverseVideoAtTheCursor) {
    ConsoleMachine m;
    m.type("ab");
    m.machine.video.setCursor(0, 3, 5);
    m.key(KEY_ENTER);
    editLineField(m.machine.keyboard, m.machine.video, 10, 0x70);
    EXPECT_EQ(m.row(3).substr(5, 10), "ab        ");
    // Ten cells from column 5 are columns 5 to 14; their neighbours 4 and 15 must keep the
    // screen's own attribute.
    EXPECT_EQ(m.attribute(3, 4), 0x07);
    EXPECT_EQ(m.attribute(3, 5), 0x70);
    EXPECT_EQ(m.attribute(3, 14), 0x70);
    EXPECT_EQ(m.attribute(3, 15), 0x07);
}

TEST(LineField, InputThatEndsIsEsc) {
    ConsoleMachine m;
    m.type("ab");
    EXPECT_TRUE(editLineField(m.machine.keyboard, m.machine.video, 10, 0x70).escaped);
    EXPECT_TRUE(m.ranOut());
}

TEST(ConsoleOutput, NewLinesAndTabsAsTheConsoleShowsThem) {
    ConsoleMachine m;
    ConsoleOutput out(m.machine.video);
    // Tab stops are 8 columns apart. The first tab goes from column 0 to 8; the second already
    // stands at 8, behind the digits, and must go on to 16.
    out.write("ab\n\tc\n12345678\tx");
    EXPECT_EQ(m.row(0).substr(0, 3), "ab ");
    EXPECT_EQ(m.row(1).substr(0, 9), "        c");
    EXPECT_EQ(m.row(2).substr(0, 17), "12345678        x");
}

TEST(ConsoleOutput, ScrollsWhenTheScreenIsFull) {
    ConsoleMachine m;
    ConsoleOutput out(m.machine.video);
    for (int i = 0; i < 30; ++i) out.write("line " + std::to_string(i) + "\n");
    EXPECT_EQ(m.row(23).substr(0, 8), "line 29 ");
    EXPECT_EQ(m.row(0).substr(0, 7), "line 6 ");
}

TEST(KeyEcho, PrintableKeysEchoAndALineEndsAtEnter) {
    ConsoleMachine m;
    m.type("x");
    m.key(KEY_LEFT);
    EXPECT_EQ(readEchoedKey(m.machine.keyboard, m.machine.video), 'x');
    EXPECT_EQ(readEchoedKey(m.machine.keyboard, m.machine.video), KEY_LEFT);
    EXPECT_EQ(m.row(0).substr(0, 2), "x ");
    // The script can be refilled between calls, because the keyboard loses its source only when a
    // call waits on an empty script.
    m.type("ok");
    m.key(KEY_ENTER);
    EXPECT_TRUE(readLineUntilEnter(m.machine.keyboard, m.machine.video));
    m.key(KEY_ESC);
    EXPECT_FALSE(readLineUntilEnter(m.machine.keyboard, m.machine.video));
}

} // namespace
} // namespace retka::testing
