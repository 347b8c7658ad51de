// Extension filtering: which files a function lists, by the extension after the first dot of
// the name, compared exactly (the terminating NUL included).
#pragma once

#include "module/files/file_table.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// The extension filter setting of the configuration.
enum : uint8_t { FILTER_TEXT_ONLY = 0, FILTER_ALL = 1, FILTER_SPECIFIED_EXTENSION = 2 };

struct FilterContext {
    uint8_t function = 0xFF;  // the output mode; FFh = no function chosen yet
    uint8_t fileSpecMode = 0; // 0 none, 1 profile extension, 2 or 3 typed specification
    uint8_t filterSetting = FILTER_TEXT_ONLY;
    bool targetDirectory = false; // a target directory's files: no filter, empty files too
};

bool passesExtensionFilter(const DirectoryEntry& entry, const FilterContext& context);
// The pattern Expand scans with: "*.*", or the typed specification with its extension
// made CMP.
std::string expandPattern(uint8_t fileSpecMode, const std::string& typedSpecification);

RETKA_MODULE_NAMESPACE_END
