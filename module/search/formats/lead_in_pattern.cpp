/*
 * Reads four-byte sequences of lead-in, number, set and closing byte, and leaves one PC character
 * with ignorable bytes around it, so the block keeps its length. The position within a sequence
 * lives in the low two bits of the phase, which lets a sequence run across a block boundary.
 */
#include "module/search/formats/lead_in_pattern.h"

#include "module/search/formats/character_sets.h"
#include "module/search/formats/converter_rules.h"

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

enum : uint8_t {
    IN_TEXT = 0,
    NUMBER_NEXT = 1,
    SET_NEXT = 2,
    CLOSING_NEXT = 3,
    POSITION_BITS = 0x03,
};

// Codes without a delivered profile: every byte 80h-FFh is a function code.
uint8_t functionCode(uint8_t) {
    return IGNORABLE;
}

} // namespace

void convertWithLeadIn(const FileType& type, ConverterState& state, std::span<uint8_t> block,
                       HighByteRule highByte) {
    // The upper six bits come from the file type and are put back into the phase unchanged.
    const uint8_t base = static_cast<uint8_t>(type.initialState & ~POSITION_BITS);
    uint8_t position = state.phase & POSITION_BITS;
    uint16_t number = state.value;
    for (uint8_t& b : block) {
        const uint8_t in = b;
        switch (position) {
        case NUMBER_NEXT:
            number = in;
            b = IGNORABLE;
            position = SET_NEXT;
            break;
        case SET_NEXT:
            // The character takes the third byte's place, as only here are both number and set
            // known.
            b = extendedCharacter(in, static_cast<uint8_t>(number));
            position = CLOSING_NEXT;
            break;
        case CLOSING_NEXT:
            // Dropped whatever its value, even if it equals the lead-in.
            b = IGNORABLE;
            position = IN_TEXT;
            break;
        default:
            // Tested before the ranges below, as a lead-in may lie in any of them.
            if (in == type.leadIn) {
                b = IGNORABLE;
                position = NUMBER_NEXT;
            } else if (in < 0x20) {
                b = convertControlByte(in, type.sentinel);
            } else if (in == 0x7F) {
                b = IGNORABLE;
            } else if (in >= 0x80) {
                b = highByte(in);
            }
            break;
        }
    }
    state.phase = static_cast<uint8_t>(base | position);
    // Needed only between number and set: a block ending after number 5 leaves position 2 and
    // value 5. Elsewhere it is 0, so a stale number cannot make equal positions compare as
    // different states.
    state.value = position == SET_NEXT ? number : 0;
}

void convertLeadInPattern(const FileType& type, ConverterState& state, std::span<uint8_t> block) {
    convertWithLeadIn(type, state, block, functionCode);
}

RETKA_MODULE_NAMESPACE_END
