/*
 * Runs the chosen function over files and reports how the run ended. The selected files of the
 * table come first, in display order, and the subdirectories after them when the table asks for
 * it; both hand each file to one routine that opens it, scans it, and passes it to browsing, the
 * find review, the export or a plain count. That routine's answer decides whether the run goes on,
 * leaves the directory or ends. Locating files uses the same tree walk but lists names without
 * opening them. Both runs save the screen first and leave it to the caller to restore.
 */
#include "module/menu/file_run.h"
#include "module/files/directory_scan.h"
#include "module/files/file_list_screen.h"
#include "module/files/path_step.h"
#include "module/frame/device_prompt.h"
#include "module/frame/dialogs.h"
#include "module/frame/file_prompt.h"
#include "module/menu/utilities/utility_run.h"
#include "module/frame/prompt_box.h"
#include "module/output/export_records.h"
#include "module/output/output_line_codes.h"
#include "module/search/file_scan.h"
#include "module/search/find_totals.h"
#include "module/search/matcher.h"
#include "module/search/record_question.h"
#include "module/viewer/browse.h"
#include "module/viewer/find_review.h"
#include "module/viewer/progress_screen.h"
#include "module/viewer/review_export.h"
#include "module/viewer/review_match.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t NAME_ROW = 1, NAME_COLUMN = 32;
// A directory entry holds sizes up to this; a larger host file is listed with it.
constexpr uint32_t LARGEST_LISTED_SIZE = 0xFFFFFFFFu;
constexpr ScreenText TOO_LARGE = {10, 10, "File of 4 GB or more cannot be searched- skipping"};
constexpr int NOTICE_TICKS = 30;

// Counts the finds of Summarize: each one shows the counters and clicks.
class CountingSink final : public FindSink {
public:
    explicit CountingSink(Console& console) : console_(console) {}
    FindAnswer find(const Find& find) override {
        noteUnshownFind(console_, MODE_SUMMARIZE, find);
        // The sink never ends a file and keeps no count of its own; the total comes from the
        // matcher's hitCount() afterwards.
        return FindAnswer::Continue;
    }

private:
    Console& console_;
};

// How one file ended, and so what the run does next: Stop and LeaveFunction end it, SkipDirectory
// leaves the current directory, and the rest go on to the next file. Completed also stands for a
// successful open.
enum class FileEnd : uint8_t {
    Completed,
    LeftEarly,
    NotOpened,
    SkipDirectory,
    Stop,
    LeaveFunction
};

bool isCompressedName(const std::string& path) {
    // The length test comes first because size() - 4 would wrap round for a shorter path.
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".CMP") == 0;
}

FileEnd fromViewing(ViewingEnd end) {
    switch (end) {
    case ViewingEnd::EndOfFile: return FileEnd::Completed;
    case ViewingEnd::NextFile: return FileEnd::LeftEarly;
    case ViewingEnd::SkipDirectory: return FileEnd::SkipDirectory;
    case ViewingEnd::Stop: return FileEnd::Stop;
    }
    return FileEnd::LeftEarly;
}

FileEnd fromScan(ScanOutcome outcome) {
    switch (outcome) {
    case ScanOutcome::EndOfFile:
    case ScanOutcome::Excluded:
    case ScanOutcome::Declined: return FileEnd::Completed;
    case ScanOutcome::NextFile: return FileEnd::LeftEarly;
    case ScanOutcome::SkipDirectory: return FileEnd::SkipDirectory;
    case ScanOutcome::Stopped: return FileEnd::Stop;
    case ScanOutcome::Find: break;
    }
    return FileEnd::Completed;
}

// Beep, the notice for a moment, and the file is passed over as skipped.
FileEnd passOverTooLarge(Console& console) {
    console.beep();
    openPromptBox(console);
    console.showRecord(TOO_LARGE);
    console.waitTicks(NOTICE_TICKS);
    closePromptBox(console);
    return FileEnd::NotOpened;
}

// Open through the protected call; a failure goes through the file prompt (skip or stop). A
// file listed at the largest size that will not open is one DOS cannot describe.
FileEnd openFile(Frame& frame, const std::string& path, uint32_t listedSize, uint16_t& handle) {
    for (;;) {
        const platform::DosError result =
            callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files, [&] {
                return frame.dos().open(path, platform::OPEN_READ, handle);
            });
        if (result == platform::DOS_OK) return FileEnd::Completed;
        if (result == DOS_CRITICAL) return FileEnd::LeaveFunction;
        // Tested only after a failed open, so a file listed at this size that does open is
        // searched; one that does not gets the notice in place of the file prompt.
        if (listedSize == LARGEST_LISTED_SIZE) return passOverTooLarge(frame.console);
        Outcome answer = filePrompt(frame.console, MSG_UNABLE_TO_OPEN_FILE, RunKind::Other);
        // Done means try again: the loop opens the same path until it succeeds, or until a failure
        // or an answer ends it.
        if (answer.done) continue;
        return answer.reason == REASON_SKIP ? FileEnd::NotOpened : FileEnd::Stop;
    }
}

struct FileResult {
    FileEnd end = FileEnd::Completed;
    uint32_t finds = 0;
};

// The name over the last one: blanks after a shorter name, and the cursor left after the name,
// as writing twelve blanks and then the name leaves them, in half the writes.
void showFileName(Console& console, const std::string& path) {
    constexpr size_t FIELD = 12;
    // Without a backslash rfind gives npos, and npos + 1 is 0, so a bare name, as the locate run
    // passes, is kept whole.
    std::string name = path.substr(path.rfind('\\') + 1);
    const size_t length = name.size();
    if (length >= FIELD) {
        console.showRecord({NAME_ROW, NAME_COLUMN, name.c_str()});
        return;
    }
    name.resize(FIELD, ' ');
    console.showRecord({NAME_ROW, NAME_COLUMN, name.c_str()});
    // READ.ME is 7 characters: five blanks follow it on the screen and the cursor goes back to
    // column 32 + 7 = 39.
    console.setCursor(NAME_ROW, static_cast<uint8_t>(NAME_COLUMN + length));
}

FileResult runFile(Frame& frame, FlowState& flow, const SearchRequest& request,
                   const std::string& path, uint32_t listedSize, ReviewExport* exporting) {
    showFileName(frame.console, path);
    uint16_t handle = 0;
    FileResult result;
    result.end = openFile(frame, path, listedSize, handle);
    if (result.end != FileEnd::Completed) return result;
    frame.state.source_handle = handle;

    uint32_t size = 0;
    // Seeking to the end gives the size to scan; the listed one only served the open.
    frame.dos().seek(handle, 0, platform::SEEK_FROM_END, size);
    const uint8_t mode = frame.state.output_mode;
    const bool compressed = HAS_COMPRESSION && isCompressedName(path);
    ScanSetup setup;
    setup.handle = handle;
    setup.size = size;
    setup.path = path;
    setup.compressed = compressed;
    // Both are needed: in MODE_EXPORT without an exporter the file goes to the counting branch
    // below.
    const bool exportRun = mode == MODE_EXPORT && exporting != nullptr;
    setup.viewing =
        mode == MODE_BROWSE || mode == MODE_VIEW || (exportRun && exporting->viewEachMatch);
    setup.pairedSearch = request.pairedSearch;
    setup.delimitedContext = exportRun && flow.exportOptions.range.kind == ContextKind::Delimited;
    setup.reading = {&frame.profile, frame.settings.characterType == CHARACTERS_ASCII_8
                                         ? CharacterType::Ascii8
                                         : CharacterType::Ascii7};
    // An empty file is settled here, before a scan exists, so this path must close the handle and
    // clear source_handle itself.
    if (size == 0) {
        frame.dos().close(handle);
        frame.state.source_handle = HANDLE_NONE;
        result.end = FileEnd::NotOpened; // passed over like a skipped file
        return result;
    }
    {
        // This block ends the scan and the hooks, which hold references to path and flow, before
        // the file is closed.
        FileScan scan(frame);
        ViewingHooks hooks;
        hooks.compressedFile = compressed;
        // The header drawn again over a box keeps the name of the file being searched.
        hooks.drawRunScreen = [&flow, &path](Frame& f) {
            drawRunScreen(f, flow);
            showFileName(f.console, path);
        };
        if constexpr (HAS_UTILITIES) {
            // By reference: the hooks end with this file, and a copy of the path for each
            // file costs an allocation.
            hooks.fileManagement = [&path](Frame& f, uint8_t utility) {
                runUtilityOnViewedFile(f, path, utility);
            };
        }
        switch (scan.start(setup)) {
        case ScanStart::Ready: break;
        case ScanStart::SkipFile: result.end = FileEnd::LeftEarly; break;
        case ScanStart::Stop: result.end = FileEnd::Stop; break;
        case ScanStart::LeaveFunction: result.end = FileEnd::LeaveFunction; break;
        }
        // Only a scan that answered Ready is used; otherwise the end set above stands and the code
        // goes straight to the clean-up.
        if (result.end == FileEnd::Completed) {
            Matcher matcher;
            hooks.exporting = exporting;
            hooks.path = path;
            hooks.codes = lineCodesForOutput(path, setup.reading, compressed, scan.conventions());
            RecordQuestion question(frame.console);
            hooks.questions = &question;
            if (mode == MODE_BROWSE) {
                // Browsing searches for nothing, so no record question is offered and finds stays
                // 0.
                hooks.questions = nullptr;
                result.end = fromViewing(browseFile(frame, scan, hooks));
            } else if (mode == MODE_VIEW) {
                ReviewResult review = reviewFile(frame, scan, matcher, request, hooks);
                result.end = fromViewing(review.end);
                result.finds = review.hitCount;
                // endOfFile() is called only when the review reached the end, not when the file
                // was left early.
                if (review.end == ViewingEnd::EndOfFile) scan.endOfFile();
            } else if (exportRun) {
                exporting->records().startFile();
                ReviewResult review = exportFinds(frame, scan, matcher, request, hooks);
                result.end = fromViewing(review.end);
                result.finds = review.hitCount;
                if (review.end == ViewingEnd::EndOfFile) scan.endOfFile();
            } else {
                CountingSink sink(frame.console);
                showProgressScreen(frame.console);
                result.end = fromScan(matcher.searchFile(request, scan, sink, &question));
                result.finds = matcher.hitCount();
                if (result.end == FileEnd::Completed) scan.endOfFile();
            }
            // The scan's own failure has the last word over the end the branches gave: a file that
            // looked completed becomes LeftEarly, Stop or LeaveFunction here. Its finds are kept.
            if (scan.failure() == ScanFailure::SkipFile) result.end = FileEnd::LeftEarly;
            if (scan.failure() == ScanFailure::Stop) result.end = FileEnd::Stop;
            if (scan.failure() == ScanFailure::LeaveFunction) result.end = FileEnd::LeaveFunction;
        }
        // Asked before finish() and before the scan goes out of scope; the handle the scan
        // reports, not the one opened above, is the one to close.
        handle = scan.sourceHandle();
        scan.finish();
    }
    // A suspended handle is not closed here, but source_handle is cleared in both cases so that
    // the next file starts from HANDLE_NONE.
    if (frame.state.source_handle != HANDLE_SUSPENDED) frame.dos().close(handle);
    frame.state.source_handle = HANDLE_NONE;
    return result;
}

FileOutcome outcomeOf(FileEnd end) {
    switch (end) {
    case FileEnd::Completed: return FileOutcome::Completed;
    case FileEnd::NotOpened: return FileOutcome::NotOpened;
    // SkipDirectory, Stop and LeaveFunction matter to the run, not to the table, which marks such
    // a file as left early.
    default: return FileOutcome::LeftEarly;
    }
}

// Between two files: Esc ends the run, D skips the rest of the directory.
FileEnd pollBetweenFiles(Frame& frame) {
    FileEnd end = FileEnd::Completed;
    // Empties the keyboard queue, and the last key decides: D followed by Esc stops the run, Esc
    // followed by another key such as a space lets it go on.
    while (frame.console.keyWaiting()) {
        KeyCode key = frame.console.readKey();
        uint8_t ch = keyCharacter(key);
        if (ch == ASCII_ESC)
            end = FileEnd::Stop;
        else if (ch == 'd' || ch == 'D')
            end = FileEnd::SkipDirectory;
        else
            end = FileEnd::Completed;
    }
    return end;
}

} // namespace

void drawRunScreen(Frame& frame, const FlowState& flow) {
    Console& console = frame.console;
    console.clearWindow(0, 0, 2, 79, console.colours.interior);
    console.drawHorizontalRule(3, 0, 80);
    if (frame.state.output_mode != MODE_NONE)
        console.showRecord({0, 32, flow.menu.function_name.c_str()});
    std::string path = "Path: " + frame.sourcePath;
    // Cut to 31 characters, columns 0 to 30, which leaves column 32 free for the file name on the
    // same row.
    console.showRecord({1, 0, path.substr(0, 31).c_str()});
    std::string spec =
        "File Spec: " + fileSpecCaption(frame.pathStep.fileSpecMode,
                                        frame.pathStep.typedSpecification, frame.profile.extension,
                                        frame.settings.filterMode, true);
    console.showRecord({2, 0, spec.c_str()});
}

RunEnd runOverSelectedFiles(Frame& frame, FlowState& flow, const SearchRequest& request,
                            ReviewExport* exporting) {
    FileTable& table = flow.selection.table;
    clearFindCounts(table);
    frame.console.saveScreen();
    drawRunScreen(frame, flow);
    RunEnd end = RunEnd::Completed;
    bool skipDirectory = false;
    for (;;) {
        for (uint16_t index : table.displayOrder) {
            if (!isSelected(table, index)) continue;
            // Joined as they stand, so sourcePath must already end in its backslash.
            const std::string path = frame.sourcePath + table.entries[index].name();
            frame.console.showingFile(path);
            FileResult file =
                runFile(frame, flow, request, path, table.entries[index].size(), exporting);
            // Recorded before the end is looked at, so a file that stops the run still shows its
            // outcome and finds.
            recordFileResult(table, index, outcomeOf(file.end), static_cast<uint16_t>(file.finds));
            if (file.finds > 0 && frame.console.hostNames != nullptr) {
                frame.console.hostNames->fileHadFinds(path);
            }
            if (file.end == FileEnd::Stop) {
                end = RunEnd::Stopped;
                break;
            }
            if (file.end == FileEnd::LeaveFunction) {
                end = RunEnd::LeftFunction;
                break;
            }
            if (file.end == FileEnd::SkipDirectory) {
                skipDirectory = true;
                break;
            }
            // Keys are polled only when the file itself let the run go on.
            FileEnd between = pollBetweenFiles(frame);
            if (between == FileEnd::Stop) {
                end = RunEnd::Stopped;
                break;
            }
            if (between == FileEnd::SkipDirectory) {
                skipDirectory = true;
                break;
            }
        }
        // A start-up run over more files than the table holds goes on with the next ones.
        if (end != RunEnd::Completed || skipDirectory || !flow.nextTableFull ||
            !flow.nextTableFull()) {
            // nextTableFull() stands last in the test, so it is called only when the run was
            // neither stopped nor told to skip the directory, and a run without that function ends
            // after one table.
            break;
        }
        clearFindCounts(table);
    }
    (void)skipDirectory; // the walk below still follows a skipped directory

    if (end == RunEnd::Completed && table.allSubdirectories) {
        SubdirectoryFiles& listed = flow.selection.subdirectoryFiles;
        FilterContext filter{frame.state.output_mode, frame.pathStep.fileSpecMode,
                             frame.settings.filterMode};
        const std::string pattern = scanPattern(frame);
        walkTree(frame, frame.sourcePath, true, [&](const std::string& directory) {
            // Listed ahead of its files, so that they fall under their directory.
            listed.listDirectory(directory);
            bool stop = false;
            forEachFile(frame, directory, pattern, filter, [&](const DirectoryEntry& entry) {
                FileResult file = runFile(frame, flow, request, directory + entry.name(),
                                          entry.size(), exporting);
                // Browsing counts no finds, so there every file handled is listed; in the other
                // modes only files with finds are.
                if (frame.state.output_mode == MODE_BROWSE || file.finds > 0) {
                    listed.listFile(entry.name(), static_cast<uint16_t>(file.finds));
                    flow.subdirectoryFilesListed = true;
                }
                // Stop from the inner walk ends only this directory's files; the flag carries it
                // out to the tree walk. SkipDirectory leaves the flag clear, so the walk goes on
                // with the next directory.
                if (file.end == FileEnd::Stop || file.end == FileEnd::LeaveFunction) {
                    stop = true;
                    end = file.end == FileEnd::Stop ? RunEnd::Stopped : RunEnd::LeftFunction;
                    return WalkStep::Stop;
                }
                return file.end == FileEnd::SkipDirectory ? WalkStep::Stop : WalkStep::Continue;
            });
            return stop ? WalkStep::Stop : WalkStep::Continue;
        });
    }
    return end; // the summary follows on the run screen; the flow gives the screen back
}

RunEnd runLocateRun(Frame& frame, FlowState& flow) {
    SubdirectoryFiles& listed = flow.selection.subdirectoryFiles;
    listed.clear(subdirectoryListLimit(frame.memory));
    frame.console.saveScreen();
    drawRunScreen(frame, flow);
    const FilterContext filter{MODE_LOCATE, frame.pathStep.fileSpecMode, frame.settings.filterMode};
    const std::string pattern = scanPattern(frame);
    RunEnd end = RunEnd::Completed;
    walkTree(frame, frame.sourcePath, false, [&](const std::string& directory) {
        listed.listDirectory(directory);
        forEachFile(frame, directory, pattern, filter, [&](const DirectoryEntry& entry) {
            showFileName(frame.console, entry.name());
            listed.listFile(entry.name(), 0); // a located file has no count
            const FileEnd between = pollBetweenFiles(frame);
            if (between == FileEnd::Stop) end = RunEnd::Stopped;
            // D and Esc both stop this directory, but only Esc sets end, so after D the test below
            // lets the walk go on to the next one.
            return between == FileEnd::Completed ? WalkStep::Continue : WalkStep::Stop;
        });
        return end == RunEnd::Stopped ? WalkStep::Stop : WalkStep::Continue;
    });
    return end;
}

RETKA_MODULE_NAMESPACE_END
