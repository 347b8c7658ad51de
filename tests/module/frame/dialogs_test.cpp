// The yes/no question, the box message and the boxed menu.
#include "module/frame/dialogs.h"
#include "module/frame/menu_driver.h"
#include "tests/module/frame/dialog_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Enter counts as yes. Keys without a meaning, Esc among them, do not end the question: in the
// sixth case three keys are passed over before n answers it.
TEST_F(DialogTest, YesNoTakesEnterAndTheLettersOnly) {
    struct Case {
        std::vector<KeyCode> keys;
        bool yes;
    };
    const Case cases[] = {
        {{KEY_ENTER}, true},
        {{keyOf('y')}, true},
        {{keyOf('Y')}, true},
        {{keyOf('n')}, false},
        {{keyOf('N')}, false},
        {{KEY_ESC, keyOf('x'), KEY_DOWN, keyOf('n')}, false},
        {{keyOf(' '), KeyCode{0x3B00}, keyOf('Y')}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "last key " << std::hex << c.keys.back());
        // Starts as the opposite of the expected answer, so a dialog that returned without giving
        // one could not pass.
        bool yes = !c.yes;
        inModule(c.keys, [&] { yes = askYesNo(console); });
        EXPECT_EQ(yes, c.yes);
        // One screen is recorded per key read, so the count shows that the question read on to the
        // last key and stopped there.
        EXPECT_EQ(shots.size(), c.keys.size()) << "other keys are read and ignored";
    }
}

TEST_F(DialogTest, BoxMessageBeepsStays30TicksAndClearsItsLine) {
    console.clearWindow(13, 0, 13, 79, ATTR_NORMAL);
    // The two markers stand just outside the message's field, which is columns 2 to 66. They must
    // survive when the field is cleared.
    for (uint8_t column : {1, 67}) {
        console.setCursor(13, column);
        console.putCharacter('#');
    }
    int ticksShown = 0;
    // This replaces the fixture's hook, so it has to advance the clock itself or the wait would
    // not end. The text is checked before each tick, which makes 30 sightings equal to 30 ticks on
    // the screen.
    machine.idleHook = [&] {
        ticksShown += screen().text(13, 2, 19) == "File spec required!";
        machine.clock.advance(1);
    };
    const uint32_t start = machine.clock.ticks();
    showBoxMessage(console, MSG_FILE_SPEC_REQUIRED);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(ticksShown, 30);
    EXPECT_EQ(machine.clock.ticks() - start, 30u);
    const ScreenShot after = screen();
    // Clearing fills the 66 - 2 + 1 = 65 columns with blanks in the interior colour, not in the
    // attribute the line had before.
    EXPECT_TRUE(after.shows(13, 2, std::string(65, ' '), INTERIOR)) << "columns 2 to 66";
    EXPECT_EQ(after.text(13, 1, 1), "#");
    EXPECT_EQ(after.text(13, 67, 1), "#");
}

// A menu of three items over a screen full of other text, for checking both the drawing and the
// way it is undone. The tables are tied together by position: the order of the keys fixes the
// order of the handlers, and a handler's number picks the item.
class BoxedMenuTest : public DialogTest {
protected:
    // The words of the first item are joined by FFh, so that the bar covers all three. The literal
    // is split after each FFh because the e and f that follow would be read as more hex digits.
    static constexpr HotLetterItem ITEMS[] = {{0,
                                               {6, 30,
                                                "View\xFF"
                                                "each\xFF"
                                                "find"}},
                                              {0, {8, 30, "Summarize"}},
                                              {0, {10, 30, "Browse"}}};
    // Row 4 is the top row of the box, so the title is written over the frame itself.
    static constexpr ScreenText TITLES[] = {{4, 36, " OUTPUT "}};
    static constexpr ScreenText HELP[] = {{12, 28, "Esc  : Cancel"}};
    // clang-format off
    static constexpr MenuHandler HANDLERS[] = {
        {MenuAction::None, 0},
        {MenuAction::Choose, 0}, {MenuAction::Choose, 0}, {MenuAction::Choose, 1},
        {MenuAction::Choose, 1}, {MenuAction::Choose, 2}, {MenuAction::Choose, 2},
        {MenuAction::Accept, 0}, {MenuAction::Cancel, 0},
        {MenuAction::Previous, 0}, {MenuAction::Next, 0},
    };
    // Eight character keys and two extended ones make ten, and the entry for no match makes eleven
    // handlers. S is the fourth key, gives 8 in the matcher and so reaches entry 4, which chooses
    // item 1.
    static constexpr MenuDescriptor MENU = {4, 26, 13, 52, TITLES, HELP, ITEMS,
                                            {"vVsSbB\x0D\x1B", "\x48\x50"}, HANDLERS};
    // clang-format on
    static_assert(std::size(HANDLERS) == MENU.keys.size() + 1);

    BoxedMenuTest() {
        // Something of the interrupted program's under the box.
        for (uint8_t row = 0; row < 25; ++row) {
            // Each row is filled with a letter of its own, a for row 0 up to y for row 24, so a
            // region put back at the wrong row would not match the copy in before.
            console.setCursor(row, 0);
            for (int i = 0; i < 80; ++i) console.putCharacterWithAttribute('a' + row, 0x02);
        }
        before = screen();
    }
    ScreenShot before;
};

// The three runs leave by Enter, by Esc and by a letter. They share current, so each one starts on
// the item where the one before it ended.
TEST_F(BoxedMenuTest, ShowsTheBoxAndGivesTheRegionBackOnEveryWayOut) {
    uint16_t current = 0;
    MenuChoice choice;
    // There is one screen for each key: the first, taken before Down, has the bar on item 0, and
    // the second, taken before Enter, has it on item 1.
    inModule({KEY_DOWN, KEY_ENTER}, [&] { choice = runBoxedMenu(console, MENU, current); });
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.item, 1);
    ASSERT_EQ(shots.size(), 2u);
    const ScreenShot& shown = shots[0];
    EXPECT_TRUE(shown.shows(4, 26, "\xC9", BORDER));
    EXPECT_TRUE(shown.shows(13, 52, "\xBC", BORDER));
    EXPECT_TRUE(shown.shows(4, 36, " OUTPUT ", BORDER)) << "the title keeps the frame's colour";
    EXPECT_TRUE(shown.shows(12, 28, "Esc  ", INTERIOR ^ 0x08));
    // The help text starts at column 28 and its key name takes five characters, so the plain
    // colour begins at column 33.
    EXPECT_TRUE(shown.shows(12, 33, ": Cancel", INTERIOR));
    EXPECT_TRUE(shown.shows(6, 30,
                            "View\xFF"
                            "each\xFF"
                            "find",
                            HIGHLIGHT));
    EXPECT_TRUE(shots[1].shows(8, 30, "Summarize", HIGHLIGHT));
    EXPECT_EQ(current, 2) << "the current item is kept as index x 2";
    expectRegionsGivenBack();
    // Characters and attributes are compared over the whole screen, so anything left behind
    // outside the box would be found too.
    EXPECT_EQ(screen().chars, before.chars);
    EXPECT_EQ(screen().attrs, before.attrs);

    // The next use starts on the item chosen last; Esc leaves the same way.
    inModule({KEY_ESC}, [&] { choice = runBoxedMenu(console, MENU, current); });
    EXPECT_FALSE(choice.accepted);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].shows(8, 30, "Summarize", HIGHLIGHT));
    EXPECT_TRUE(shots[0].shows(6, 30, "V", INTERIOR ^ 0x08)) << "the hot letter of another item";
    expectRegionsGivenBack();
    EXPECT_EQ(screen().chars, before.chars);

    // The letter b is the fifth key, which leads to entry 5 and item 2. It is accepted without
    // Enter, although the bar started on item 1.
    inModule({keyOf('b')}, [&] { choice = runBoxedMenu(console, MENU, current); });
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.item, 2);
    expectRegionsGivenBack();
}

} // namespace
} // namespace retka::module
