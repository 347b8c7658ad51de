#include "module/search/character_classes.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using enum CharacterClass;

struct ClassRange {
    uint8_t first, last;
    CharacterClass characterClass;
};

// clang-format off
// Ranges of text bytes and their class; later ranges win. 0Bh and 8Dh start as ignorable:
// whichever is the file's sentinel value becomes a line break.
constexpr ClassRange CLASS_RANGES[] = {
    {0x00, 0x09, Ignorable},
    {0x0A, 0x0A, LineBreak},     // LF
    {0x0B, 0x0C, Ignorable},
    {0x0D, 0x0D, LineBreak},     // CR
    {0x0E, 0x2E, Separator},     // blanks, punctuation, "-" and "."
    {0x2F, 0x39, WordCharacter}, // "/" and the digits
    {0x3A, 0x40, Separator},
    {0x41, 0x5A, WordCharacter},
    {0x5B, 0x60, Separator},
    {0x61, 0x7F, WordCharacter},
    {0x80, 0xFE, Ignorable},
    {0xFF, 0xFF, Separator},
};
// clang-format on
static_assert(std::size(CLASS_RANGES) == 12);

constexpr ClassTable BASE_TABLE = [] {
    ClassTable table{};
    for (const auto& range : CLASS_RANGES) {
        for (int byte = range.first; byte <= range.last; ++byte) table[byte] = range.characterClass;
    }
    return table;
}();

} // namespace

ClassTable classTableFor(uint8_t sentinel) {
    ClassTable table = BASE_TABLE;
    table[sentinel] = LineBreak;
    return table;
}

RETKA_MODULE_NAMESPACE_END
