// The smallest build's configuration screen: two options; the printer line is still drawn but
// its key is refused like any other unknown key.
#include "module/frame/blocks.h"
#include "tests/module/menu/configuration_fixture.h"

namespace retka::module {
namespace {

// Plays five keys into the smallest build's configuration screen and compares characters and
// colours of the screens seen before each key.
static_assert(CONFIGURATION_OPTIONS == 2);

using testing::HARNESS_INTERIOR;
// Flips the intensity bit of the text attribute, the colour this screen gives to option keys and
// current values.
constexpr uint8_t HOT = HARNESS_INTERIOR ^ 0x08;

TEST(SmallestConfiguration, ThreeIsRefusedThoughItsLineIsDrawn) {
    testing::ModuleHarness harness(loadSmallestBuild);
    harness.initialise();
    std::vector<ScreenShot> shots;
    harness.scripted.beforeEachKey = [&] { shots.push_back(shotOf(harness)); };
    for (KeyCode key : typed("34"
                             "1"
                             "2"
                             "\x1B"))
        harness.keys({key});
    EXPECT_EQ(harness.call(FN_CONFIGURATION), RESULT_OPTIONS);
    ASSERT_EQ(shots.size(), 5u);

    const ScreenShot& box = shots[0];
    EXPECT_TRUE(box.shows(6, 21, "ENTER OPTION NUMBER: 1 or 2", HARNESS_INTERIOR));
    // The prompt is 27 characters from column 21, so it ends at column 47 and the cells after it
    // must be blank.
    EXPECT_EQ(box.text(6, 48, 7), std::string(7, ' '));
    EXPECT_TRUE(box.shows(12, 12, "3", HOT));
    EXPECT_TRUE(box.shows(12, 13, ": Change Printer Options", HARNESS_INTERIOR));
    EXPECT_EQ(box.text(14, 10, 58), std::string(58, ' ')) << "no compression line";
    // shots[1] follows the 3 and shots[2] the 4; both must equal the untouched box in colour too.
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(::testing::Message() << "after key " << i);
        EXPECT_EQ(shots[i].chars, box.chars);
        EXPECT_EQ(shots[i].attrs, box.attrs);
    }
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
    // 1 and 2 still work.
    EXPECT_TRUE(shots[3].shows(8, 42, "ASCII-8 Bit (Usual)   ", HOT));
    EXPECT_TRUE(shots[4].shows(10, 45, "All files on disk   ", HOT));
}

} // namespace
} // namespace retka::module
