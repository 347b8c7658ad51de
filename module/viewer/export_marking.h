// Marking a block of the shown text for export: a cursor on the page marks the beginning,
// then the end, the text between them highlighted as the cursor moves; the block goes to the
// function's export target.
#pragma once

#include "module/viewer/review_export.h"
#include "module/viewer/viewer.h"
#include "module/viewer/viewing_hooks.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class MarkingEnd : uint8_t {
    Cancelled, // Esc at either step, or no target was chosen
    Exported,
    Failed, // the target gave up (it is dropped), or the file could not be read
};

// The target is ready (the caller asked for it); the viewer shows the page the marking starts
// from. The page, its help and the cursor are the caller's to put back afterwards.
MarkingEnd markForExport(Viewer& viewer, ReviewExport& exporting, const ViewingHooks& hooks);

// Rows 21-24 while marking: the viewer's help without file management, the step's rule text
// and keys ("N: Mark with File Name", or for the current program "R: Mark & Return from
// Export", at the end step).
void showMarkingHelp(Console& console, bool endStep, bool toCurrentProgram);

RETKA_MODULE_NAMESPACE_END
