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
std::string lineOf(const SummaryFile& file, SummaryColumns columns, int sizeWidth) {
    if (columns == SummaryColumns::SizeAndDate) return entryLine(file.entry, true, sizeWidth);
    std::string line = entryLine(file.entry, false).substr(0, NAME_AND_EXTENSION);
    if ((file.status & STATUS_SEARCH_MASK) != STATUS_NOT_SEARCHED) {
        char count[16];
        std::snprintf(count, sizeof count, "%*u", COUNT_WIDTH, unsigned{file.finds});
        line += count;
    }
    return line;
}
} // namespace

void drawSummaryPage(Console& console, std::span<const SummaryFile> listed,
                     const PageLayout& layout, int page, SummaryColumns columns, int sizeWidth) {
    for (int slot = 0; slot < layout.entriesOn(page); ++slot) {
        const SummaryFile& file = listed[layout.indexOf({page, slot})];
        const EntryCell cell = layout.cellOf({page, slot});
        const std::string line = lineOf(file, columns, sizeWidth);
        console.showRecord({cell.row, static_cast<uint8_t>(cell.column - 1), markOf(file.status)});
        console.showRecord({cell.row, cell.column, line.c_str()});
    }
}

RETKA_MODULE_NAMESPACE_END
