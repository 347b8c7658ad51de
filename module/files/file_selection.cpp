/*
 * Records the user's choice of files in the table's status words and keeps the table's count of
 * selected entries in step with them.
 */
#include "module/files/file_selection.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint16_t CHOICE_MASK = 0x00FF;
} // namespace

bool isSelected(const FileTable& table, size_t entry) {
    return (table.selection[entry] & CHOICE_MASK) != ENTRY_NOT_SELECTED;
}

void setSelected(FileTable& table, size_t entry, bool selected) {
    // An entry already in the wanted state is left alone, so selecting it twice counts it once.
    if (isSelected(table, entry) == selected) return;
    uint16_t& status = table.selection[entry];
    status = static_cast<uint16_t>((status & ~CHOICE_MASK) | (selected ? ENTRY_SELECTED : 0));
    table.selectedCount = static_cast<uint16_t>(table.selectedCount + (selected ? 1 : -1));
}

void selectAll(FileTable& table, bool selected) {
    for (size_t entry = 0; entry < table.size(); ++entry) setSelected(table, entry, selected);
}

RETKA_MODULE_NAMESPACE_END
