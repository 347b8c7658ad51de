// Go To Line: rows 21-24 cleared, "Go To Line: " and up to five digits.
#pragma once

#include "module/frame/console.h"

#include <optional>

RETKA_MODULE_NAMESPACE_BEGIN

// The line asked for; nothing after Esc or Enter on an empty input. A non-digit beeps, shows
// "Invalid number! Try Again." and asks again.
std::optional<uint32_t> askLineNumber(Console& console);

RETKA_MODULE_NAMESPACE_END
