// The text step of the function flow ("Text?"): the text-entry screen over the search request
// the flow keeps for as long as the module is loaded.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/text_step_state.h"
#include "module/search/search_request_editor.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Cancelled is Esc: the caller goes back to the main bar. The request is compiled either way.
EditOutcome runTextStep(Frame& frame, TextStepState& state);

RETKA_MODULE_NAMESPACE_END
