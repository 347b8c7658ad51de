// The order of the file list: the display-order index is rebuilt for one of four orders, the
// records themselves never move.
#pragma once

#include "module/files/file_table.h"

RETKA_MODULE_NAMESPACE_BEGIN

// The values the list has always kept for them.
enum class SortOrder : uint8_t { Unsorted = 0, ByName = 2, ByExtension = 4, ByDate = 6 };

void sortFileList(FileTable& table, SortOrder order);

// "NAME.EXT" as the extension sort compares it: "EXT.NAME", and ".NAME" without extension.
std::string extensionFirst(const std::string& name);

RETKA_MODULE_NAMESPACE_END
