/*
 * Runs the matcher over one file and writes its finds, asking about each one first while
 * viewEachMatch is set. exportFinds owns the loop: a scan gives a find, reviewMatch or the default
 * turns it into an answer, and the answer writes it, skips it or ends the file. reviewMatch puts a
 * Viewer on the find and translates the key that left it. Every find the loop goes on from passes
 * through afterFind before the next scan.
 */
#include "module/viewer/review_match.h"

#include "module/output/line_formatter.h"
#include "module/viewer/progress_screen.h"
#include "module/viewer/review_export.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

void showMatchHelp(Console& console) {
    console.clearWindow(21, 0, 24, 79, console.colours.interior);
    console.drawHorizontalRule(21, 0, 80);
    for (const ScreenText& line : viewerScrollHelp()) console.showHelpLine(line);
    for (const ScreenText& line : MATCH_HELP) console.showHelpLine(line);
    console.showHelpLine(PAGE_UP_MARK);
    console.showHelpLine(PAGE_DOWN_MARK);
}

// The keys that leave the find, by the viewer's command.
struct MatchKey {
    ViewerCommand command;
    MatchAnswer answer;
};
// clang-format off
constexpr MatchKey MATCH_KEYS[] = {
    {ViewerCommand::Enter,         MatchAnswer::Skip},
    {ViewerCommand::Skip,          MatchAnswer::Skip},
    {ViewerCommand::Export,        MatchAnswer::Export},
    {ViewerCommand::NextFile,      MatchAnswer::Resume},
    {ViewerCommand::SkipDirectory, MatchAnswer::SkipDirectory},
    {ViewerCommand::Stop,          MatchAnswer::Stop},
};
// clang-format on

} // namespace

// The handlers end the viewer with the same exit, NextFind, and leave the real choice in `answer`;
// other exits do not come from this table.
MatchAnswer reviewMatch(Frame& frame, FileScan& scan, const Find& find, const ViewingHooks& hooks) {
    Console& console = frame.console;
    const TextPosition& at = find.first.position;
    auto showCounters = [&] {
        showFindCounters(console, {OTHER_COUNTERS, find.hitCount, at.line});
    };
    ViewerScreen screen{[&console] { showMatchHelp(console); },
                        [&] {
                            if (hooks.drawRunScreen) hooks.drawRunScreen(frame);
                            showCounters();
                        }};
    // redraw(false) does not call drawRunScreen, so the counters are drawn here the first time.
    showCounters();
    Viewer viewer(frame, scan, std::move(screen));
    viewer.positionAtFind(at);
    viewer.redraw(false);

    MatchAnswer answer = MatchAnswer::Stop;
    ViewerHandlers handlers;
    for (const MatchKey& key : MATCH_KEYS) {
        // `answer` is captured by reference because run() calls the handler later; `key` is copied
        // since the loop variable is gone by then.
        handlers[static_cast<size_t>(key.command)] = [&answer, key](Viewer&) {
            answer = key.answer;
            return std::optional(ViewerExit::NextFind);
        };
    }
    const ViewerExit exit = viewer.run(handlers);
    // The mark is an attribute in video memory, and later text written as characters alone would
    // keep its colour.
    viewer.removeMark();
    // No key handler here returns NextFile: it comes from a scan failure that skips the file.
    if (exit == ViewerExit::NextFile) return MatchAnswer::NextFile;
    return exit == ViewerExit::NextFind ? answer : MatchAnswer::Stop;
}

ReviewResult exportFinds(Frame& frame, FileScan& scan, Matcher& matcher,
                         const SearchRequest& request, const ViewingHooks& hooks) {
    Console& console = frame.console;
    ReviewExport& exporting = *hooks.exporting;
    ReviewResult result;
    matcher.startFile(request, scan, hooks.questions);
    showProgressScreen(console);
    for (;;) {
        const ScanOutcome outcome = matcher.scan();
        result.hitCount = matcher.hitCount();
        if (outcome != ScanOutcome::Find) {
            result.end = viewingEndOf(outcome, scan);
            return result;
        }
        const Find find = matcher.lastFind();
        MatchAnswer answer = MatchAnswer::Export;
        if (exporting.viewEachMatch) {
            {
                // The inner braces put the scan window back before the find is written and the
                // matcher goes on.
                ScanWindowLifted lifted(scan); // the whole text shows
                answer = reviewMatch(frame, scan, find, hooks);
            }
            clearFindCounters(console, OTHER_COUNTERS);
            showProgressScreen(console);
        } else {
            noteUnshownFind(console, MODE_EXPORT, find);
        }
        // Clearing the flag and answering Export makes F write the find on screen too; from the
        // next round on the finds take the unshown branch.
        if (answer == MatchAnswer::Resume) {
            exporting.viewEachMatch = false; // this find and every one after it
            answer = MatchAnswer::Export;
        }
        switch (answer) {
        case MatchAnswer::Skip: break;
        case MatchAnswer::Export: {
            const Outcome written =
                exporting.records().writeFind(scan, hooks.codes, hooks.path, find);
            // A record that could not be written ends this file: REASON_SKIP goes on to the next
            // file, any other reason stops the function.
            if (!written.done) {
                result.end =
                    written.reason == REASON_SKIP ? ViewingEnd::NextFile : ViewingEnd::Stop;
                return result;
            }
            break;
        }
        // Resume has become Export above, so this label only completes the switch.
        case MatchAnswer::Resume:
        case MatchAnswer::NextFile: result.end = ViewingEnd::NextFile; return result;
        case MatchAnswer::SkipDirectory: result.end = ViewingEnd::SkipDirectory; return result;
        case MatchAnswer::Stop: result.end = ViewingEnd::Stop; return result;
        }
        // Reached after Skip and after a written Export alike; the returns above leave without it.
        matcher.afterFind();
    }
}

RETKA_MODULE_NAMESPACE_END
