// A document in its word processor's format is shown in the viewer as its text, without
// its codes, when the source program's profile is that word processor's.
#include "module/viewer/browse.h"
#include "settings/catalogue.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace retka::module {
namespace {

TEST(FormatsInViewer, WordPerfectFiveShowsItsTextWithoutItsCodes) {
    FunctionTable table;
    table.activate = [](Frame& frame) { browseFileAt(frame, "C:\\WP5.WP"); };
    testing::FrameHarness harness({}, table);
    const auto catalogue = settings::deliveredProfileTable();
    // The index depends on the order of the delivered table; the name check stops the test if
    // another profile stands there.
    const auto& wordPerfect5 = catalogue[26];
    ASSERT_EQ(wordPerfect5.name().substr(0, 13), "WordPerfect 5");
    // The profile must be in its slot before the call, since it decides how the document's bytes
    // are read.
    std::copy(wordPerfect5.bytes.begin(), wordPerfect5.bytes.end(),
              harness.segment.bytes.begin() + testing::HARNESS_PROFILE_SLOT);
    std::filesystem::copy_file(std::string(RETKA_SOURCE_DIR) + "/tests/fixtures/WP5.WP",
                               harness.driveC / "WP5.WP");

    std::vector<std::string> page;
    // Rows are collected while the viewer waits for a key, so the single Esc yields one page of 17
    // rows.
    harness.scripted.beforeEachKey = [&] {
        for (int r = 4; r < 21; ++r) page.push_back(harness.row(r));
    };
    harness.keys({KEY_ESC});
    harness.call(9);
    ASSERT_FALSE(page.empty());
    std::string text;
    // The line break keeps a phrase from matching across two rows.
    for (const auto& row : page) text += row + "\n";
    EXPECT_NE(text.find("Annual"), std::string::npos) << text;
    EXPECT_NE(text.find(" report"), std::string::npos) << text;
    EXPECT_NE(text.find("Net profit doubled."), std::string::npos) << text;
    EXPECT_EQ(text.find("Prefix text never shown."), std::string::npos) << "the header is skipped";
    // WPC belongs to the signature at the start of a WordPerfect file, which is not document text.
    EXPECT_EQ(text.find("WPC"), std::string::npos);
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would slip past the range
        // check without the cast.
        auto byte = static_cast<uint8_t>(ch);
        EXPECT_FALSE(byte >= 0xC0 && byte <= 0xD1) << "a function code on screen: " << int(byte);
    }
}

} // namespace
} // namespace retka::module
