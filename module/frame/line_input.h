// The line input: typed characters into a buffer of DOS's buffered-input layout, echoed at
// the cursor the caller has placed. Nothing is checked while typing; callers check afterwards.
#pragma once

#include "module/frame/console.h"

#include <array>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// Byte 0 the capacity (one more than the characters taken), byte 1 the count typed, then the
// characters, ended by 0Dh once the line is accepted.
struct LineInputBuffer {
    static constexpr size_t HEADER = 2;
    std::array<uint8_t, HEADER + 255> bytes{};

    explicit LineInputBuffer(uint8_t capacity) { bytes[0] = capacity; }
    uint8_t capacity() const { return bytes[0]; }
    uint8_t count() const { return bytes[1]; }
    std::string_view characters() const {
        return {reinterpret_cast<const char*>(&bytes[HEADER]), count()};
    }
};

enum class LineInputResult : uint8_t { Accepted, Cancelled };

// Reads keys until Enter (accepted) or Esc (cancelled, count 0). Backspace and Left take the
// last character back; a character beyond the capacity beeps and is dropped; other extended
// keys are ignored. The cursor shows while the line takes typing.
LineInputResult lineInput(Console& console, LineInputBuffer& buffer);

RETKA_MODULE_NAMESPACE_END
