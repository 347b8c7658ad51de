// The pages of the file list: 32 entries a page, one column of up to 16 or two columns with
// the larger half first, and where each key moves the highlighted entry.
#pragma once

#include "module/build_options.h"

#include <cstddef>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr int ENTRIES_PER_PAGE = 32;
inline constexpr int ROWS_PER_COLUMN = 16;
inline constexpr uint8_t FIRST_ENTRY_ROW = 4;
inline constexpr uint8_t COLUMN_STARTS[] = {1, 41};

struct ListPosition {
    int page = 0; // from 0
    int slot = 0; // on the page, from 0: down the first column, then down the second

    friend constexpr bool operator==(const ListPosition&, const ListPosition&) = default;
};

struct EntryCell {
    uint8_t row;
    uint8_t column;
};

enum class ListMove : uint8_t { Down, Up, Across, NextPage, PreviousPage, FirstPage, LastPage };

class PageLayout {
public:
    explicit PageLayout(size_t entries) : entries_(static_cast<int>(entries)) {}

    int pageCount() const; // 1 for an empty list
    int entriesOn(int page) const;
    // The first column takes the larger half: 17 entries give 9 and 8.
    int firstColumnLength(int page) const;
    int columnsOn(int page) const { return entriesOn(page) > ROWS_PER_COLUMN ? 2 : 1; }
    EntryCell cellOf(ListPosition position) const;
    size_t indexOf(ListPosition position) const {
        return static_cast<size_t>(position.page * ENTRIES_PER_PAGE + position.slot);
    }

    ListPosition move(ListPosition from, ListMove move) const;

private:
    ListPosition down(ListPosition from) const;
    ListPosition up(ListPosition from) const;
    ListPosition across(ListPosition from) const;
    ListPosition toPage(ListPosition from, int page) const;

    int entries_;
};

RETKA_MODULE_NAMESPACE_END
