// Counting lines: a line break is CR LF, LF CR, a lone CR or a lone LF, where the sentinel
// value (a soft line end) counts as a CR; the line-end setting says which breaks add a line.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

constexpr bool isLineBreakByte(uint8_t b, uint8_t sentinel) {
    return b == 0x0D || b == 0x0A || b == sentinel;
}

// How many bytes the break that starts with first takes: 2 for a CR LF or LF CR pair. next is
// -1 at the end of the text.
constexpr int lineBreakLength(uint8_t first, int next, uint8_t sentinel) {
    const bool firstIsLf = first == 0x0A;
    const bool nextIsLf = next == 0x0A;
    const bool nextIsCr = next == 0x0D || next == sentinel;
    return (firstIsLf ? nextIsCr : nextIsLf) ? 2 : 1;
}

// Whether a break adds a line under the setting (0 at LF, 1 at CR, 2 every break).
constexpr bool lineBreakCounts(bool containsCr, bool containsLf, uint8_t lineEndSetting) {
    switch (lineEndSetting) {
    case 0: return containsLf;
    case 1: return containsCr;
    default: return true;
    }
}

// Counts the lines of a text fed byte by byte, pairs included across calls.
class LineCounter {
public:
    LineCounter(uint8_t lineEndSetting, uint8_t sentinel)
        : setting_(lineEndSetting), sentinel_(sentinel) {}

    void feed(uint8_t b);
    // The end of the text: a break still open is complete.
    void finish();
    uint32_t line() const { return line_; }

private:
    void closeBreak(bool containsCr, bool containsLf);

    uint8_t setting_;
    uint8_t sentinel_;
    uint32_t line_ = 1;
    int open_ = -1; // the first byte of a break that may still pair
};

RETKA_MODULE_NAMESPACE_END
