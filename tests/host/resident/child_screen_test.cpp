// How far into each row the child has written since the row was last cleared whole: the cells
// that are the line's own for a terminal, erased later or not.
#include "host/resident/child_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace retka::host {
namespace {

TEST(ChildScreenTest, CountsTheColumnsEachRowWasWrittenTo) {
    struct Case {
        const char* output;
        std::vector<int> used; // rows 0, 1, 2 of a 20 x 3 screen
    };
    const Case cases[] = {
        {"abc", {3, 0, 0}},
        {"ab  ", {4, 0, 0}},
        {"aaaaaaaaaa\r\x1b[31mred\x1b[K", {10, 0, 0}},
        {"ab\x1b[5C\x1b[K", {2, 0, 0}},
        {"abc\r\x1b[K", {0, 0, 0}},
        {"abc\x1b[2K", {0, 0, 0}},
        {"abc\r\n\x1b[44m\x1b[K", {3, 0, 0}},
        {"abc\r\x1b[2@", {5, 0, 0}},
        {"abc\x1b[H\x1b[J", {0, 0, 0}},
        // Rows scrolled up keep their counts; the new bottom row is empty.
        {"a\r\nbbbb\r\ncc\r\nd", {4, 2, 1}},
        {"a\r\nbbbb\r\ncc\r\n", {4, 2, 0}},
        // The alternate screen starts empty and the main screen comes back with its counts.
        {"abc\x1b[?1049hxy\x1b[?1049l", {3, 0, 0}},
        {"abc\x1b[?1049hxy", {5, 0, 0}}, // the cursor stays where it was
        {"\x1b[?1049habc\x1b[?1049l\x1b[?1049h", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ChildScreen screen(20, 3);
        screen.feed(c.output);
        std::vector<int> used;
        for (int row = 0; row < 3; ++row) used.push_back(screen.usedColumns(row));
        EXPECT_EQ(used, c.used) << testing::PrintToString(c.output);
    }
}

} // namespace
} // namespace retka::host
