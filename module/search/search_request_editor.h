// The text step: the text-entry screen with its field editor, and the proximity dialog when
// the request asks for it.
#pragma once

#include "module/frame/console.h"
#include "module/search/search_request.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class EditOutcome : uint8_t { Accepted, Cancelled };

// Shows the text-entry screen and edits the request; the screen under it is saved before and
// restored after. The request is compiled whichever way the user leaves: cancelled is Esc.
EditOutcome editSearchRequest(Console& console, SearchEntry& entry, SearchRequest& request);

RETKA_MODULE_NAMESPACE_END
