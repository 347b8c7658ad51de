/*
 * Computes pages, columns and key movements from the number of entries alone; it draws nothing and
 * changes no state. move() is the way in: it hands back the position of an empty list unchanged,
 * otherwise a helper builds the new one. The helpers count on a starting position that lies in the
 * list.
 */
#include "module/files/file_list_layout.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

int PageLayout::pageCount() const {
    // 33 entries give (33 + 31) / 32 = 2 pages; 0 entries would give 0, raised to 1.
    return std::max(1, (entries_ + ENTRIES_PER_PAGE - 1) / ENTRIES_PER_PAGE);
}

int PageLayout::entriesOn(int page) const {
    return std::clamp(entries_ - page * ENTRIES_PER_PAGE, 0, ENTRIES_PER_PAGE);
}

int PageLayout::firstColumnLength(int page) const {
    const int count = entriesOn(page);
    return count > ROWS_PER_COLUMN ? (count + 1) / 2 : count;
}

EntryCell PageLayout::cellOf(ListPosition position) const {
    // Of 20 entries the first column takes 10, so slot 12 is row 4 + 2 = 6, column 41.
    const int first = firstColumnLength(position.page);
    const bool second = position.slot >= first;
    const int row = second ? position.slot - first : position.slot;
    return {static_cast<uint8_t>(FIRST_ENTRY_ROW + row), COLUMN_STARTS[second ? 1 : 0]};
}

// From the bottom of the last column to the next page, wrapping from the last page to the
// first (with one page, the top of the first column).
ListPosition PageLayout::down(ListPosition from) const {
    if (from.slot + 1 < entriesOn(from.page)) return {from.page, from.slot + 1};
    return {(from.page + 1) % pageCount(), 0};
}

ListPosition PageLayout::up(ListPosition from) const {
    if (from.slot > 0) return {from.page, from.slot - 1};
    // Adding pageCount() - 1 instead of subtracting 1 keeps the remainder from going negative on
    // page 0.
    const int page = (from.page + pageCount() - 1) % pageCount();
    return {page, std::max(0, entriesOn(page) - 1)};
}

// The same row of the other column, or that column's last row when it is shorter.
ListPosition PageLayout::across(ListPosition from) const {
    if (columnsOn(from.page) == 1) return from;
    const int first = firstColumnLength(from.page);
    if (from.slot >= first) return {from.page, from.slot - first};
    // With 17 entries slot 8 aims at 17 and is held at 16; going back from there gives slot 7.
    return {from.page, std::min(from.slot + first, entriesOn(from.page) - 1)};
}

ListPosition PageLayout::toPage(ListPosition from, int page) const {
    // Home on the first page leaves the highlight where it stands.
    if (page == from.page) return from;
    return {page, 0};
}

ListPosition PageLayout::move(ListPosition from, ListMove move) const {
    if (entries_ == 0) return from;
    const int pages = pageCount();
    switch (move) {
    case ListMove::Down: return down(from);
    case ListMove::Up: return up(from);
    case ListMove::Across: return across(from);
    case ListMove::NextPage: return toPage(from, (from.page + 1) % pages);
    case ListMove::PreviousPage: return toPage(from, (from.page + pages - 1) % pages);
    case ListMove::FirstPage: return toPage(from, 0);
    case ListMove::LastPage: return toPage(from, pages - 1);
    }
    return from;
}

RETKA_MODULE_NAMESPACE_END
