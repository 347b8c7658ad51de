/*
 * Turns the waiting command-line request into a filled file table and a StartupRun that describes
 * the run. The output mode goes into the shared state first, because the scan filter is built from
 * that state; then the directory is scanned and every entry selected. When the directory holds
 * more than one table-full, a callback left in flow.nextTableFull refills the same table on
 * demand.
 */
#include "module/menu/startup_selection.h"
#include "module/files/directory_scan.h"
#include "module/files/path_rules.h"
#include "module/files/path_step.h"
#include "module/menu/command_line_request.h"
#include "module/menu/output_box.h"

#include <memory>

RETKA_MODULE_NAMESPACE_BEGIN

StartupRun selectStartupFiles(Frame& frame, FlowState& flow) {
    const CommandLineRequest& request = flow.commandLine;
    frame.state.startup_mode = 0; // the request runs once
    frame.state.output_mode = frame.state.last_output_mode = request.outputMode;
    flow.menu.export_kind = request.exportKind;
    flow.menu.function_name = functionName(request.outputMode);

    StartupRun run;
    run.outputMode = request.outputMode;
    run.exportKind = request.exportKind;
    run.scope = request.allSubdirectories ? PathScope::AllFilesAllSubdirectories
                                          : PathScope::AllFilesCurrentDirectory;
    run.path = frame.sourcePath;
    run.request = &flow.text.request;
    run.batch = frame.state.batch_run != 0;
    run.unattended = !personAtConsole(frame);

    FileTable& table = flow.selection.table;
    const FilterContext filter{frame.state.output_mode, frame.pathStep.fileSpecMode,
                               frame.settings.filterMode};
    // More files than the table holds: no list is shown, so the run goes over them all, one
    // table-full after another, in the order the directory gives them.
    const std::string pattern = frame.sourcePath + scanPattern(frame);
    const ScanResult scanned = scanDirectory(frame, pattern, filter, table, false);
    // This leaves filesChosen false, though the modes above are already set and the request is
    // used up.
    if (!scanned.done) return run;
    flow.nextTableFull = {};
    flow.earlierFiles.clear();
    if (scanned.exceeded) {
        // The number of files already handed out, shared so that copies of the callback advance
        // one count. If the table held 100 and the directory 250, it would go 100, 200, then 0 for
        // nothing left.
        auto taken = std::make_shared<size_t>(table.size());
        // The callback holds frame and flow by reference, so both must outlive it. It has to save
        // the old entries in earlierFiles before the scan refills the table.
        flow.nextTableFull = [&frame, &flow, pattern, filter, taken] {
            FileTable& next = flow.selection.table;
            // Read before the scan reuses the table, and put back after it.
            const bool all = next.allSubdirectories;
            if (*taken == 0) return false;               // the last one held the rest
            appendSummaryFiles(next, flow.earlierFiles); // the summary lists them all
            const ScanResult more = scanDirectory(frame, pattern, filter, next, false, *taken);
            *taken = more.done && more.exceeded ? *taken + next.size() : 0;
            if (!more.done || next.size() == 0) return false;
            selectAll(next, true);
            next.allSubdirectories = all;
            frame.state.selected_count = next.selectedCount;
            return true;
        };
    }
    selectAll(table, true);
    table.allSubdirectories = request.allSubdirectories;
    frame.state.selection_state = SELECTION_VALID;
    frame.state.selected_count = table.selectedCount;
    run.filesChosen = true;
    return run;
}

RETKA_MODULE_NAMESPACE_END
