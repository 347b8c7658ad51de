// How the matcher sees a text byte that fails to equal the pattern byte next to a blank of
// the pattern, and the folding of A-Z on the text side.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

enum class CharacterClass : uint8_t { WordCharacter, Separator, Ignorable, LineBreak };

using ClassTable = std::array<CharacterClass, 256>;

// The table for a file whose sentinel has this value: the value is a soft line end wherever
// it is not at a buffer end, so it counts as a line break.
ClassTable classTableFor(uint8_t sentinel);

inline constexpr uint8_t CARRIAGE_RETURN = 0x0D, LINE_FEED = 0x0A;

inline constexpr uint8_t foldCase(uint8_t byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + 32) : byte;
}
inline constexpr bool isLowerLetter(uint8_t byte) {
    return byte >= 'a' && byte <= 'z';
}

RETKA_MODULE_NAMESPACE_END
