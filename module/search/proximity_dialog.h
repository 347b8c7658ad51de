// The proximity dialog of NEARBY: a line count of 0 to 99, or a record delimiter.
#pragma once

#include "module/frame/console.h"
#include "module/search/search_request.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class DialogOutcome : uint8_t { Accepted, Cancelled };

// Opens in the mode last used; the mode chosen stays for the next time either way.
DialogOutcome runProximityDialog(Console& console, Proximity& proximity);

RETKA_MODULE_NAMESPACE_END
