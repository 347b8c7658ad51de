/*
 * Turns find-file results into fixed-size records and keeps the table's parallel vectors equally
 * long, so that an entry's index finds its record, status and find count.
 */
#include "module/files/file_table.h"
#include "platform/dos_types.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

// Made in one piece: the walk asks each entry for its name several times.
std::string DirectoryEntry::name() const {
    // Attribute, time, date and size take 1 + 2 + 2 + 4 bytes, so the name starts at 9.
    constexpr size_t START = 9;
    size_t end = START;
    while (end < SIZE && bytes[end] != 0) ++end;
    return {reinterpret_cast<const char*>(bytes.data() + START), end - START};
}

DirectoryEntry DirectoryEntry::fromDta(const uint8_t* dta) {
    DirectoryEntry entry;
    std::copy_n(dta + platform::DTA_ATTRIBUTE, SIZE, entry.bytes.begin());
    return entry;
}

void FileTable::clear() {
    entries.clear();
    selection.clear();
    findCounts.clear();
    anyFinds = false;
    displayOrder.clear();
    selectedCount = 0;
}

void FileTable::append(const DirectoryEntry& entry) {
    // Taken before the record is pushed, the size is the new entry's own index.
    displayOrder.push_back(static_cast<uint16_t>(entries.size()));
    entries.push_back(entry);
    selection.push_back(ENTRY_NOT_SELECTED);
    findCounts.push_back(0);
}

RETKA_MODULE_NAMESPACE_END
