// The smallest build's main bar has no "Files?" and its items close up.
#include "module/build_options.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

// Walks the highlight along the main bar and records, before each key, the text of row 1 and the
// column where the highlight starts.
static_assert(!HAS_FILE_LIST && !HAS_EXPORT && !HAS_UTILITIES);

TEST(SmallestMainBar, ItemsStandAtTheirOwnColumns) {
    testing::ModuleHarness harness(loadSmallestBuild);
    harness.initialise();
    std::string row1;
    std::vector<int> bars;
    harness.scripted.beforeEachKey = [&] {
        row1 = harness.row(1);
        for (int c = 0; c < 80; ++c) {
            // A column counts as a start when its left neighbour isn't highlighted; column 0 has
            // none, hence the test before looking at c - 1.
            if (harness.attribute(1, c) == testing::HARNESS_HIGHLIGHT &&
                (c == 0 || harness.attribute(1, c - 1) != testing::HARNESS_HIGHLIGHT)) {
                bars.push_back(c);
            }
        }
    };
    harness.keys({0x4D00, 0x4D00, 0x2166 /* f does nothing */, 0x1071});
    EXPECT_EQ(harness.call(4), 9);
    const std::pair<int, const char*> items[] = {{3, "Text?"}, {12, "Drive\\Directory?"},
                                                 {32, "View?"}, {41, "Retka\xFFIt"},
                                                 {55, "Quit"}, {64, "Options"}};
    for (const auto& [column, text] : items) {
        EXPECT_EQ(row1.substr(column, std::string(text).size()), text) << text;
    }
    EXPECT_EQ(row1.find("Files?"), std::string::npos);
    // Four keys give four entries: the start at 3, two moves right to 12 and 32, and 32 again
    // after f.
    EXPECT_EQ(bars, (std::vector<int>{3, 12, 32, 32}));
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
}

} // namespace
} // namespace retka::module
