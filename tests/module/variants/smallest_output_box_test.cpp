// The smallest build's OUTPUT box has three items and its help lines two rows higher.
#include "module/menu/output_box.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

TEST(SmallestOutputBox, ThreeItemsAndNoWritingOrPrinting) {
    MenuState menu;
    std::optional<uint8_t> result;
    FunctionTable table;
    table.activate = [&](Frame& f) { result = runOutputBox(f, menu); };
    testing::FrameHarness h(testing::HarnessOptions{}, table);
    std::vector<std::string> screen;
    h.scripted.beforeEachKey = [&] {
        if (screen.empty())
            for (int r = 0; r < 25; ++r) screen.push_back(h.row(r));
    };
    h.scripted.script = {0x1177 /* w: not here */, 0x1970 /* p: not here */, 0x1F73 /* s */};
    h.call(9);
    EXPECT_EQ(result, MODE_SUMMARIZE);
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[5].substr(27, 24), "View\xFF" "each\xFF" "find\xFF" "on\xFF" "screen");
    EXPECT_EQ(screen[7].substr(27, 17), "Summarize\xFF" "results");
    EXPECT_EQ(screen[9].substr(27, 24), "Browse\xFF" "without\xFF" "searching");
    EXPECT_EQ(screen[11].substr(27, 20), std::string(20, ' '));
    EXPECT_EQ(screen[13].substr(29, 16), "Esc  : Main Menu");
    EXPECT_EQ(screen[14].substr(29, 21), "Enter: Execute Search");
    EXPECT_EQ(screen[15].substr(29, 16), std::string(16, ' '));
}

} // namespace
} // namespace retka::module
