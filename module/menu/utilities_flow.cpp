#include "module/menu/utilities_flow.h"
#include "module/files/path_step.h"
#include "module/menu/file_run.h"
#include "module/menu/function_flow.h"
#include "module/menu/output_box.h"
#include "module/menu/utilities/utility_run.h"
#include "module/search/find_totals.h"
#include "module/search/summary_screen.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

bool writesTargets(uint8_t mode) {
    return mode == MODE_COMPRESS || mode == MODE_EXPAND || mode == MODE_COPY;
}

// One utility from the file selection to the summary; R there picks new files for the next
// batch. Returns to the UTILITIES box.
void runChosenUtility(Frame& frame, FlowState& flow) {
    if constexpr (HAS_UTILITIES) {
        Console& console = frame.console;
        const uint8_t mode = frame.state.output_mode;
        FileTable& table = flow.selection.table;
        for (;;) {
            frame.state.selected_count = 0;
            if (!chooseFilesForFunction(frame, flow)) return;
            console.saveScreen();
            if (writesTargets(mode) && !runTargetPathStep(frame).accepted) {
                console.restoreScreen();
                return;
            }
            drawRunScreen(frame, flow);
            bool confirmEach = true;
            if (mode == MODE_DELETE) {
                const std::optional<bool> asked = askConfirmEachDeletion(console);
                if (!asked) {
                    console.restoreScreen();
                    return;
                }
                confirmEach = *asked;
            }
            clearFindCounts(table);
            runUtility(frame, table, frame.sourcePath, frame.targetPath, confirmEach);
            // The directories have changed: the next selection reads them again.
            frame.state.selection_state = SELECTION_ASK_PATH;
            drawRunScreen(frame, flow);
            const SummaryKey key = showSummary(console, table, SummaryRequest{mode});
            console.restoreScreen();
            clearSearchResults(table);
            if (key != SummaryKey::Repeat) return;
        }
    }
}

} // namespace

// The smaller builds have no utilities: function code 10 beeps and goes back to the resident
// program's options menu.
void runUtilities(Frame& frame, FlowState& flow) {
    frame.state.result_code = RESULT_OPTIONS;
    if constexpr (!HAS_UTILITIES) {
        frame.console.beep();
        return;
    }
    for (;;) {
        frame.console.resetScreenColours();
        if (!runUtilitiesBox(frame, flow.menu)) break;
        runChosenUtility(frame, flow);
    }
    frame.state.output_mode = MODE_NONE;
    frame.state.result_code = RESULT_OPTIONS;
}

RETKA_MODULE_NAMESPACE_END
