/*
 * Holds a break's first byte open until the next byte shows whether they pair, so finish must
 * follow the last feed.
 */
#include "module/search/formats/line_counter.h"

RETKA_MODULE_NAMESPACE_BEGIN

void LineCounter::closeBreak(bool containsCr, bool containsLf) {
    if (lineBreakCounts(containsCr, containsLf, setting_)) ++line_;
    open_ = -1;
}

void LineCounter::feed(uint8_t b) {
    if (open_ >= 0) {
        const bool openIsLf = open_ == 0x0A;
        if (lineBreakLength(static_cast<uint8_t>(open_), b, sentinel_) == 2) {
            closeBreak(true, true);
            return;
        }
        closeBreak(!openIsLf, openIsLf);
    }
    // The byte that closed a lone break can open the next, as in CR CR.
    if (isLineBreakByte(b, sentinel_)) open_ = b;
}

void LineCounter::finish() {
    if (open_ >= 0) closeBreak(open_ != 0x0A, open_ == 0x0A);
}

RETKA_MODULE_NAMESPACE_END
