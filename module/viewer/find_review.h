// The find review of the View function: the progress screen while the matcher works through a
// file, and the viewer at every find, its first character marked. Enter goes on to the next
// find, F to the next file, D skips the directory, Esc stops, P pauses, M opens the
// file-management box, E marks a block for export and R chooses another export target first.
// With NEARBY a find is shown twice, at the first hit and at its partner.
#pragma once

#include "module/search/file_scan.h"
#include "module/search/matcher.h"
#include "module/viewer/viewer.h"
#include "module/viewer/viewing_hooks.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct ReviewResult {
    ViewingEnd end = ViewingEnd::EndOfFile;
    uint32_t hitCount = 0; // the file's find count
};

// One file, its scan started (ScanSetup::viewing). The caller shows the truncation notice
// (FileScan::endOfFile) after EndOfFile, and closes the file.
ReviewResult reviewFile(Frame& frame, FileScan& scan, Matcher& matcher,
                        const SearchRequest& request, const ViewingHooks& hooks = {});

// One find on screen: "Hit :" and "Line:", the page around it, the find's help, the keys.
ViewerExit showFind(Frame& frame, FileScan& scan, const TextPosition& at, uint32_t hitCount,
                    const ViewingHooks& hooks);

// How the file is left when the matcher stops without a find: a failure that skips the
// file counts as the next file.
ViewingEnd viewingEndOf(ScanOutcome outcome, const FileScan& scan);

// Rows 21-24 of any use of the viewer: the double rule, the viewer's help, "PgUp" and "PgDn".
// While marking for export there is no file management.
void showViewerHelp(Console& console, bool marking = false);

RETKA_MODULE_NAMESPACE_END
