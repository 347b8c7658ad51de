// The end-of-function screen: the SUMMARY list of the files a function processed with their
// find counts and the total, and the keys that lead on. What those keys do is the function
// flow's; this screen only pages its list and says which key left it.
#pragma once

#include "module/files/file_table.h"
#include "module/frame/console.h"
#include "module/frame/module_state.h"
#include "module/search/find_totals.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

struct SummaryRequest {
    uint8_t function = 0;           // the output mode that ran
    bool subdirectoryFiles = false; // files of subdirectories were processed: "S" is offered
    bool outputWritten = false;     // an output file got bytes: "B" is offered
};

enum class SummaryKey : uint8_t { Escape, Repeat, BrowseOutput, ShowSubdirectories };

// The texts of the screen without the list: what Locate Files shows before its own list.
void drawSummaryScreen(Console& console, const SummaryRequest& request, uint32_t total);

// The whole screen and its keys. With no file listed and none from subdirectories, "No files
// processed." (Browse) or "No successful finds." waits for a key and the screen is left as with
// Esc. The marks and counts stay; the flow clears them once it has acted on the key
// (clearSearchResults). `earlier`: a run that went table-full after table-full lists the files of
// the earlier ones before the table's, and counts them in the total.
SummaryKey showSummary(Console& console, const FileTable& table, const SummaryRequest& request,
                       std::span<const SummaryFile> earlier = {});

// The same screen for a run that nobody at the console watches: every page in turn, each handed
// to the host as shown, and no key awaited.
void showSummaryUnattended(Console& console, const FileTable& table, const SummaryRequest& request,
                           std::span<const SummaryFile> earlier);

RETKA_MODULE_NAMESPACE_END
