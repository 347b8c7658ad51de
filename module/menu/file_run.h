// The run of a search function over the selected files: each file opened, scanned and handed
// to the viewer, the find review or the count as the output mode says, its outcome marked in
// the file table; then the walk through the subdirectories when that scope is in force.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/flow_state.h"
#include "module/search/search_request.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class RunEnd : uint8_t { Completed, Stopped, LeftFunction };

// Saves the interrupted program's screen and leaves the run screen up for the summary: the
// caller restores the screen when the summary is left.
class ReviewExport;
// With the function's export, View marks blocks for it, and Write and Print hand it every
// find (each shown first while the matches are viewed).
RunEnd runOverSelectedFiles(Frame& frame, FlowState& flow, const SearchRequest& request,
                            ReviewExport* exporting = nullptr);

// Locate Files: every file of the directory and the directories below it that matches the
// file specification, recorded in the subdirectory files list; nothing is opened. The screen
// is saved as for a search.
RunEnd runLocateRun(Frame& frame, FlowState& flow);

// Rows 0-3 of the run screen: the function's name and the selection's path and file spec.
void drawRunScreen(Frame& frame, const FlowState& flow);

RETKA_MODULE_NAMESPACE_END
