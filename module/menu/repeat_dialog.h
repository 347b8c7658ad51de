// The REPEAT dialog after a run: pick new files, repeat with the same files, or change the
// text and keep only the files that had finds.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/flow_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class RepeatChoice : uint8_t { PickNewFiles, SameFiles, FilesWithFinds, Cancelled };

struct RepeatAnswer {
    RepeatChoice choice = RepeatChoice::Cancelled;
    bool clearOutputMode = false; // Alt-letter or Alt-N: the OUTPUT box is shown again
};

// itemC: at least one file had finds and no files from subdirectories are selected.
RepeatAnswer runRepeatDialog(Frame& frame, uint8_t outputMode, bool itemC);

RETKA_MODULE_NAMESPACE_END
