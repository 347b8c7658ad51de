// "Text?" on the main bar: the text-entry screen over the bar, and the request kept from one
// activation to the next.
#include "module/frame/blocks.h"
#include "module/menu/text_step.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

constexpr KeyCode KEY_T = 0x1474, KEY_Q = 0x1071, KEY_F9 = 0x4300;

TEST(TextStep, TheTextItemOpensTheEntryScreenAndTheRequestStaysLoaded) {
    testing::ModuleHarness harness;
    harness.initialise();
    std::vector<std::string> titles, fields;
    std::vector<uint8_t> titleAttributes;
    harness.scripted.beforeEachKey = [&] {
        titles.push_back(harness.row(3, 21, 22));
        fields.push_back(harness.row(5, 9, 20));
        titleAttributes.push_back(harness.attribute(3, 21));
    };
    // F9 first: the request belongs to the loaded build, whatever ran before.
    harness.keys({KEY_T, KEY_F9});
    harness.type("Cat");
    harness.keys({KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    ASSERT_EQ(titles.size(), 7u);
    EXPECT_NE(titles[0], " ENTER TEXT TO GO FOR ") << "the main bar first";
    EXPECT_EQ(titles[1], " ENTER TEXT TO GO FOR ");
    EXPECT_EQ(titleAttributes[1], testing::HARNESS_BORDER) << "the title on the frame";
    EXPECT_EQ(fields[5], "Cat" + std::string(17, '\xB0'));
    EXPECT_EQ(textStepState().request.words[0].view(), "cat") << "Esc compiled the text";
    EXPECT_NE(titles[6], " ENTER TEXT TO GO FOR ") << "Esc leads back to the main bar";

    titles.clear();
    fields.clear();
    harness.keys({KEY_T, KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "Cat" + std::string(17, '\xB0')) << "the next activation shows it again";
}

} // namespace
} // namespace retka::module
