// The reduced build's configuration screen offers three options: no compression optimisation.
#include "module/frame/blocks.h"
#include "tests/module/menu/configuration_fixture.h"

namespace retka::module {
namespace {

// Runs the configuration screen of the reduced build from a key script and checks pictures of the
// box taken before each key.
static_assert(CONFIGURATION_OPTIONS == 3);

TEST(ReducedConfiguration, AsksForThreeOptionsAndIgnoresFour) {
    testing::ModuleHarness harness(loadReducedBuild);
    harness.initialise();
    std::vector<ScreenShot> shots;
    harness.scripted.beforeEachKey = [&] { shots.push_back(shotOf(harness)); };
    // The seven keys are 4, 3, Esc, Esc, Enter, y and Esc; shots[k] is the screen after k of them,
    // so shots[1] shows the effect of 4 and shots[2] that of 3.
    for (KeyCode key : typed("4"
                             "3\x1B\x1B\ry"
                             "\x1B"))
        harness.keys({key});
    EXPECT_EQ(harness.call(FN_CONFIGURATION), RESULT_OPTIONS);
    ASSERT_EQ(shots.size(), 7u);

    const ScreenShot& box = shots[0];
    EXPECT_TRUE(box.shows(6, 21, "ENTER OPTION NUMBER: 1, 2, or 3", testing::HARNESS_INTERIOR));
    // The prompt fills columns 21 to 51, so a longer list of numbers would run on into column 52.
    EXPECT_EQ(box.text(6, 52, 3), "   ");
    EXPECT_EQ(box.text(12, 12, 25), "3: Change Printer Options");
    EXPECT_EQ(box.text(14, 10, 58), std::string(58, ' ')) << "no compression line";
    EXPECT_EQ(box.text(16, 11, 12), "Esc: Options");
    EXPECT_EQ(shots[1].chars, box.chars) << "4 does nothing";
    EXPECT_EQ(shots[2].text(5, 27, 22), "Change Printer Options")
        << "3 still opens the printer options";
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
}

} // namespace
} // namespace retka::module
