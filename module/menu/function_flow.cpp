#include "module/menu/function_flow.h"
#include "module/files/directory_scan.h"
#include "module/files/file_list.h"
#include "module/files/file_list_screen.h"
#include "module/files/path_step.h"
#include "module/files/subdirectory_files_screen.h"
#include "module/menu/command_line_request.h"
#include "module/menu/file_run.h"
#include "module/menu/main_bar.h"
#include "module/menu/output_box.h"
#include "module/menu/repeat_dialog.h"
#include "module/menu/startup_selection.h"
#include "module/menu/text_step.h"
#include "module/output/export_records.h"
#include "module/output/targets/export_target.h"
#include "module/output/targets/target_file.h"
#include "module/output/text_output_box.h"
#include "module/search/find_totals.h"
#include "module/search/summary_screen.h"
#include "module/viewer/browse.h"
#include "module/viewer/review_export.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// Write all finds to disk file, Print all results: the range, the target, the header, the
// run with every find as a record, the target closed. False: the user left before the run.
// A target given before the function (the command line's output file) keeps the range the
// command line set, without the box.
bool runExportRun(Frame& frame, FlowState& flow, const SearchRequest& request) {
    if constexpr (!HAS_EXPORT) return false;
    if (frame.state.export_target == TARGET_NONE &&
        runTextOutputBox(frame.console, flow.exportOptions) == BoxAnswer::Cancelled) {
        return false;
    }
    // The finds beep in full only when each one is viewed; written unseen, they click.
    frame.console.beepAllowed = flow.exportOptions.viewEachMatch;
    ExportTarget target(frame);
    if (!target.ready(flow.exportDialog, flow.menu.export_kind).done) return false;
    ExportRecords records(target, flow.exportOptions);
    if (records.writeHeader(request).done) {
        ReviewExport exporting(frame, target, records, flow.exportDialog, request);
        exporting.viewEachMatch = flow.exportOptions.viewEachMatch;
        runOverSelectedFiles(frame, flow, request, &exporting);
        records.finish();
    } else {
        frame.console.saveScreen(); // the flow gives the screen back after the summary
    }
    target.close();
    flow.outputPath = target.filePath();
    // A header alone is nothing to browse.
    flow.outputWritten = !flow.outputPath.empty() && records.findsWritten() > 0;
    return true;
}

// View each find on screen: marked blocks go to a target chosen at the first export and held
// to the function's end.
void runViewRun(Frame& frame, FlowState& flow, const SearchRequest& request) {
    ExportTarget target(frame);
    ExportRecords records(target, flow.exportOptions);
    ReviewExport exporting(frame, target, records, flow.exportDialog, request);
    runOverSelectedFiles(frame, flow, request, &exporting);
    if (exporting.defined()) records.finish();
    target.close();
    flow.outputPath = target.filePath();
    flow.outputWritten = !flow.outputPath.empty() && target.bytesWritten() > 0;
}

// The run of a function that is not Export Results.
void runSearchRun(Frame& frame, FlowState& flow, const SearchRequest& request) {
    if (frame.state.output_mode == MODE_VIEW) {
        runViewRun(frame, flow, request);
    } else {
        runOverSelectedFiles(frame, flow, request);
    }
}

// Before a run: nothing listed from subdirectories and no output written yet, and the list
// of subdirectory files empty, with the room the work area gives it.
void forgetLastRunLists(Frame& frame, FlowState& flow) {
    flow.subdirectoryFilesListed = false;
    flow.outputWritten = false;
    if (flow.selection.table.allSubdirectories) {
        flow.selection.subdirectoryFiles.clear(subdirectoryListLimit(frame.memory));
    }
}

bool isSearchMode(uint8_t mode) {
    return mode == MODE_VIEW || mode == MODE_SUMMARIZE || mode == MODE_EXPORT;
}

bool textPresent(const FlowState& flow) {
    return !flow.text.entry.groupEmpty(0);
}

void setBar(FlowState& flow, BarItem item) {
    flow.menu.bar_choice = static_cast<uint16_t>(2 * barIndexOf(item));
}

// Step 1: Esc goes back to the main bar.
bool textStep(Frame& frame, FlowState& flow) {
    const uint8_t before = frame.state.output_mode;
    if (runTextStep(frame, flow.text) == EditOutcome::Cancelled) return false;
    if (before == MODE_BROWSE && textPresent(flow)) frame.state.output_mode = MODE_NONE;
    flow.menu.ask_text = 0;
    return true;
}

bool textNeeded(const Frame& frame, const FlowState& flow) {
    return flow.menu.ask_text == 1 || (isSearchMode(frame.state.output_mode) && !textPresent(flow));
}

// A directory with more files than the table holds is said so, list or no list: a search of
// every file that quietly left some out would look complete.
bool readDirectory(Frame& frame, FlowState& flow) {
    FilterContext filter{frame.state.output_mode, frame.pathStep.fileSpecMode,
                         frame.settings.filterMode};
    return scanDirectory(frame, frame.sourcePath + scanPattern(frame), filter, flow.selection.table,
                         true)
        .done;
}

// "B" in the file list: the file browsed as the Browse function browses it, a passage
// exported from the viewer to a target held until the browse ends. Answers the bytes written.
uint32_t browseWithExport(Frame& frame, FlowState& flow, const std::string& file,
                          std::string& outputPath) {
    ExportTarget target(frame);
    ExportRecords records(target, flow.exportOptions);
    ReviewExport exporting(frame, target, records, flow.exportDialog, flow.text.request);
    browseFileAt(frame, file, &exporting);
    if (exporting.defined()) records.finish();
    target.close();
    outputPath = target.filePath();
    return outputPath.empty() ? 0 : target.bytesWritten();
}

enum class Selection : uint8_t { Chosen, MainBar };

// Step 2: the drive\path step when it is asked for, the directory read when it changed, and
// the file list (or every file, by the scope the path was accepted with).
Selection fileSelection(Frame& frame, FlowState& flow, bool askPath) {
    for (;;) {
        PathScope scope = PathScope::ChosenFiles;
        bool read = frame.state.selection_state == SELECTION_ASK_PATH;
        if (askPath) {
            PathDialogResult path = runSourcePathStep(frame, &flow.selection);
            if (!path.accepted) {
                setBar(flow, HAS_FILE_LIST ? BarItem::Files : BarItem::View);
                return Selection::MainBar;
            }
            scope = path.scope;
            read = frame.state.selection_state == SELECTION_ASK_PATH;
        }
        // Locate Files walks the directories itself: the table is not its list.
        const bool locate = frame.state.output_mode == MODE_LOCATE;
        if (read && !locate && !readDirectory(frame, flow)) return Selection::MainBar;
        FileTable& table = flow.selection.table;
        table.allSubdirectories = false;
        if (scope == PathScope::ChosenFiles && !locate) {
            FileListRequest request;
            request.path = frame.sourcePath;
            request.fileSpec = fileSpecCaption(
                frame.pathStep.fileSpecMode, frame.pathStep.typedSpecification,
                frame.profile.extension, frame.settings.filterMode,
                frame.state.output_mode < MODE_COMPRESS || frame.state.output_mode == MODE_NONE);
            FileListBrowser browser;
            std::string browsedOutput; // the export file a browse wrote to
            browser.browseFile = [&flow, &browsedOutput](Frame& f, const std::string& file) {
                return browseWithExport(f, flow, file, browsedOutput);
            };
            browser.browseOutputFile = [&browsedOutput](Frame& f) {
                if (!browsedOutput.empty()) browseFileAt(f, browsedOutput);
            };
            FileListOutcome outcome = runFileList(frame, flow.selection, request, browser);
            if (outcome == FileListOutcome::BackToPath) {
                selectAll(table, false);
                frame.state.selection_state = SELECTION_ASK_PATH;
                askPath = true;
                continue;
            }
            if (outcome == FileListOutcome::Cancelled) return Selection::MainBar;
        } else {
            selectAll(table, true);
            table.allSubdirectories = scope != PathScope::AllFilesCurrentDirectory;
        }
        frame.state.selection_state = SELECTION_VALID;
        frame.state.selected_count = table.selectedCount;
        if (frame.state.selected_count == 0 && !table.allSubdirectories) {
            frame.console.beep();
            return Selection::MainBar;
        }
        return Selection::Chosen;
    }
}

// The end of Locate Files: the top of the end-of-function screen, the files found at once,
// and on Esc no function chosen and the drive\path step asked for again.
void showLocatedFiles(Frame& frame, FlowState& flow) {
    drawSummaryScreen(frame.console, {MODE_LOCATE, true, false}, 0);
    showSubdirectoryFiles(frame.console, flow.selection.subdirectoryFiles);
    frame.state.last_output_mode = MODE_LOCATE;
    frame.state.output_mode = MODE_NONE;
    frame.state.selected_count = 0;
    frame.state.selection_state = SELECTION_ASK_PATH;
    flow.selection.subdirectoryFiles.clear(subdirectoryListLimit(frame.memory));
}

// After the run: the summary and what its keys lead to. True: go round the flow again.
bool afterRun(Frame& frame, FlowState& flow, FlowEntry& next) {
    const uint8_t mode = frame.state.output_mode;
    SummaryRequest request{mode, flow.subdirectoryFilesListed, flow.outputWritten};
    // Leaving the summary with Esc, R or B forgets the results, those of earlier table-fulls too.
    struct ResultsForgotten {
        FlowState& flow;
        ~ResultsForgotten() { flow.earlierFiles.clear(); }
    } forgotten{flow};
    for (;;) {
        drawRunScreen(frame, flow); // the review's counters and marks go
        SummaryKey key =
            showSummary(frame.console, flow.selection.table, request, flow.earlierFiles);
        switch (key) {
        case SummaryKey::ShowSubdirectories:
            showSubdirectoryFiles(frame.console, flow.selection.subdirectoryFiles);
            continue;
        case SummaryKey::BrowseOutput:
            if (!flow.outputPath.empty()) browseFileAt(frame, flow.outputPath);
            clearSearchResults(flow.selection.table);
            flow.earlierFiles.clear();
            continue;
        case SummaryKey::Escape:
            if (mode < MODE_COMPRESS) frame.state.last_output_mode = mode;
            frame.state.output_mode = MODE_NONE;
            clearSearchResults(flow.selection.table);
            return false;
        case SummaryKey::Repeat: break;
        }
        const bool valid = frame.state.selection_state == SELECTION_VALID;
        bool anySelected = frame.state.selected_count > 0;
        RepeatAnswer answer{RepeatChoice::PickNewFiles, false};
        if (mode <= MODE_EXPORT && valid && anySelected) {
            bool itemC = flow.selection.table.anyFinds && !flow.subdirectoryFilesListed;
            answer = runRepeatDialog(frame, mode, itemC);
            if (answer.choice == RepeatChoice::Cancelled) {
                if (mode < MODE_COMPRESS) frame.state.last_output_mode = mode;
                frame.state.output_mode = MODE_NONE;
                clearSearchResults(flow.selection.table);
                return false;
            }
        }
        FileTable& table = flow.selection.table;
        switch (answer.choice) {
        case RepeatChoice::PickNewFiles:
            frame.state.selected_count = 0;
            if (frame.state.selection_state == SELECTION_VALID)
                frame.state.selection_state = SELECTION_KEEP_PATH;
            selectAll(table, false);
            break;
        case RepeatChoice::SameFiles:
            if (mode != MODE_BROWSE) flow.menu.ask_text = 1;
            break;
        case RepeatChoice::FilesWithFinds: {
            uint16_t kept = 0;
            for (size_t i = 0; i < table.size(); ++i) {
                bool keep = isSelected(table, i) && table.findCounts[i] > 0;
                setSelected(table, i, keep);
                kept = static_cast<uint16_t>(kept + keep);
            }
            frame.state.selected_count = kept;
            flow.menu.ask_text = 1;
            break;
        }
        case RepeatChoice::Cancelled: break;
        }
        clearSearchResults(table);
        if (answer.clearOutputMode) frame.state.output_mode = MODE_NONE;
        next = FlowEntry::Repeat; // step 1 again, each step only when needed
        return true;
    }
}

} // namespace

namespace {

// Where each way into the flow starts: the text step at once, the drive\path step, a new
// file selection, the OUTPUT box even when a mode is chosen.
struct EntryRule {
    bool text, askPath, newSelection, forceOutput;
};
// clang-format off
constexpr EntryRule ENTRY_RULES[] = {
    /* Text           */ {true,  false, false, false},
    /* DriveDirectory */ {false, true,  true,  true},
    /* Files          */ {false, false, true,  true},
    /* View           */ {false, false, false, true},
    /* RetkaIt        */ {false, false, false, false},
    /* Activation     */ {true,  true,  true,  true},
    /* Repeat         */ {false, false, false, false},
};
// clang-format on
static_assert(std::size(ENTRY_RULES) == static_cast<size_t>(FlowEntry::Repeat) + 1);

} // namespace

FlowEnd runFunctionFlow(Frame& frame, FlowState& flow, FlowEntry entry) {
    for (;;) {
        const EntryRule& rule = ENTRY_RULES[static_cast<size_t>(entry)];
        if (entry == FlowEntry::RetkaIt) frame.state.output_mode = frame.state.last_output_mode;
        if (rule.newSelection) frame.state.selected_count = 0;
        if (rule.askPath) frame.state.selection_state = SELECTION_ASK_PATH;
        if (entry == FlowEntry::Files && frame.state.selection_state == SELECTION_ASK_PATH) {
            if (!readDirectory(frame, flow)) return FlowEnd::MainBar;
            frame.state.selection_state = SELECTION_VALID;
        }

        // "View?" asks for the kind of output before anything that is missing.
        const bool outputFirst = entry == FlowEntry::View;
        if (outputFirst && !runOutputBox(frame, flow.menu)) return FlowEnd::MainBar;

        // 1. text
        if (rule.text || textNeeded(frame, flow)) {
            if (!textStep(frame, flow)) return FlowEnd::MainBar;
        }
        // 2. file selection
        if (frame.state.selected_count == 0 || entry == FlowEntry::Files) {
            setBar(flow, BarItem::View);
            bool askPath =
                entry != FlowEntry::Files && frame.state.selection_state != SELECTION_VALID;
            if (fileSelection(frame, flow, askPath) == Selection::MainBar) return FlowEnd::MainBar;
            // Alt-L in the drive\path dialog chose the function.
            if (frame.state.output_mode == MODE_LOCATE) {
                flow.menu.function_name = functionName(MODE_LOCATE);
            }
        }
        // 3. output
        if (!outputFirst && frame.state.output_mode != MODE_LOCATE &&
            (rule.forceOutput || frame.state.output_mode == MODE_NONE)) {
            if (!runOutputBox(frame, flow.menu)) return FlowEnd::MainBar;
        }
        if (frame.state.output_mode != MODE_LOCATE && textNeeded(frame, flow) &&
            !textStep(frame, flow)) {
            return FlowEnd::MainBar;
        }

        // 4. before the run
        const uint8_t mode = frame.state.output_mode;
        frame.console.beepAllowed = mode != MODE_SUMMARIZE;
        if (mode == MODE_BROWSE) flow.menu.ask_text = 1;
        if (!frame.state.batch_run) frame.state.export_target = TARGET_NONE;
        forgetLastRunLists(frame, flow);
        // 5. the export dialogs, and 6. the run
        if (mode == MODE_LOCATE) {
            runLocateRun(frame, flow);
            if (frame.state.batch_run) {
                frame.console.restoreScreen();
                return FlowEnd::LeaveModule;
            }
            showLocatedFiles(frame, flow);
            frame.console.restoreScreen();
            return FlowEnd::MainBar;
        }
        if (mode == MODE_EXPORT) {
            if (!runExportRun(frame, flow, flow.text.request)) return FlowEnd::MainBar;
        } else {
            runSearchRun(frame, flow, flow.text.request);
        }
        // 7. after the run
        if (frame.state.batch_run) {
            frame.console.restoreScreen();
            return FlowEnd::LeaveModule;
        }
        const bool again = afterRun(frame, flow, entry);
        frame.console.restoreScreen();
        if (!again) return FlowEnd::MainBar;
    }
}

bool chooseFilesForFunction(Frame& frame, FlowState& flow) {
    const bool askPath = frame.state.selection_state != SELECTION_VALID;
    return fileSelection(frame, flow, askPath) == Selection::Chosen;
}

namespace {
// A batch run that cannot start leaves no empty export file behind; one it was to add to
// stays as it was.
void dropCommandLineOutput(Frame& frame) {
    if (frame.state.export_target != TARGET_DISK_FILE) return;
    TargetFile file;
    file.name = frame.presetOutputName;
    file.handle = frame.state.output_handle;
    file.created = frame.presetOutputCreated;
    if (file.created) {
        abandonTarget(frame, file);
    } else {
        closeTarget(frame, file, TargetUse::Export);
    }
    frame.state.output_handle = HANDLE_NONE;
    frame.state.export_target = TARGET_NONE;
}

// The end of a start-up run that nobody at the console watches: the summary, and the files
// of subdirectories with finds, each page shown in turn; then the module ends as after a batch
// run, since no key can lead on.
void showUnattendedSummary(Frame& frame, FlowState& flow) {
    const uint8_t mode = frame.state.output_mode;
    drawRunScreen(frame, flow); // the counters and marks of the run go
    showSummaryUnattended(frame.console, flow.selection.table,
                          {mode, flow.subdirectoryFilesListed, flow.outputWritten},
                          flow.earlierFiles);
    if (flow.subdirectoryFilesListed) {
        showSubdirectoryFilesUnattended(frame.console, flow.selection.subdirectoryFiles);
    }
    if (mode < MODE_COMPRESS) frame.state.last_output_mode = mode;
    frame.state.output_mode = MODE_NONE;
    clearSearchResults(flow.selection.table);
    flow.earlierFiles.clear();
}

} // namespace

// The command line's request at the first activation: its files, its function, at once.
FlowEnd runStartupRun(Frame& frame, FlowState& flow) {
    StartupRun run = selectStartupFiles(frame, flow);
    // The table-fulls after the first belong to this run only.
    struct NextTablesForgotten {
        FlowState& flow;
        ~NextTablesForgotten() { flow.nextTableFull = {}; }
    } forgotten{flow};
    if (!run.filesChosen || run.request == nullptr) {
        if (!run.batch) return FlowEnd::MainBar;
        dropCommandLineOutput(frame);
        return FlowEnd::LeaveModule;
    }
    frame.state.output_mode = run.outputMode;
    flow.menu.export_kind = run.exportKind;
    frame.console.beepAllowed = run.outputMode != MODE_SUMMARIZE;
    forgetLastRunLists(frame, flow);
    if (run.outputMode == MODE_EXPORT) {
        if (!runExportRun(frame, flow, *run.request)) {
            return run.batch ? FlowEnd::LeaveModule : FlowEnd::MainBar;
        }
    } else {
        runSearchRun(frame, flow, *run.request);
    }
    FlowEntry next = FlowEntry::Repeat;
    const bool batch = run.batch || frame.state.batch_run;
    if (!batch && run.unattended) {
        showUnattendedSummary(frame, flow);
        frame.console.restoreScreen();
        return FlowEnd::LeaveModule;
    }
    const bool again = !batch && afterRun(frame, flow, next);
    frame.console.restoreScreen();
    if (batch) return FlowEnd::LeaveModule;
    if (!again) return FlowEnd::MainBar;
    flow.nextTableFull = {}; // a repeat runs over the table as it stands
    return runFunctionFlow(frame, flow, next);
}

RETKA_MODULE_NAMESPACE_END
