// The directory tree screen (Alt-T or F7 in the drive\path dialog): the drive's directories
// drawn with the line-drawing characters, 14 at a time, for the user to pick one with the
// arrow and page keys.
#pragma once

#include "module/files/directory_tree.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

struct TreeChoice {
    bool chosen = false; // Enter; Esc, or a drive that cannot be read, leaves it false
    std::string path;    // the chosen directory's full path, "C:\DOCS\"
};

// The tree of the drive of dialogPath. listBytes is what the subdirectory files list holds
// now: the tree lives in the work area above it.
TreeChoice showDirectoryTree(Frame& frame, const std::string& dialogPath, size_t listBytes = 0);

RETKA_MODULE_NAMESPACE_END
