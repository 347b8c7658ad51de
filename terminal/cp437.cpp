#include "terminal/cp437.h"

#include "platform/code_page_437.h"

namespace retka::terminal {

char32_t cp437Glyph(uint8_t ch) {
    const char32_t glyph = platform::cp437Glyph(ch);
    // Some terminals draw the no-break space with a mark of its own.
    return glyph == 0x00A0 ? U' ' : glyph;
}

void appendCp437Utf8(std::string& out, uint8_t ch) {
    platform::appendUtf8(out, cp437Glyph(ch));
}

std::optional<uint8_t> cp437FromUnicode(char32_t codePoint) {
    return platform::cp437FromUnicode(codePoint);
}

} // namespace retka::terminal
