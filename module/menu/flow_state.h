// Everything the function flow keeps between runs and between calls: the menu choices, the
// file selection, the search request and what the command line asked for.
#pragma once

#include "module/files/file_selection.h"
#include "module/menu/command_line_options.h"
#include "module/menu/menu_state.h"
#include "module/menu/text_step_state.h"
#include "module/output/export_options.h"
#include "module/output/targets/export_target_dialog.h"
#include "module/search/find_totals.h"

#include <functional>
#include <string>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

struct FlowState {
    MenuState menu;
    FileSelection selection;
    TextStepState text;                   // the search request, as typed and as compiled
    CommandLineRequest commandLine;       // as the last initialisation left it
    bool subdirectoryFilesListed = false; // the last run's walk found files
    bool outputWritten = false;           // the last export to a disk file wrote finds
    std::string outputPath;               // that file, for "B: Browse Output File"
    ExportOptions exportOptions;          // the TEXT OUTPUT box's range, kept between runs
    ExportDialogMemory exportDialog;      // the EXPORT dialog's highlight
    // A start-up run over more files than the table holds: fills the table with the next
    // ones; false when there are none.
    std::function<bool()> nextTableFull;
    // The files of that run's table-fulls before the one in the table, for its summary.
    std::vector<SummaryFile> earlierFiles;
};

RETKA_MODULE_NAMESPACE_END
