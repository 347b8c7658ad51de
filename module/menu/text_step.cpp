/*
 * Passes the flow's lasting entry and request to the editor and returns its outcome unchanged.
 */
#include "module/menu/text_step.h"

RETKA_MODULE_NAMESPACE_BEGIN

EditOutcome runTextStep(Frame& frame, TextStepState& state) {
    return editSearchRequest(frame.console, state.entry, state.request);
}

RETKA_MODULE_NAMESPACE_END
