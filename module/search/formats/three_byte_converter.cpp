// WordPerfect 4 and the WordStars (control mode FFh): byte by byte, with three-byte sequences
// (lead-in, the character it stands for, a closing byte) for the characters the format escapes.
#include "module/search/formats/converter_rules.h"

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

// The per-block state: how many bytes of a sequence are still due.
enum : uint8_t { NOTHING_DUE = 0, CLOSING_DUE = 1, CHARACTER_DUE = 2 };

constexpr uint8_t WORDSTAR_SOFT_HYPHEN = 0x1F;
constexpr uint8_t WORDSTAR_SOFT_RETURN = 0x8D;

// WordStar marks bytes with bit 7 (word ends, soft spaces); its soft return becomes 0Bh, which
// as the sentinel value counts as a line break. WordPerfect 4's are all function codes.
constexpr uint8_t convertHighByte(uint8_t b, bool wordStar) {
    if (!wordStar) return IGNORABLE;
    if (b == WORDSTAR_SOFT_RETURN) return SENTINEL_VERTICAL_TAB;
    return static_cast<uint8_t>(b & 0x7F);
}

} // namespace

void convertThreeByteSequences(const FileType& type, ConverterState& state,
                               std::span<uint8_t> block) {
    const bool wordStar = type.programCode != PROGRAM_WORDPERFECT;
    uint8_t due = state.phase;
    for (uint8_t& b : block) {
        if (due == CHARACTER_DUE) {
            due = CLOSING_DUE;
        } else if (due == CLOSING_DUE) {
            b = IGNORABLE;
            due = NOTHING_DUE;
        } else if (b == type.leadIn) {
            b = IGNORABLE;
            due = CHARACTER_DUE;
        } else if (b == 0x00) {
            b = BLANK;
        } else if (b < 0x20) {
            b = wordStar && b == WORDSTAR_SOFT_HYPHEN ? '-' : convertControlByte(b, type.sentinel);
        } else if (b >= 0x80) {
            b = convertHighByte(b, wordStar);
        }
    }
    state.phase = due;
    state.value = 0;
}

RETKA_MODULE_NAMESPACE_END
