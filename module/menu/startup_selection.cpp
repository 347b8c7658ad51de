#include "module/menu/startup_selection.h"
#include "module/files/directory_scan.h"
#include "module/files/path_rules.h"
#include "module/files/path_step.h"
#include "module/menu/command_line_request.h"
#include "module/menu/output_box.h"
#include "module/menu/text_step.h"

RETKA_MODULE_NAMESPACE_BEGIN

StartupRun selectStartupFiles(Frame& frame, FlowState& flow) {
    const CommandLineRequest& request = commandLineRequest();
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
    run.request = &textStepState().request;
    run.batch = frame.state.batch_run != 0;

    FileTable& table = flow.selection.table;
    const FilterContext filter{frame.state.output_mode, frame.pathStep.fileSpecMode,
                               frame.settings.filterMode};
    // More files than the table holds: said so, so that a run over the first ones does not pass
    // for a search of them all (a batch run ends there).
    if (!scanDirectory(frame, frame.sourcePath + scanPattern(frame), filter, table, true).done) {
        return run;
    }
    selectAll(table, true);
    table.allSubdirectories = request.allSubdirectories;
    frame.state.selection_state = SELECTION_VALID;
    frame.state.selected_count = table.selectedCount;
    run.filesChosen = true;
    return run;
}

RETKA_MODULE_NAMESPACE_END
