// The EXPORT dialog: where the export text goes. "Current Program" is offered only when the
// resident program has an interrupted program to type into and the function is not a file
// utility; the highlighted choice is remembered between uses.
#pragma once

#include "module/frame/frame.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct ExportDialogMemory {
    uint16_t highlighted = TARGET_NONE; // none yet: the frame's default export target
};

// export_kind of the OUTPUT box (2 disk file, 4 printer) gives the target without asking.
// TARGET_CURRENT_PROGRAM, TARGET_DISK_FILE or TARGET_PRINTER; TARGET_NONE when cancelled.
uint16_t chooseExportTarget(Frame& frame, ExportDialogMemory& memory, uint8_t exportKind = 0);

RETKA_MODULE_NAMESPACE_END
