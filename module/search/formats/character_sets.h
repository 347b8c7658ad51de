// The extended characters of the word processors' character sets, as PC characters.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// The PC code page 437 character that a character of a set (0 ASCII, 1 to 11 the word
// processor's own sets) stands for, or "?" when the PC has none. Never a control byte.
uint8_t extendedCharacter(uint8_t characterSet, uint8_t number);

RETKA_MODULE_NAMESPACE_END
