// The file list screen's drawing: the frame with its titles, counts and help lines, the
// entry lines with size and date, selected entries in reverse video, and "No Files Found".
#pragma once

#include "module/files/file_list_layout.h"
#include "module/files/file_table.h"
#include "module/frame/console.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// Whose files the list shows; it decides the title, the Esc line and what the user may do.
enum class FileListKind : uint8_t {
    SearchSources,   // the files a search function works on
    UtilitySources,  // the files of a file-management utility
    LocateFiles,     // the files Locate Files found: to look at only
    TargetDirectory, // Alt-V: the files already in the target directory, to look at only
};

// What the user may do in a list of this kind; an empty list allows no selecting either.
struct ListAbilities {
    bool selecting = false;         // Space, A, and browsing with B
    bool subdirectoryFlag = false;  // Alt-A and its line
    bool acceptsUnselected = false; // Enter leaves without a selection
};
ListAbilities abilitiesOf(FileListKind kind, bool empty);

struct FileListFrame {
    FileListKind kind = FileListKind::SearchSources;
    std::string volume; // 11 characters
    std::string path;   // "X:\DIR\"
    std::string fileSpec;
    uint32_t bytesFree = 0;
    bool showDates = true;
};

// What "File Spec: " is followed by: the file specification in force, or "All Files", or "Text
// Files Only" for a search function without one under the setting "Only text files".
std::string fileSpecCaption(uint8_t fileSpecMode, const std::string& typedSpecification,
                            const std::string& profileExtension, uint8_t filterSetting,
                            bool searchFunction);

// The whole screen but the entries: cleared, titles, counts, disk facts and help lines.
void drawFileListFrame(Console& console, const FileListFrame& frame, size_t entries, int pageCount,
                       ListAbilities abilities);
void showPageNumber(Console& console, int page, int pageCount);
void showSubdirectoryFlag(Console& console, bool yes);

// The entries of one page, or "No Files Found" for an empty list.
void showPage(Console& console, const FileTable& table, const PageLayout& layout, int page,
              bool showDates);
void showEntry(Console& console, const FileTable& table, const PageLayout& layout,
               ListPosition position, bool showDates);

// Name, extension 9 columns on, the size right-aligned in 9 columns 12 on, and the date of
// last write as MM-DD-YY after a blank.
inline constexpr int SIZE_FIELD = 9;
std::string entryLine(const DirectoryEntry& entry, bool showDates, int sizeWidth = SIZE_FIELD);
// The size field of a table's lines: wider only when one of its sizes needs it, so that the
// dates stay in one column.
int sizeWidthOf(const FileTable& table);
// The size field wide enough for the widest size.
int sizeWidthFor(uint32_t widestSize);

RETKA_MODULE_NAMESPACE_END
