// WordPerfect 5 (control mode FEh): single-byte functions 80h-BFh, fixed-length functions
// C0h-CFh (C0h is the extended character: C0h, number, set, C0h) and variable-length functions
// D0h-FFh (code, subfunction, a 16-bit length of what follows, that many bytes).
#include "module/search/formats/character_sets.h"
#include "module/search/formats/converter_rules.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

// The per-block state: where in a function the block boundary falls.
enum : uint8_t {
    IN_TEXT = 0,
    EXTENDED_NUMBER = 1,  // the character number is next
    EXTENDED_SET = 2,     // value: the character number; the set is next
    EXTENDED_CLOSING = 3, // the closing C0h is next
    FIXED_FUNCTION = 4,   // value: bytes still to pass over
    VARIABLE_SUBFUNCTION = 5,
    VARIABLE_LENGTH_LOW = 6,
    VARIABLE_LENGTH_HIGH = 7, // value: the length's low byte
    VARIABLE_BODY = 8,        // value: bytes still to pass over
};

constexpr uint8_t EXTENDED_CHARACTER = 0xC0;
constexpr uint8_t FIRST_FIXED = 0xC0;
constexpr uint8_t FIRST_VARIABLE = 0xD0;
constexpr uint8_t HARD_PAGE = 0x0C;

// The whole length of each fixed-length function C0h-CFh, both gates included.
// clang-format off
constexpr auto FIXED_LENGTH = std::to_array<uint8_t>({
//  C0h C1h C2h C3h C4h C5h C6h C7h C8h C9h CAh CBh CCh CDh CEh CFh
    4,  9,  11, 3,  3,  5,  6,  7,  4,  5,  6,  6,  8,  10, 10, 12,
});
// clang-format on
static_assert(FIXED_LENGTH.size() == 16);

// What a fixed or variable function's first byte becomes: tabs and indents separate words,
// table cell and row boundaries end a line; the other bytes of a function become 00h.
constexpr uint8_t functionOpening(uint8_t code) {
    switch (code) {
    case 0xC1: return BLANK; // tab, centre, align, margin release
    case 0xC2: return BLANK; // indent
    case 0xDC: return CR;    // table cell or row at the end of a line
    case 0xDD: return CR;    // table row at the end of a page
    default: return IGNORABLE;
    }
}

// The single-byte functions 80h-BFh that stand for text or a line end; all others are 00h.
// clang-format off
constexpr auto SINGLE_BYTE_FUNCTIONS = std::to_array<uint8_t>({
//   _0    _1    _2    _3    _4    _5    _6    _7    _8    _9    _A    _B    _C    _D    _E    _F
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, LF,   0x00, 0x00, 0x00, // 8_: 8C hard return, soft page
    CR,   CR,   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, LF,   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 9_: 90/91 deletable soft returns, 99 dormant hard return
    ' ',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, '-',  '-',  '-',  0x00, '-',  '-',  CR,   // A_: A0 hard space, A9-AB hard hyphens, AD/AE soft hyphens at a line end, AF end of columns
    CR,   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // B_: B0 end of columns and page
});
// clang-format on
static_assert(SINGLE_BYTE_FUNCTIONS.size() == 64);

// A text byte outside any function.
uint8_t convertTextByte(uint8_t b, uint8_t sentinel) {
    if (b == HARD_PAGE) return LF;
    if (b < 0x20) return convertControlByte(b, sentinel);
    if (b < 0x7F) return b;
    if (b >= 0x80 && b < FIRST_FIXED) return SINGLE_BYTE_FUNCTIONS[b - 0x80];
    return IGNORABLE;
}

} // namespace

void convertWordPerfect5(const FileType& type, ConverterState& state, std::span<uint8_t> block) {
    uint8_t phase = state.phase;
    uint16_t value = state.value;
    for (uint8_t& b : block) {
        const uint8_t in = b;
        b = IGNORABLE;
        switch (phase) {
        case EXTENDED_NUMBER:
            value = in;
            phase = EXTENDED_SET;
            break;
        case EXTENDED_SET:
            b = extendedCharacter(in, static_cast<uint8_t>(value));
            phase = EXTENDED_CLOSING;
            break;
        case EXTENDED_CLOSING: phase = IN_TEXT; break;
        case FIXED_FUNCTION:
        case VARIABLE_BODY:
            if (--value == 0) phase = IN_TEXT;
            break;
        case VARIABLE_SUBFUNCTION: phase = VARIABLE_LENGTH_LOW; break;
        case VARIABLE_LENGTH_LOW:
            value = in;
            phase = VARIABLE_LENGTH_HIGH;
            break;
        case VARIABLE_LENGTH_HIGH:
            value = static_cast<uint16_t>(value | (in << 8));
            phase = value == 0 ? IN_TEXT : VARIABLE_BODY;
            break;
        default:
            if (in == EXTENDED_CHARACTER) {
                phase = EXTENDED_NUMBER;
            } else if (in > EXTENDED_CHARACTER && in < FIRST_VARIABLE) {
                b = functionOpening(in);
                value = static_cast<uint16_t>(FIXED_LENGTH[in - FIRST_FIXED] - 1);
                phase = FIXED_FUNCTION;
            } else if (in >= FIRST_VARIABLE) {
                b = functionOpening(in);
                phase = VARIABLE_SUBFUNCTION;
            } else {
                b = convertTextByte(in, type.sentinel);
                phase = IN_TEXT;
            }
            break;
        }
    }
    state.phase = phase;
    state.value = phase == IN_TEXT ? 0 : value;
}

RETKA_MODULE_NAMESPACE_END
