// Go To Line: the prompt on rows 21-24, the number typed, and where the page goes: the top of
// the file, a line before or after the current top, or the last page when the file ends first.
#include "tests/module/viewer/viewer_fixture.h"

namespace retka::module {
namespace {

// Turns the text into the keys that would type it, one per character, so a case can write "25"
// instead of two key codes.
std::vector<KeyCode> typed(const std::string& text) {
    std::vector<KeyCode> keys;
    for (char ch : text) keys.push_back(keyOf(ch));
    return keys;
}

TEST_F(ViewerTest, GoToLineMovesTheTopToTheLineOrShowsTheLastPage) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        size_t topLine;
    };
    // The upper-case key is used in most rows and the lower-case one in the "past the end" row, so
    // both forms of the command are covered.
    const KeyCode L = keyOf('L');
    auto join = [](std::initializer_list<std::vector<KeyCode>> parts) {
        std::vector<KeyCode> keys;
        for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    const std::vector<KeyCode> enter = {KEY_ENTER};
    const Case cases[] = {
        {"forward", join({{L}, typed("25"), enter}), 25},
        {"back to a smaller number",
         join({{KEY_F7}, typed("25"), enter, {KEY_ALT_L}, typed("10"), enter}), 10},
        {"past the end: the last page", join({{keyOf('l')}, typed("99999"), enter}), 44},
        {"0 is the top of the file", join({{KEY_PGDN, L}, typed("0"), enter}), 1},
        {"1 is the top of the file", join({{KEY_PGDN, L}, typed("1"), enter}), 1},
        {"the same line stays", join({{KEY_PGDN, L}, typed("18"), enter}), 18},
        {"Enter on nothing returns unchanged", join({{KEY_PGDN, L}, enter}), 18},
        {"Esc returns unchanged", join({{KEY_PGDN, L}, typed("40"), {KEY_ESC}}), 18},
        {"Backspace and Left take digits back",
         join({{L}, typed("39"), {KEY_BACKSPACE}, typed("0"), {KEY_LEFT}, typed("1"), enter}), 31},
        {"a non-digit asks again", join({{L}, typed("1x"), enter, typed("7"), enter}), 7},
        {"after End the top's line is counted first", join({{KEY_END, L}, typed("30"), enter}), 30},
        {"after End, a smaller line", join({{KEY_END, L}, typed("43"), enter}), 43},
    };
    const std::string text = numberedLines(60);
    const std::vector<std::string> rows = displayRows(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        // Queued one at a time because browse() takes an initializer list and cannot be handed a
        // vector; the Esc it adds comes after them.
        for (KeyCode key : c.keys) harness.keys({key});
        browse(text, {KEY_ESC});
        // One screen is kept before each key, Esc included, so the last one shows the page the
        // case's keys led to. A lower count would mean that keys were left unread.
        ASSERT_EQ(snapshots.size(), c.keys.size() + 1);
        // topLine counts from 1 as the user does, while pageAt() takes an index from 0.
        EXPECT_EQ(snapshots.back().page(), pageAt(rows, c.topLine - 1)) << "top line " << c.topLine;
        // The prompt blanks the help rows, so they have to be drawn again on leaving it, by Esc as
        // well as by Enter.
        EXPECT_EQ(snapshots.back().rows[22].substr(0, 21), "Arrows: Scroll Screen") << "help again";
    }
}

TEST_F(ViewerTest, GoToLineAsksOnRowTwentyThreeAndRefusesANonDigit) {
    const size_t beepsBefore = harness.machine.speaker.tones().size();
    // The screens are 0 the page, 1 the empty prompt, 2 the letter typed, 3 the prompt after the
    // refusal, 4 the page again. The first Esc leaves the prompt, the second the viewer.
    browse(numberedLines(30), {keyOf('L'), keyOf('a'), KEY_ENTER, KEY_ESC, KEY_ESC});
    ASSERT_EQ(snapshots.size(), 5u);
    const Snapshot& asking = snapshots[1];
    EXPECT_EQ(asking.rows[23], padded("Go To Line: "));
    for (int r : {21, 22, 24}) EXPECT_EQ(asking.rows[r], padded("")) << "row " << r << " cleared";
    EXPECT_EQ(snapshots[3].rows[23], padded("Go To Line: ")) << "asked again after the refusal";
    EXPECT_EQ(harness.machine.speaker.tones().size() - beepsBefore, 1u)
        << "one beep for the letter";
}

TEST_F(ViewerTest, AtAFindTheLineOfAnUnknownTopIsCountedFromTheFind) {
    std::string text = numberedLines(99) + "the target\r\n" + numberedLines(100);
    harness.keys({KEY_END, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_PGUP,
                  keyOf('L'), keyOf('7'), keyOf('0'), KEY_ENTER});
    review(text, requestFor("target"), {KEY_ESC});
    ASSERT_EQ(snapshots.size(), 13u);
    EXPECT_EQ(snapshots[8].rows[4], padded("line 65")) << "End, then seven pages up";
    EXPECT_EQ(snapshots[12].rows[4], padded("line 70"));
}

} // namespace
} // namespace retka::module
