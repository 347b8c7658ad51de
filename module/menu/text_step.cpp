#include "module/menu/text_step.h"

RETKA_MODULE_NAMESPACE_BEGIN

TextStepState& textStepState() {
    static TextStepState state;
    return state;
}

EditOutcome runTextStep(Frame& frame) {
    TextStepState& state = textStepState();
    return editSearchRequest(frame.console, state.entry, state.request);
}

RETKA_MODULE_NAMESPACE_END
