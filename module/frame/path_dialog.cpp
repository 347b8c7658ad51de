/*
 * Runs the box in which a drive and path are edited until one is accepted or given up. The field
 * editor's answer to each key is turned into a step: go on editing, accept or cancel. Accepting
 * hands the typed text to the caller's rule, then looks for the directory and may offer to create
 * it; the path is stored in the result only after both have passed. Messages share the caret's
 * row, so that row is cleared before editing goes on.
 */
#include "module/frame/path_dialog.h"
#include "module/frame/dialogs.h"
#include "module/frame/directory_probe.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// The same rectangle as the box drawPathDialog draws; a smaller one here would leave part of the
// box on the screen after the dialog closes.
constexpr uint8_t REGION_TOP = 10, REGION_LEFT = 0, REGION_BOTTOM = 20, REGION_RIGHT = 67;
constexpr size_t ROOT_LENGTH = 3; // "X:\" always exists
constexpr KeyTable CREATE_KEYS = {"yYnN", ""};
// Choices count in twos, so y gives 2, Y 4, n 6 and N 8; reordering the key string changes which
// answers mean yes.
constexpr uint16_t CREATE_YES_LAST = 4; // y and Y

enum class Step : uint8_t { Editing, Accepted, Cancelled };

class PathDialog {
public:
    PathDialog(Frame& frame, const PathDialogRequest& request, const PathDialogRules& rules)
        : frame_(frame), console_(frame.console), request_(request), rules_(rules) {}

    PathDialogResult run() {
        bool& insertMode = frame_.pathStep.insertMode;
        console_.resetScreenColours();
        // Must come before the drawing, so that what lay under the box is saved. Every step leaves
        // through the loop's end, where the one matching restore stands.
        console_.saveRegion(REGION_TOP, REGION_LEFT, REGION_BOTTOM, REGION_RIGHT);
        drawPathDialog(console_, request_.kind, scopeKeys(), insertMode);
        field_.fill(request_.text);
        Step step = Step::Editing;
        while (step == Step::Editing) {
            showPathField(console_, field_);
            showCaret(console_, field_.caret());
            KeyCode key = console_.readKey();
            // Erased before the key is acted on, because the edit may move the caret far from
            // where it was drawn.
            eraseCaret(console_, field_.caret());
            step = take(editPathField(field_, key, insertMode, rules_.driveAvailable));
        }
        console_.restoreRegion();
        result_.accepted = step == Step::Accepted;
        return result_;
    }

private:
    bool source() const { return request_.kind == PathKind::Source; }
    // Alt-A, Alt-F and Alt-L pick the files of a search; utilities and targets have no use.
    bool scopeKeys() const { return source() && request_.searchFunction; }

    Step take(FieldAction action) {
        using enum FieldAction;
        switch (action) {
        case Edited:
        case Ignored: return Step::Editing;
        case Refused: return refuse();
        case InsertToggled: showInsertIndicator(console_, frame_.pathStep.insertMode); break;
        case Accept: return accept(PathScope::ChosenFiles);
        case AcceptAllSubdirectories: return scoped(PathScope::AllFilesAllSubdirectories);
        case AcceptCurrentDirectory: return scoped(PathScope::AllFilesCurrentDirectory);
        case Locate: return scoped(PathScope::LocateFiles);
        case Cancel: return Step::Cancelled;
        case Tree: return open(rules_.tree);
        case AddSpecification: return source() ? open(rules_.recallSpecification) : Step::Editing;
        case ViewDirectory: return source() ? Step::Editing : viewDirectory();
        // F6 serves both forms: it recalls a specification for a source and views the directory
        // for a target.
        case SpecificationKey: return source() ? open(rules_.recallSpecification) : viewDirectory();
        case ChangeDrive: field_.fill(rules_.nextDrive(field_.text())); break;
        }
        return Step::Editing;
    }

    Step refuse() {
        console_.beep();
        return Step::Editing;
    }

    Step open(const std::function<void(PathField&)>& screen) {
        // Calling an empty function object would throw, so a screen that was not supplied ends in
        // a beep.
        if (!screen) return refuse();
        screen(field_);
        return Step::Editing;
    }

    // The path is checked as Enter checks it, but the dialog stays open after the look.
    Step viewDirectory() {
        if (!rules_.viewDirectory) return refuse();
        PathAcceptance acceptance = rules_.accept(field_.text());
        if (acceptance.outcome == AcceptOutcome::GaveUp) return Step::Cancelled;
        if (acceptance.outcome == AcceptOutcome::Refused) {
            field_.placeCaret(acceptance.errorPosition);
            return refuse();
        }
        const Step step = checkExists(acceptance.path);
        // Accepted means here only that the directory is there, so it must not be returned as the
        // dialog's own step: that would close the box.
        if (step != Step::Accepted) return step;
        rules_.viewDirectory(acceptance.path);
        return Step::Editing;
    }

    Step scoped(PathScope scope) { return scopeKeys() ? accept(scope) : Step::Editing; }

    Step accept(PathScope scope) {
        PathAcceptance acceptance = rules_.accept(field_.text());
        if (acceptance.outcome == AcceptOutcome::GaveUp) return Step::Cancelled;
        if (acceptance.outcome == AcceptOutcome::Refused) {
            field_.placeCaret(acceptance.errorPosition);
            return refuse();
        }
        // Comes before checkExists, so a locate request without a specification goes back to
        // editing before the directory is probed.
        if (scope == PathScope::LocateFiles && !acceptance.hasSpecification()) {
            showBoxMessage(console_, MSG_FILE_SPEC_REQUIRED);
            field_.fill(acceptance.path); // ends in "\": the file specification goes after it
            return Step::Editing;
        }
        Step step = checkExists(acceptance.path);
        // The path is moved away only after checkExists has read it. Any other step leaves the
        // result at its defaults.
        if (step == Step::Accepted) result_ = {true, scope, std::move(acceptance)};
        return step;
    }

    Step checkExists(const std::string& path) {
        // "C:\" has 3 characters and passes without a probe; "C:\DOS\" has 7 and is probed.
        if (path.size() <= ROOT_LENGTH) return Step::Accepted;
        switch (probeDirectory(frame_, path)) {
        case DirectoryProbe::Directory: return Step::Accepted;
        case DirectoryProbe::GaveUp: return Step::Cancelled;
        case DirectoryProbe::NotDirectory: break;
        }
        // The texts of the create prompt exist only in builds with export; the others must go on
        // to the plain message.
        if constexpr (HAS_EXPORT) {
            if (!source()) return offerToCreate(path);
        }
        console_.beep();
        showPathMessage(console_, PathMessage::PathMissing);
        console_.flushAndReadKey();
        clearMessageLine(console_);
        return Step::Editing;
    }

    Step offerToCreate(const std::string& path) {
        console_.beep();
        showPathMessage(console_, PathMessage::CreatePath);
        const bool yes = console_.chooseKey(CREATE_KEYS) <= CREATE_YES_LAST;
        clearMessageLine(console_);
        if (!yes) return Step::Editing;
        // Created is returned as Accepted, so the caller carries on as if the directory had been
        // there before. A failure goes on to the message below and leaves the typed text in the
        // field for another try.
        switch (createDirectories(frame_, path)) {
        case CreateOutcome::Created: return Step::Accepted;
        case CreateOutcome::GaveUp: return Step::Cancelled;
        case CreateOutcome::Failed: break;
        }
        console_.beep();
        showPathMessage(console_, PathMessage::CannotCreate);
        console_.flushAndReadKey();
        clearMessageLine(console_);
        return Step::Editing;
    }

    Frame& frame_;
    Console& console_;
    const PathDialogRequest& request_;
    const PathDialogRules& rules_;
    PathField field_;
    PathDialogResult result_;
};

} // namespace

PathDialogResult runPathDialog(Frame& frame, const PathDialogRequest& request,
                               const PathDialogRules& rules) {
    return PathDialog(frame, request, rules).run();
}

RETKA_MODULE_NAMESPACE_END
