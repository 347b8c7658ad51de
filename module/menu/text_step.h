// The text step of the function flow ("Text?"): the search request as typed and as compiled,
// kept for as long as the module is loaded, and the text-entry screen over it.
#pragma once

#include "module/frame/frame.h"
#include "module/search/search_request.h"
#include "module/search/search_request_editor.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct TextStepState {
    SearchEntry entry;
    SearchRequest request;
};

// This build's request: the same one at every call while the module stays loaded.
TextStepState& textStepState();

// Cancelled is Esc: the caller goes back to the main bar. The request is compiled either way.
EditOutcome runTextStep(Frame& frame);

RETKA_MODULE_NAMESPACE_END
