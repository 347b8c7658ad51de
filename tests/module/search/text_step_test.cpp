// "Text?" on the main bar: the text-entry screen over the bar, and the request kept from one
// activation to the next.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;

// The high byte is the key's scan code and the low byte its character: 14h with t, 10h with q.
constexpr KeyCode KEY_T = 0x1474, KEY_Q = 0x1071;

// One harness serves all three activations, since the test is about what the module keeps between
// them. A harness per call would start with an empty entry.
TEST(TextStep, TheTextItemOpensTheEntryScreenAndTheRequestStaysLoaded) {
    testing::ModuleHarness harness;
    // The word is in lower case here and typed as "Cat" below, so finding it also depends on the
    // entry's case-insensitive starting level. The second file lacks it and must stay out of the
    // export.
    std::ofstream(harness.driveC / "PETS.TXT", std::ios::binary) << "a cat\r\n";
    std::ofstream(harness.driveC / "BIRDS.TXT", std::ios::binary) << "a finch\r\n";
    harness.initialise();
    std::vector<std::string> titles, fields;
    std::vector<uint8_t> titleAttributes;
    // Samples the screen before each key acts. With T, C, a, t, Esc and Q, index 1 is the freshly
    // opened entry screen, index 4 the finished word at Esc, and index 5 the bar again at Q.
    harness.scripted.beforeEachKey = [&] {
        titles.push_back(harness.row(3, 21, 22));
        fields.push_back(harness.row(5, 9, 20));
        titleAttributes.push_back(harness.attribute(3, 21));
    };
    harness.keys({KEY_T});
    harness.type("Cat");
    harness.keys({KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_NE(titles[0], " ENTER TEXT TO GO FOR ") << "the main bar first";
    EXPECT_EQ(titles[1], " ENTER TEXT TO GO FOR ");
    EXPECT_EQ(titleAttributes[1], testing::HARNESS_BORDER) << "the title on the frame";
    EXPECT_EQ(fields[4], "Cat" + std::string(17, '\xB0'));
    EXPECT_NE(titles[5], " ENTER TEXT TO GO FOR ") << "Esc leads back to the main bar";

    // Esc compiled the text: an export of every file, which does not ask for it again, finds it.
    titles.clear();
    // The script goes through the output steps without a key for the text screen; if that screen
    // came up, it would take keys meant for later steps.
    harness.keys({keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'),
                  KEY_ENTER /* TEXT OUTPUT */, KEY_ENTER /* target path */});
    harness.type("FINDS");
    harness.keys({KEY_ENTER, KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty()) << "the run went as planned";
    for (const std::string& title : titles) EXPECT_NE(title, " ENTER TEXT TO GO FOR ");
    std::ifstream in(harness.driveC / "FINDS.QVD", std::ios::binary);
    const std::string exported{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(exported.find("FILE: C:\\PETS.TXT\r\nLINE:      1\r\na cat"), std::string::npos)
        << exported;
    EXPECT_EQ(exported.find("BIRDS"), std::string::npos);

    titles.clear();
    fields.clear();
    // Nothing is typed this time, so the text seen at Esc, index 1, can only come from the first
    // activation.
    harness.keys({KEY_T, KEY_ESC, KEY_Q});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "Cat" + std::string(17, '\xB0')) << "the next activation shows it again";
}

} // namespace
} // namespace retka::module
