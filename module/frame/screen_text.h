// Screen text records: the module's constant screen texts with their positions.
//
// A text may hold FFh between words: it shows as a blank but is not a space, so a highlight
// bar runs across it and a multi-word item highlights as one unit.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

struct ScreenText {
    uint8_t row;
    uint8_t column;
    const char* text;
};

// A menu item whose hot letter is not the first: the offset of the hot letter in front.
struct HotLetterItem {
    uint8_t hotOffset;
    ScreenText record;
};

RETKA_MODULE_NAMESPACE_END
