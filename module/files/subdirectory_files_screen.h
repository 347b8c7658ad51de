// The screen of the subdirectory files list: the directories and files a walk reported, 17
// lines at a time, scrolled a line or a page; for "S: Show files from Subdirectories" and
// at the end of Locate Files.
#pragma once

#include "module/files/subdirectory_files.h"
#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Returns when the user presses Esc.
void showSubdirectoryFiles(Console& console, const SubdirectoryFiles& list);
// For a run nobody at the console watches: every window of the list in turn, each handed to
// the host as shown, and no key awaited.
void showSubdirectoryFilesUnattended(Console& console, const SubdirectoryFiles& list);

RETKA_MODULE_NAMESPACE_END
