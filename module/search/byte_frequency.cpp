/*
 * Looks a byte up in a fixed table of counts and, for a match in either case, adds the count of
 * its other-case partner.
 */
#include "module/search/byte_frequency.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// Bytes 00h-7Fh; above 7Fh every byte is rare in English text.
constexpr std::array<uint16_t, 128> ASCII_FREQUENCY = {
    1,     1,    1,    1,    1,    1,    1,    1,    1,    350,  2702, 1,   1,    1,    1,    1,
    1,     1,    1,    1,    1,    1,    1,    1,    1,    1,    1,    1,   1,    1,    1,    1,
    19403, 9,    142,  74,   57,   13,   7,    147,  397,  398,  286,  207, 531,  1781, 1229, 587,
    571,   523,  496,  285,  261,  216,  237,  179,  216,  197,  642,  87,  100,  405,  121,  7,
    79,    479,  163,  392,  303,  492,  201,  193,  99,   435,  39,   72,  316,  261,  317,  337,
    317,   16,   335,  506,  505,  201,  93,   88,   67,   61,   23,   149, 37,   148,  11,   664,
    140,   4205, 1107, 2567, 2415, 7166, 1462, 1304, 1892, 4341, 129,  453, 2668, 1727, 3959, 4314,
    1726,  94,   3737, 3894, 5092, 1885, 620,  608,  351,  764,  104,  23,  74,   23,   27,   1,
};
constexpr uint8_t CASE_BIT = 0x20;

uint32_t frequencyOf(uint8_t byte) {
    // Never 0: the rarest bytes still count 1, as do all bytes from 80h up, which lie beyond the
    // table.
    return byte < ASCII_FREQUENCY.size() ? ASCII_FREQUENCY[byte] : 1;
}

} // namespace

uint32_t byteFrequency(uint8_t byte, bool eitherCase) {
    const uint32_t own = frequencyOf(byte);
    // Flipping the bit works from either case: 'e' gives 7166 + 492 = 7658, and so does 'E'. The
    // flip is not limited to letters: '1' would add the count of 11h.
    return eitherCase ? own + frequencyOf(byte ^ CASE_BIT) : own;
}

RETKA_MODULE_NAMESPACE_END
