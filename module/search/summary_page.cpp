#include "module/search/summary_page.h"
#include "module/files/file_list_screen.h"

#include <cstdio>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr size_t NAME_AND_EXTENSION = 12; // of the file list's entry line
constexpr int COUNT_WIDTH = 9;            // where the file list has the size

// The mark by the high byte of the status word: "*" never searched, "#" partly, none when the
// file was read to the end.
const char* markOf(uint16_t status) {
    switch (status & STATUS_SEARCH_MASK) {
    case STATUS_NOT_SEARCHED: return "*";
    case STATUS_PARTLY_SEARCHED: return "#";
    default: return " ";
    }
}

// A file that was not searched shows no count.
std::string lineOf(const FileTable& table, uint16_t entry, SummaryColumns columns) {
    const DirectoryEntry& file = table.entries[entry];
    if (columns == SummaryColumns::SizeAndDate) return entryLine(file, true, sizeWidthOf(table));
    std::string line = entryLine(file, false).substr(0, NAME_AND_EXTENSION);
    if ((table.selection[entry] & STATUS_SEARCH_MASK) != STATUS_NOT_SEARCHED) {
        char count[16];
        std::snprintf(count, sizeof count, "%*u", COUNT_WIDTH, unsigned{table.findCounts[entry]});
        line += count;
    }
    return line;
}
} // namespace

void drawSummaryPage(Console& console, const FileTable& table, std::span<const uint16_t> listed,
                     const PageLayout& layout, int page, SummaryColumns columns) {
    for (int slot = 0; slot < layout.entriesOn(page); ++slot) {
        const uint16_t entry = listed[layout.indexOf({page, slot})];
        const EntryCell cell = layout.cellOf({page, slot});
        const std::string line = lineOf(table, entry, columns);
        console.showRecord(
            {cell.row, static_cast<uint8_t>(cell.column - 1), markOf(table.selection[entry])});
        console.showRecord({cell.row, cell.column, line.c_str()});
    }
}

RETKA_MODULE_NAMESPACE_END
