// The drive\path step of the file selection: the dialog with the path rules, and what an
// accepted path changes in the selection.
#pragma once

#include "module/files/file_selection.h"
#include "module/frame/path_dialog.h"

RETKA_MODULE_NAMESPACE_BEGIN

// The source files' path. An accepted path and specification become the current ones; the
// remembered listing survives only an unchanged path; Alt-L chooses Locate Files.
// With a file selection the tree (Alt-T, F7) and Alt-S lead into it.
PathDialogResult runSourcePathStep(Frame& frame, FileSelection* selection = nullptr);
// The directory that copies and expansions go to (not in the smallest build).
PathDialogResult runTargetPathStep(Frame& frame);

// What the directory scan looks for: the typed specification, the profile's extension or
// "*.*" by the file-spec mode; Expand looks for the compressed names.
std::string scanPattern(const Frame& frame);

// The field's text for a path and the file specification in force.
std::string pathFieldText(const std::string& path, const PathStepMemory& memory);

RETKA_MODULE_NAMESPACE_END
