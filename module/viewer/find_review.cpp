/*
 * Takes the user through the finds of one file. reviewFile loops: the matcher scans to the next
 * find, showFind runs a viewer on it, and Enter lets the matcher go on, until the scan ends or the
 * user leaves by another key. Either ending becomes a ViewingEnd, a scan's through viewingEndOf
 * and a key's through endOf. Marking and utilities may move or cover the page, so their handlers
 * position the viewer at the find again.
 */
#include "module/viewer/find_review.h"

#include "module/menu/output_box.h"
#include "module/output/line_formatter.h"
#include "module/viewer/export_marking.h"
#include "module/viewer/progress_screen.h"
#include "module/viewer/review_export.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// reviewFile calls this only for exits other than NextFind, which it answers by scanning on.
ViewingEnd endOf(ViewerExit exit) {
    switch (exit) {
    case ViewerExit::NextFind: break;
    case ViewerExit::NextFile: return ViewingEnd::NextFile;
    case ViewerExit::SkipDirectory: return ViewingEnd::SkipDirectory;
    case ViewerExit::Stop: return ViewingEnd::Stop;
    }
    return ViewingEnd::EndOfFile;
}

// The export of the function, when the keys that mark for it are offered.
ReviewExport* exportOffered(const ViewingHooks& hooks) {
    // Null both when there is no export and when its keys are not offered, so callers need one
    // test.
    return hooks.exporting != nullptr && hooks.exporting->offered() ? hooks.exporting : nullptr;
}

void showFindHelp(Frame& frame, const ViewingHooks& hooks) {
    Console& console = frame.console;
    showViewerHelp(console);
    const ReviewExport* exporting = exportOffered(hooks);
    if (exporting != nullptr) console.showHelpLine(FIND_EXPORT_HELP);
    // The smallest build has only the interrupted program to export to: nothing to redefine.
    if (HAS_EXPORT && exporting != nullptr && exporting->defined()) {
        console.showHelpLine(FIND_REDEFINE_HELP);
    } else if (frame.pausingAllowed()) {
        console.showHelpLine(FIND_PAUSE_HELP);
    }
    for (const ScreenText& line : FIND_HELP) console.showHelpLine(line);
}

// E: the target made ready (asked for when there is none), the block marked and exported;
// whatever came of it, the find is shown again.
ViewerHandler markingHandler(const ViewingHooks& hooks, const TextPosition& at) {
    // The handler keeps references, so the hooks and the position must outlive the viewer's run;
    // the position lies in the Find that reviewFile holds meanwhile.
    return [&hooks, &at](Viewer& shown) -> std::optional<ViewerExit> {
        ReviewExport& exporting = *hooks.exporting;
        if (exporting.ready()) markForExport(shown, exporting, hooks);
        shown.positionAtFind(at);
        shown.redraw(true); // a transfer or a dialog may have left the screen
        return std::nullopt;
    };
}

} // namespace

ViewingEnd viewingEndOf(ScanOutcome outcome, const FileScan& scan) {
    switch (outcome) {
    case ScanOutcome::Find:
    case ScanOutcome::EndOfFile:
    case ScanOutcome::Excluded:
    case ScanOutcome::Declined: break;
    case ScanOutcome::NextFile: return ViewingEnd::NextFile;
    case ScanOutcome::SkipDirectory: return ViewingEnd::SkipDirectory;
    case ScanOutcome::Stopped:
        // SkipFile gives up this file alone; any other reason for stopping ends as Stop.
        return scan.failure() == ScanFailure::SkipFile ? ViewingEnd::NextFile : ViewingEnd::Stop;
    }
    return ViewingEnd::EndOfFile;
}

void showViewerHelp(Console& console, bool marking) {
    // The rows are wiped first, so callers add their own help lines after this call, not before.
    console.clearWindow(21, 0, 24, 79, console.colours.interior);
    console.drawHorizontalRule(21, 0, 80);
    for (const ScreenText& line : viewerHelp(marking)) console.showHelpLine(line);
    console.showHelpLine(PAGE_UP_MARK);
    console.showHelpLine(PAGE_DOWN_MARK);
}

ViewerExit showFind(Frame& frame, FileScan& scan, const TextPosition& at, uint32_t hitCount,
                    const ViewingHooks& hooks) {
    Console& console = frame.console;
    // Drawn before the viewer opens, and again after the run screen is redrawn, so that the
    // counters lie on top of it.
    auto showCounters = [&] { showFindCounters(console, {VIEW_COUNTERS, hitCount, at.line}); };
    ViewerScreen screen{[&] { showFindHelp(frame, hooks); },
                        [&] {
                            if (hooks.drawRunScreen) hooks.drawRunScreen(frame);
                            showCounters();
                        }};
    showCounters();
    Viewer viewer(frame, scan, std::move(screen));
    viewer.positionAtFind(at);
    viewer.redraw(false);

    ViewerHandlers handlers = browseHandlers(hooks.fileManagement, hooks.compressedFile);
    handlers[static_cast<size_t>(ViewerCommand::Enter)] = [](Viewer&) {
        return std::optional(ViewerExit::NextFind);
    };
    // After a utility the find is shown again, without the export target it had.
    if constexpr (HAS_UTILITIES) {
        handlers[static_cast<size_t>(ViewerCommand::FileManagement)] =
            [&hooks, &at](Viewer& shown) -> std::optional<ViewerExit> {
            const std::optional<uint8_t> utility =
                runFileManagementBox(shown.frame(), hooks.compressedFile);
            // The optional is tested, not its number, so utility 0 counts as a choice. Without a
            // choice or a hook, the target is kept and the page is not redrawn here.
            if (utility && hooks.fileManagement) {
                hooks.fileManagement(shown.frame(), *utility);
                if (hooks.exporting != nullptr && hooks.exporting->defined()) {
                    hooks.exporting->drop();
                }
                shown.positionAtFind(at);
                shown.redraw(true);
            }
            return std::nullopt;
        };
    }
    if (exportOffered(hooks) != nullptr) {
        const ViewerHandler mark = markingHandler(hooks, at);
        handlers[static_cast<size_t>(ViewerCommand::Export)] = mark;
        if constexpr (HAS_EXPORT) {
            handlers[static_cast<size_t>(ViewerCommand::Redefine)] = [mark, &hooks](Viewer& shown) {
                hooks.exporting->drop();
                return mark(shown);
            };
        }
    }
    const ViewerExit exit = viewer.run(handlers);
    viewer.removeMark();
    return exit;
}

ReviewResult reviewFile(Frame& frame, FileScan& scan, Matcher& matcher,
                        const SearchRequest& request, const ViewingHooks& hooks) {
    Console& console = frame.console;
    ReviewResult result;
    matcher.startFile(request, scan, hooks.questions);
    clearFindCounters(console, VIEW_COUNTERS); // the last file's, until this one has a find
    showProgressScreen(console);
    for (;;) {
        const ScanOutcome outcome = matcher.scan();
        // Taken before the outcome is tested, so that each return carries the count, also when the
        // scan ends without a further find.
        result.hitCount = matcher.hitCount();
        if (outcome != ScanOutcome::Find) {
            result.end = viewingEndOf(outcome, scan);
            return result;
        }
        const Find find = matcher.lastFind();
        ViewerExit exit;
        {
            ScanWindowLifted lifted(scan); // a NEARBY window's mark would hide a text byte
            exit = showFind(frame, scan, find.first.position, find.hitCount, hooks);
            // Enter on the first position goes on to the partner with the same count: a pair at
            // count 5 shows 5 both times. Leaving by another exit skips the partner and the rest
            // of the file.
            if (exit == ViewerExit::NextFind && find.hasPartner) {
                exit = showFind(frame, scan, find.partner.position, find.hitCount, hooks);
            }
        }
        if (exit != ViewerExit::NextFind) {
            result.end = endOf(exit);
            return result;
        }
        clearFindCounters(console, VIEW_COUNTERS);
        showProgressScreen(console);
        // Reached only when the review goes on, and after the block above has ended the lifting of
        // the window, so the next scan runs under the window again.
        matcher.afterFind();
    }
}

RETKA_MODULE_NAMESPACE_END
