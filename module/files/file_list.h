// The file list: the files a scan put into the file table, in pages of 32, for the user to
// select, sort and browse before a function runs over them; and the same screen for a look
// at the files already in a target directory (Alt-V).
//
// The smallest build has no file list: there every file the scan found is taken, as Alt-F
// takes them, and nothing is shown.
#pragma once

#include "module/files/file_list_screen.h"
#include "module/files/file_selection.h"
#include "module/frame/frame.h"

#include <functional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

struct FileListRequest {
    FileListKind kind = FileListKind::SearchSources;
    std::string path;     // "X:\DIR\", the directory the table was read from
    std::string fileSpec; // what "File Spec: " says (fileSpecCaption)
    bool showDates = true;
};

enum class FileListOutcome : uint8_t {
    Accepted,   // Enter, with entries selected or the all-subdirectories flag set
    Cancelled,  // Esc: left without a selection
    BackToPath, // Ctrl-D: back to the drive\path dialog
};

// The viewer, as the caller provides it. browseFile shows a file as the Browse function does
// and answers how many bytes the viewing wrote to an export file (counted from 0 for this
// file); browseOutputFile shows that export file. Without browseFile, B only beeps.
struct FileListBrowser {
    std::function<uint32_t(Frame& frame, const std::string& path)> browseFile;
    std::function<void(Frame& frame)> browseOutputFile;
};

// The list of selection.table, in selection.sortOrder (the order the user chooses here is
// kept there). The choice is in the table's selection flags, selectedCount and
// allSubdirectories; the flag starts as No every time.
FileListOutcome runFileList(Frame& frame, FileSelection& selection, const FileListRequest& request,
                            const FileListBrowser& browser = {});

// Alt-V in the target drive\path dialog, once the dialog has checked (or created) the path:
// the files of the directory, zero-length ones included and no extension filter, to look
// at and page through; Esc or Enter leave, nothing is selected. The source selection is
// left as it was; only the sort order is shared. False after a disk error.
bool viewTargetDirectory(Frame& frame, FileSelection& selection, const std::string& targetPath);

RETKA_MODULE_NAMESPACE_END
