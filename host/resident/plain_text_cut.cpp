#include "host/resident/plain_text_cut.h"

namespace retka::host {

namespace {

bool isPlain(unsigned char ch) {
    return (ch >= 0x20 && ch <= 0x7E) || ch == '\r' || ch == '\n' || ch == '\t' || ch == '\b';
}

} // namespace

size_t plainTextCut(std::string_view bytes, int columns, int rows) {
    // One column: a carriage return does not move the cursor off a pending wrap.
    if (columns < 2 || rows < 1) return 0;
    size_t plainEnd = 0;
    while (plainEnd < bytes.size() && isPlain(static_cast<unsigned char>(bytes[plainEnd])))
        ++plainEnd;
    const long need = rows;
    long feeds = 0;             // line feeds after the position, up to plainEnd
    long feedsBeforeGlyph = -1; // line feeds between the position and the last character
    for (size_t at = plainEnd; at-- > 0;) {
        const unsigned char ch = static_cast<unsigned char>(bytes[at]);
        if (ch == '\n') {
            ++feeds;
            if (feedsBeforeGlyph >= 0) ++feedsBeforeGlyph;
        } else if (ch >= 0x20 && ch <= 0x7E) {
            if (feedsBeforeGlyph < 0) feedsBeforeGlyph = 0;
        } else if (ch == '\r' && feedsBeforeGlyph >= need && feeds >= 2 * need) {
            return at;
        }
    }
    return 0;
}

} // namespace retka::host
