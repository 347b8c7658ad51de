// The pages of the file list and where the keys move the highlighted entry.
#include "module/files/file_list_layout.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

TEST(PageLayout, PagesOf32InOneOrTwoColumnsTheFirstTakingTheLargerHalf) {
    struct Case {
        size_t entries;
        int pages, onLastPage, firstColumn;
    };
    const Case cases[] = {
        {0, 1, 0, 0},    {1, 1, 1, 1},  {16, 1, 16, 16}, {17, 1, 17, 9},
        {32, 1, 32, 16}, {33, 2, 1, 1}, {64, 2, 32, 16}, {65, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        PageLayout layout(c.entries);
        EXPECT_EQ(layout.pageCount(), c.pages);
        EXPECT_EQ(layout.entriesOn(c.pages - 1), c.onLastPage);
        EXPECT_EQ(layout.firstColumnLength(c.pages - 1), c.firstColumn);
    }
    EXPECT_EQ(PageLayout(33).firstColumnLength(0), 16) << "page 1 of 33 has two columns of 16";
}

TEST(PageLayout, EntriesStandFromRow4AtColumns1And41) {
    struct Case {
        size_t entries;
        int slot;
        uint8_t row, column;
    };
    const Case cases[] = {
        {17, 0, 4, 1},   {17, 8, 12, 1},  {17, 9, 4, 41},   {17, 16, 11, 41},
        {16, 15, 19, 1}, {32, 16, 4, 41}, {32, 31, 19, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries << " entries, slot " << c.slot);
        EntryCell cell = PageLayout(c.entries).cellOf({0, c.slot});
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
    }
}

TEST(PageLayout, KeysMoveThroughColumnsAndPages) {
    struct Case {
        size_t entries;
        ListPosition from;
        ListMove move;
        ListPosition to;
    };
    using enum ListMove;
    const Case cases[] = {
        {17, {0, 8}, Down, {0, 9}},  // bottom of the first column to the top of the second
        {17, {0, 16}, Down, {0, 0}}, // one page: bottom of the last column to the top
        {33, {0, 31}, Down, {1, 0}}, // to the next page
        {33, {1, 0}, Down, {0, 0}},  // from the last page back to the first
        {17, {0, 9}, Up, {0, 8}},
        {33, {0, 0}, Up, {1, 0}}, // backwards to the last entry of the last page
        {33, {1, 0}, Up, {0, 31}},
        {17, {0, 3}, Across, {0, 12}},
        {17, {0, 12}, Across, {0, 3}},
        {17, {0, 8}, Across, {0, 16}}, // the second column is shorter: its last row
        {10, {0, 4}, Across, {0, 4}},  // one column: nowhere to go
        {33, {0, 5}, NextPage, {1, 0}},
        {33, {1, 0}, NextPage, {0, 0}}, // wraps
        {33, {0, 5}, PreviousPage, {1, 0}},
        {17, {0, 5}, NextPage, {0, 5}}, // nothing on a single page
        {70, {0, 5}, LastPage, {2, 0}},
        {70, {2, 3}, FirstPage, {0, 0}},
        {70, {0, 5}, FirstPage, {0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.entries << " entries, page " << c.from.page << " slot " << c.from.slot
                     << ", move " << static_cast<int>(c.move));
        ListPosition to = PageLayout(c.entries).move(c.from, c.move);
        EXPECT_EQ(to.page, c.to.page);
        EXPECT_EQ(to.slot, c.to.slot);
    }
}

} // namespace
} // namespace retka::module
