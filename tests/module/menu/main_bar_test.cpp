// The main bar as the user sees it in the full build.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_BORDER;
using testing::HARNESS_HIGHLIGHT;
using testing::HARNESS_INTERIOR;

// Flipping bit 3 of a text attribute switches the foreground's intensity, so a hot letter keeps
// the interior's colours and differs in brightness.
constexpr uint8_t HOT = HARNESS_INTERIOR ^ 0x08;
// The high byte is the scan code and the low byte the character: 0x1071 is scan code 0x10 with 'q'
// (0x71).
constexpr KeyCode KEY_Q = 0x1071, KEY_O = 0x186F;

class MainBarTest : public ::testing::Test {
protected:
    MainBarTest() { harness.initialise(); }
    // The highlighted run on row 1 as (first column, length).
    std::pair<int, int> highlighted() const {
        // With no highlighted cell the result stays {-1, 0}, which the activation test uses to
        // tell that no bar is active.
        int first = -1, length = 0;
        for (int c = 0; c < 80; ++c) {
            if (harness.attribute(1, c) == HARNESS_HIGHLIGHT) {
                if (first < 0) first = c;
                // Counts highlighted cells without checking that they adjoin, so two separate runs
                // would be reported as one, with their lengths added.
                ++length;
            }
        }
        return {first, length};
    }
    testing::ModuleHarness harness;
};

TEST_F(MainBarTest, BarShowsTitleItemsAndHotLetters) {
    std::string row1;
    harness.scripted.beforeEachKey = [&] { row1 = harness.row(1); };
    harness.keys({KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);

    EXPECT_EQ(harness.row(0, 27, 17), " Retka Main Menu ");
    // In code page 437 these four bytes are the corners of a double-line box, here spanning rows 0
    // to 2 and columns 0 to 72.
    EXPECT_EQ(harness.row(0, 0, 1), "\xC9");
    EXPECT_EQ(harness.row(0, 72, 1), "\xBB");
    EXPECT_EQ(harness.row(2, 0, 1), "\xC8");
    EXPECT_EQ(harness.row(2, 72, 1), "\xBC");
    EXPECT_EQ(harness.attribute(0, 0), HARNESS_BORDER);
    EXPECT_EQ(harness.attribute(1, 72), HARNESS_BORDER);
    EXPECT_EQ(harness.attribute(0, 73), 0x07) << "the attributes outside the box were reset";

    struct Item {
        int column;
        const char* text;
    };
    // Byte 0xFF displays as a blank but is not a space, so it keeps the two words of one item
    // joined.
    const Item items[] = {{3, "Text?"}, {10, "Drive\\Directory?"}, {29, "Files?"}, {38, "View?"},
                          {45, "Retka\xFFIt"}, {57, "Quit"}, {64, "Options"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.text);
        std::string text = item.text;
        EXPECT_EQ(row1.substr(item.column, text.size()), text);
        // Attributes are read after the call has returned. At the key wait Text? carries the
        // highlight on columns 3 to 7, which would hide its hot letter.
        EXPECT_EQ(harness.attribute(1, item.column), HOT);
        EXPECT_EQ(harness.attribute(1, item.column + 1), HARNESS_INTERIOR);
    }
}

TEST_F(MainBarTest, HighlightMovesWithLeftAndRightAndWraps) {
    std::vector<std::pair<int, int>> seen;
    harness.scripted.beforeEachKey = [&] { seen.push_back(highlighted()); };
    harness.keys({KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_RIGHT, KEY_Q});
    harness.call(4);
    // Each entry is the bar before a key, so a key's effect shows in the next one. The third Left
    // wraps from Text? at 3 to Options at 64, and the Right after it wraps back.
    const std::vector<std::pair<int, int>> expected = {
        {3, 5}, {10, 16}, {29, 6}, {10, 16}, {3, 5}, {64, 7}, {3, 5}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen[0].second, 5);
}

TEST_F(MainBarTest, RetkaItIsHighlightedAsOneUnit) {
    std::pair<int, int> bar;
    // Overwritten before each key, so what remains is the bar after four steps right: 3, 10, 29,
    // 38, 45. The length 8 includes the joining 0xFF.
    harness.scripted.beforeEachKey = [&] { bar = highlighted(); };
    harness.keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_Q});
    harness.call(4);
    EXPECT_EQ(bar, std::make_pair(45, 8));
}

TEST_F(MainBarTest, QuitOptionsAndEscLeaveWithTheirResults) {
    struct Case {
        std::vector<KeyCode> keys;
        uint16_t result;
    };
    // 0x1051 and 0x184F are the capital Q and O. One Left from Text? wraps to Options and a second
    // reaches Quit, so Enter gives the same results as the letters.
    const Case cases[] = {
        {{KEY_Q}, RESULT_DONE},
        {{0x1051}, RESULT_DONE},
        {{KEY_O}, RESULT_OPTIONS},
        {{0x184F}, RESULT_OPTIONS},
        {{KEY_ESC}, RESULT_DONE},
        {{KEY_LEFT, KEY_ENTER}, RESULT_OPTIONS},
        {{KEY_LEFT, KEY_LEFT, KEY_ENTER}, RESULT_DONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first key " << std::hex << c.keys.front());
        // A new harness for each case puts the bar back on Text?, which the Left counts rely on.
        testing::ModuleHarness fresh;
        fresh.initialise();
        fresh.scripted.script.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(fresh.call(4), c.result);
        // An unused key would mean that the call returned too early, for instance on Left before
        // Enter was read.
        EXPECT_TRUE(fresh.scripted.script.empty());
    }
}

TEST_F(MainBarTest, KeysOutsideTheTableDoNothing) {
    harness.keys({0x2C7A /* z */, KEY_UP, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
}

TEST_F(MainBarTest, ActivationStartsWithTheTextStepAndEscMakesTheBarActive) {
    std::vector<std::string> firstRows;
    std::vector<int> bars;
    harness.scripted.beforeEachKey = [&] {
        firstRows.push_back(harness.row(0, 27, 17));
        bars.push_back(highlighted().first);
    };
    harness.keys({KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(9), RESULT_DONE);
    // Stops the test before the indexing below if the number of key waits is not two; firstRows
    // grows together with bars.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], -1) << "the text step, no bar highlighted";
    EXPECT_EQ(bars[1], 3) << "Esc: the bar becomes active on Text?";
    EXPECT_EQ(firstRows[1], " Retka Main Menu ");
}

TEST_F(MainBarTest, OptionsMenuRoundTripComesBackToTheBar) {
    harness.keys({KEY_O});
    EXPECT_EQ(harness.call(4), RESULT_OPTIONS);
    harness.keys({KEY_Q});
    EXPECT_EQ(harness.call(3), RESULT_DONE);
    EXPECT_EQ(harness.row(0, 27, 17), " Retka Main Menu ");
    std::string box;
    // Set after the first two calls, so the text comes from the wait inside call 10.
    harness.scripted.beforeEachKey = [&] { box = harness.row(4, 50, 11); };
    harness.keys({KEY_ESC});
    EXPECT_EQ(harness.call(10), RESULT_OPTIONS) << "Esc in the UTILITIES box: the options menu";
    EXPECT_EQ(box, " UTILITIES ");
}

TEST_F(MainBarTest, ScreenIsSavedAroundEveryCall) {
    harness.keys({KEY_ESC, KEY_Q});
    harness.call(9);
    EXPECT_EQ(harness.regions.saves, harness.regions.restores);
    EXPECT_EQ(harness.regions.depth(), 0u);
    // Equal totals alone could hide a restore that came before its save, so unmatched ones are
    // checked separately.
    EXPECT_EQ(harness.regions.unmatchedRestores, 0);
    EXPECT_EQ(harness.regions.unknownServices, 0);
}

} // namespace
} // namespace retka::module
