// The directory scan into the file table, and the depth-first walk through subdirectories.
#pragma once

#include "module/files/extension_filter.h"
#include "module/files/file_table.h"
#include "module/frame/frame.h"

#include <functional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t FIND_ATTRIBUTES = 0x11; // read-only and directory entries
inline constexpr int WALK_DEPTH = 32;

struct ScanResult {
    bool done = false; // false: a disk error the user did not resolve
    uint16_t entries = 0;
    bool exceeded = false; // more entries passed than the table holds
};

// Fills the table from a pattern such as "C:\DOCS\*.*". With showList the overflow message
// is shown and a key waited for; the first entries are kept in any case. `skip`: the entries
// that would be listed first are passed over (a run that goes table-full after table-full).
ScanResult scanDirectory(Frame& frame, const std::string& pattern, const FilterContext& filter,
                         FileTable& table, bool showList, size_t skip = 0);

// "Entries Exceed Maximum Number Allowed." with a beep, and a key to go on.
void showEntriesExceeded(Console& console);

enum class WalkStep { Continue, Stop };

// Calls visit for the starting directory (unless skipStart) and then for every directory
// below it, depth first. Paths end with a backslash. False when a disk error ended the walk.
bool walkTree(Frame& frame, const std::string& start, bool skipStart,
              const std::function<WalkStep(const std::string& directory)>& visit);

// The files of one directory that match the pattern and pass the filter (zero-length ones
// too), for the walk's processing of a directory.
bool forEachFile(Frame& frame, const std::string& directory, const std::string& pattern,
                 const FilterContext& filter,
                 const std::function<WalkStep(const DirectoryEntry& entry)>& visit);

RETKA_MODULE_NAMESPACE_END
