// The search request of the text step, as typed and as compiled.
#pragma once

#include "module/search/search_request.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct TextStepState {
    SearchEntry entry;
    SearchRequest request;
};

RETKA_MODULE_NAMESPACE_END
