// The " TEXT OUTPUT " box: the output range of an export (index only, lines above and below,
// or the delimited block) and whether each find is shown before it is written.
#pragma once

#include "module/frame/console.h"
#include "module/output/export_options.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class BoxAnswer : uint8_t { Accepted, Cancelled };

// Changes made in the box stay in the options, whichever way it is left; Esc cancels the
// export.
BoxAnswer runTextOutputBox(Console& console, ExportOptions& options);

RETKA_MODULE_NAMESPACE_END
