// How the viewer shows a byte of the text: as a glyph in one cell, not at all, or as the end of
// the line. The rule depends on the file type's control mode: 0 hides control characters, a
// negative mode (bit 7 set: the converted formats) skips 00h, any other value shows them.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

enum class DisplayKind : uint8_t { Cell, Hidden, LineEnd };

struct ByteDisplay {
    DisplayKind kind = DisplayKind::Cell;
    uint8_t glyph = 0; // the character byte written for a cell
};

using DisplayTable = std::array<ByteDisplay, 256>;

// The table for a control mode.
const DisplayTable& displayTableFor(uint8_t controlMode);

RETKA_MODULE_NAMESPACE_END
