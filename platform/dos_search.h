// Find first / find next (INT 21h 4Eh/4Fh): what a search lets through, the entries it found,
// and the DTA as the caller sees it. The DTA keeps only the search's id and how far it got;
// the entries stay here, so a caller may copy its DTA away and go on from the copy.
#pragma once

#include "platform/dos_directory.h"
#include "platform/dos_time.h"
#include "platform/dos_wildcard.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace retka::platform {

// Kept for every entry of a search until the search is forgotten: the name is held in place,
// as the record gives it, so that a directory of thousands of files costs little.
struct FoundEntry {
    static constexpr size_t NAME_BYTES = 12;
    uint8_t attribute = 0;
    PackedDateTime stamp;
    uint32_t size = 0;
    std::array<char, NAME_BYTES> name{}; // "NAME.EXT", NUL bytes after it

    void setName(std::string_view text);
};

// Normal files always pass; directories, hidden and system entries only when asked for.
bool searchAdmits(uint8_t searchAttribute, uint8_t entryAttribute);

// The entries of one directory that the search lets through, in listing order. Below the
// root, a search that asks for directories first gets "." and ".." (parentHostDir names the
// parent), as DOS keeps them at the head of every subdirectory. Only entries with every
// bit of `required` are kept; a listed file is never looked at when a directory is required.
std::vector<FoundEntry> collectMatches(const std::string& hostDir,
                                       const std::optional<std::string>& parentHostDir,
                                       const DirectoryListing& listing, const EntryForm& search,
                                       uint8_t attribute, uint8_t required = 0);

// The 21 reserved bytes at the head of the DTA.
struct SearchPosition {
    uint8_t drive = 0; // 1 = A
    EntryForm search{};
    uint8_t attribute = 0;
    uint32_t id = 0;
    uint32_t next = 0; // index of the entry that find next gives
};

void storeSearchPosition(uint8_t* dta, const SearchPosition& position);
SearchPosition loadSearchPosition(const uint8_t* dta);
// The 22-byte directory entry record after the reserved bytes.
void storeFoundEntry(uint8_t* dta, const FoundEntry& entry);

// Searches in progress, by id. Only the latest ones are kept: a DTA left behind long ago
// reads as a search that has ended.
class SearchTable {
public:
    uint32_t add(std::vector<FoundEntry> entries);
    const std::vector<FoundEntry>* find(uint32_t id) const;

private:
    static constexpr size_t KEPT = 64;
    std::map<uint32_t, std::vector<FoundEntry>> searches_;
    uint32_t nextId_ = 1;
};

} // namespace retka::platform
