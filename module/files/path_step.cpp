/*
 * Runs the path dialogs for source and target and stores what they accept in the frame. Each step
 * builds a drive table, hands the dialog a set of callbacks that work on it and on the frame, and
 * replaces the stored path only after the dialog reports acceptance. The source step also decides
 * whether an earlier selection can be kept. The stored mode and specification are turned into a
 * search pattern for the scan and into the text the source field opens with.
 */
#include "module/files/path_step.h"
#include "module/files/directory_tree_screen.h"
#include "module/files/extension_filter.h"
#include "module/files/file_list.h"
#include "module/files/file_spec_recall.h"
#include "module/files/path_rules.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

bool isUtility(uint8_t outputMode) {
    // The test is a range, so a mode whose value is placed between these two counts as a utility
    // as well.
    return outputMode >= MODE_COMPRESS && outputMode <= MODE_RENAME;
}

bool sameSelection(const PathAcceptance& accepted, const std::string& path,
                   const PathStepMemory& memory) {
    if (accepted.path != path || accepted.fileSpecMode != memory.fileSpecMode) return false;
    // The remembered specification outlives its use, so it is compared only while the typed bit
    // puts it in force.
    return (accepted.fileSpecMode & FILESPEC_TYPED) == 0 ||
           accepted.specification == memory.typedSpecification;
}

PathDialogRules rulesFor(const DriveTable& drives) {
    PathDialogRules rules;
    // The callbacks hold the table by reference, so it must outlive the dialog run that uses them.
    rules.driveAvailable = [&drives](char letter) { return drives.contains(letter); };
    rules.nextDrive = [&drives](const std::string& path) { return nextDrive(drives, path); };
    return rules;
}

} // namespace

std::string scanPattern(const Frame& frame) {
    const PathStepMemory& memory = frame.pathStep;
    if (frame.state.output_mode == MODE_EXPAND) {
        return expandPattern(memory.fileSpecMode, memory.typedSpecification);
    }
    if (memory.fileSpecMode & FILESPEC_TYPED) return memory.typedSpecification;
    if ((memory.fileSpecMode & FILESPEC_PROFILE_EXTENSION) && !frame.profile.extension.empty()) {
        return "*." + frame.profile.extension;
    }
    return "*.*";
}

std::string pathFieldText(const std::string& path, const PathStepMemory& memory) {
    if ((memory.fileSpecMode & FILESPEC_TYPED) == 0) return path;
    std::string text = path;
    if (text.empty() || text.back() != '\\') text += '\\';
    return text + memory.typedSpecification;
}

PathDialogResult runSourcePathStep(Frame& frame, FileSelection* selection) {
    PathStepMemory& memory = frame.pathStep;
    const DriveTable drives = buildDriveTable(frame.survey);
    PathDialogRules rules = rulesFor(drives);
    if (selection != nullptr) {
        rules.tree = [&frame, selection](PathField& field) {
            // The tree shares the work area with the subdirectory files list and is told how many
            // bytes that list already takes.
            TreeChoice choice =
                showDirectoryTree(frame, field.text(), selection->subdirectoryFiles.bytesUsed());
            if (choice.chosen) field.fill(choice.path);
        };
    }
    rules.recallSpecification = [&frame, &memory](PathField& field) {
        if (!recallFileSpec(field, memory.typedSpecification)) frame.console.beep();
    };
    rules.accept = [&frame, &memory](const std::string& typed) {
        return acceptPath(typed, memory.fileSpecMode, frame);
    };
    const PathDialogRequest request{PathKind::Source, !isUtility(frame.state.output_mode),
                                    pathFieldText(frame.sourcePath, memory)};
    PathDialogResult result = runPathDialog(frame, request, rules);
    if (!result.accepted) return result;

    const PathAcceptance& accepted = result.path;
    // The comparison needs the old path, mode and specification, so it comes before they are
    // overwritten below.
    if (frame.state.selection_state != SELECTION_KEEP_PATH ||
        !sameSelection(accepted, frame.sourcePath, memory)) {
        frame.state.selection_state = SELECTION_ASK_PATH;
    }
    frame.sourcePath = accepted.path;
    memory.fileSpecMode = accepted.fileSpecMode;
    // Accepting a path without a specification leaves the last typed one in memory, where Alt-S
    // can still recall it.
    if (accepted.hasSpecification()) memory.typedSpecification = accepted.specification;
    if (result.scope == PathScope::LocateFiles) frame.state.output_mode = MODE_LOCATE;
    return result;
}

PathDialogResult runTargetPathStep(Frame& frame) {
    const DriveTable drives = buildDriveTable(frame.survey);
    PathDialogRules rules = rulesFor(drives);
    rules.accept = [](const std::string& typed) { return acceptTargetPath(typed); };
    // Only the sort order of this list matters: nothing in it can be chosen.
    FileSelection looked;
    // The list lives outside the callback, so a sort order set in one look is still there in the
    // next while the dialog runs.
    rules.viewDirectory = [&frame, &looked](const std::string& path) {
        if (!viewTargetDirectory(frame, looked, path)) frame.console.beep();
    };
    const PathDialogRequest request{PathKind::Target, false, frame.targetPath};
    PathDialogResult result = runPathDialog(frame, request, rules);
    if (result.accepted) frame.targetPath = result.path.path;
    return result;
}

RETKA_MODULE_NAMESPACE_END
