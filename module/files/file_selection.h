// What the file selection keeps between uses of its screens: the file table with the user's
// choice, the order the list is shown in, and the files that walks through subdirectories
// reported.
#pragma once

#include "module/files/file_sort.h"
#include "module/files/file_table.h"
#include "module/files/subdirectory_files.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct FileSelection {
    FileTable table;
    SortOrder sortOrder = SortOrder::Unsorted; // kept between uses
    SubdirectoryFiles subdirectoryFiles;
};

// The choice is the low byte of an entry's status word; the high byte, how far the last run
// searched the file, is left alone.
bool isSelected(const FileTable& table, size_t entry);
void setSelected(FileTable& table, size_t entry, bool selected);
void selectAll(FileTable& table, bool selected);

RETKA_MODULE_NAMESPACE_END
