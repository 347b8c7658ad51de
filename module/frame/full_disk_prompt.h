// "Target file not written.  Possible full disk.": the prompt when a target takes fewer bytes
// than it was given. An export run can only close its file; otherwise the file is skipped or
// the run stopped, and a removable target can go on with a new disk.
#pragma once

#include "module/frame/console.h"
#include "module/frame/file_prompt.h"
#include "module/frame/outcome.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class TargetDrive : uint8_t { Fixed, Removable };

struct FullDiskAnswer {
    Outcome outcome;      // skip (reason 0) or stop (reason 1)
    bool newDisk = false; // with skip: a new disk is in and the file can be written on it
};

FullDiskAnswer fullDiskPrompt(Console& console, RunKind run, TargetDrive target);

RETKA_MODULE_NAMESPACE_END
