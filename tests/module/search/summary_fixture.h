// Files for the summary tests: a file table filled as a scan would fill it, the selection
// marked, and the summary run on a console of its own.
#pragma once

#include "module/search/find_totals.h"
#include "module/search/summary_screen.h"
#include "tests/module/frame/dialog_fixture.h"

#include <cstdio>
#include <string>

namespace retka::module {

inline DirectoryEntry fileEntry(const std::string& name, uint32_t size = 100, uint16_t date = 0) {
    DirectoryEntry entry;
    entry.bytes[3] = static_cast<uint8_t>(date);
    entry.bytes[4] = static_cast<uint8_t>(date >> 8);
    for (int i = 0; i < 4; ++i) entry.bytes[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (size_t i = 0; i < name.size() && i < 12; ++i)
        entry.bytes[9 + i] = static_cast<uint8_t>(name[i]);
    return entry;
}

// FILE01.TXT, FILE02.TXT, ... all selected.
inline FileTable selectedFiles(size_t count) {
    FileTable table;
    for (size_t i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%02zu.TXT", i);
        table.append(fileEntry(name));
        table.selection.back() = ENTRY_SELECTED;
    }
    table.selectedCount = static_cast<uint16_t>(count);
    return table;
}

class SummaryTest : public DialogTest {
protected:
    SummaryKey summary(std::vector<KeyCode> keys, const SummaryRequest& request) {
        SummaryKey key = SummaryKey::Repeat;
        inModule(std::move(keys), [&] { key = showSummary(console, table, request); });
        return key;
    }
    FileTable table;
};

} // namespace retka::module
