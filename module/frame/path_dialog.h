// The drive\path dialog: the user edits the path field until a path is accepted (Enter or a
// scope key) or the dialog is cancelled. The source form asks for the files to work on, the
// target form for the directory that copies and expansions go to. The path rules themselves
// are the file selection's, which lives above the frame and hands them in.
#pragma once

#include "module/frame/frame.h"
#include "module/frame/path_dialog_screen.h"
#include "module/frame/path_field.h"

#include <functional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// The key that accepted a source path.
enum class PathScope : uint8_t {
    ChosenFiles,               // Enter: the file list follows
    AllFilesCurrentDirectory,  // Alt-F, F10
    AllFilesAllSubdirectories, // Alt-A
    LocateFiles,               // Alt-L: all subdirectories, with a typed specification
};

enum class AcceptOutcome : uint8_t { Accepted, Refused, GaveUp };

// What path acceptance made of the typed text.
struct PathAcceptance {
    AcceptOutcome outcome = AcceptOutcome::Refused;
    int errorPosition = 0;     // in the typed text, when refused
    std::string path;          // "X:\DIR\", always with the trailing backslash
    uint8_t fileSpecMode = 0;  // the file selection's flags after this acceptance
    std::string specification; // the typed specification, when the text ended in one
    bool hasSpecification() const { return !specification.empty(); }
};

struct PathDialogRules {
    DriveCheck driveAvailable;
    std::function<std::string(const std::string& path)> nextDrive;
    std::function<PathAcceptance(const std::string& typed)> accept;
    // The file selection's screens behind Alt-T or F7, Alt-S and Alt-V; each may change the
    // field. A key whose screen is not given beeps.
    std::function<void(PathField& field)> tree;
    std::function<void(PathField& field)> recallSpecification;
    // Alt-V, F6: the target directory's files, once the typed path is checked (and created).
    std::function<void(const std::string& path)> viewDirectory;
};

struct PathDialogRequest {
    PathKind kind = PathKind::Source;
    bool searchFunction = true; // the scope keys work (source path only)
    std::string text;           // what the field starts with
};

struct PathDialogResult {
    bool accepted = false;
    PathScope scope = PathScope::ChosenFiles;
    PathAcceptance path;
};

// The insert state is the frame's, so it lasts as long as the module.
PathDialogResult runPathDialog(Frame& frame, const PathDialogRequest& request,
                               const PathDialogRules& rules);

RETKA_MODULE_NAMESPACE_END
