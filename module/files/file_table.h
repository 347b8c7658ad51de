// The file table: directory entry records as DOS's find-file returns them, with a selection
// flag and a display-order index beside each.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

// The 22-byte tail of the find-file result, byte for byte.
struct DirectoryEntry {
    static constexpr size_t SIZE = 22;
    std::array<uint8_t, SIZE> bytes{};

    uint8_t attribute() const { return bytes[0]; }
    uint16_t time() const { return static_cast<uint16_t>(bytes[1] | bytes[2] << 8); }
    uint16_t date() const { return static_cast<uint16_t>(bytes[3] | bytes[4] << 8); }
    uint32_t size() const {
        return static_cast<uint32_t>(bytes[5] | bytes[6] << 8 | bytes[7] << 16) |
               static_cast<uint32_t>(bytes[8]) << 24;
    }
    std::string name() const; // NAME.EXT
    static DirectoryEntry fromDta(const uint8_t* dta);
};

enum : uint16_t { ENTRY_NOT_SELECTED = 0, ENTRY_SELECTED = 1, ENTRY_SUBDIRECTORY_LINE = 0x8001 };
// The high byte of an entry's status word: how far the last run searched the file.
// clang-format off
enum : uint16_t {
    STATUS_SEARCH_MASK = 0xFF00,
    STATUS_NOT_SEARCHED = 0x0000, STATUS_SEARCHED = 0x8000, STATUS_PARTLY_SEARCHED = 0xC000,
};
// clang-format on

struct FileTable {
    std::vector<DirectoryEntry> entries;
    std::vector<uint16_t> selection;    // per entry: the status word, low byte the selection
    std::vector<uint16_t> findCounts;   // per entry: the hits when its search ended
    std::vector<uint16_t> displayOrder; // indexes into entries, sorted for the screen
    uint16_t selectedCount = 0;
    bool allSubdirectories = false;
    bool anyFinds = false; // some file of the last run ended with finds

    void clear();
    void append(const DirectoryEntry& entry);
    size_t size() const { return entries.size(); }
};

RETKA_MODULE_NAMESPACE_END
