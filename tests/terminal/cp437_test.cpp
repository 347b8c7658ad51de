#include "terminal/cp437.h"

#include "platform/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace retka::terminal {
namespace {

struct GlyphCase {
    uint8_t ch;
    char32_t glyph;
    const char* utf8;
};

TEST(Cp437, GlyphsOfControlGraphicAndLetterRanges) {
    // clang-format off
    const GlyphCase cases[] = {
        {0x01, U'\u263A', "\xE2\x98\xBA"}, // ☺
        {0x0F, U'\u263C', "\xE2\x98\xBC"}, // ☼
        {0x1F, U'\u25BC', "\xE2\x96\xBC"}, // ▼
        {0x41, U'A',      "A"},
        {0x7F, U'\u2302', "\xE2\x8C\x82"}, // ⌂
        {0x82, U'\u00E9', "\xC3\xA9"},     // é
        {0xB0, U'\u2591', "\xE2\x96\x91"}, // ░
        {0xC9, U'\u2554', "\xE2\x95\x94"}, // ╔
        {0xCD, U'\u2550', "\xE2\x95\x90"}, // ═
        {0xE1, U'\u00DF', "\xC3\x9F"},     // ß
        {0xFE, U'\u25A0', "\xE2\x96\xA0"}, // ■
        {0x00, U' ',      " "},
        {0x20, U' ',      " "},
        {0xFF, U' ',      " "},            // the no-break space draws as a blank
    };
    // clang-format on
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << std::hex << int(c.ch));
        EXPECT_EQ(cp437Glyph(c.ch), c.glyph);
        std::string utf8;
        appendCp437Utf8(utf8, c.ch);
        EXPECT_EQ(utf8, c.utf8);
    }
}

TEST(Cp437, EveryGlyphLeadsBackToItsByte) {
    // A glyph listed twice in the table would make a typed character ambiguous.
    for (int ch = 1; ch < 0xFF; ++ch) {
        if (ch == 0x20 || ch == platform::CP437_STAND_IN) continue;
        SCOPED_TRACE(testing::Message() << "byte " << std::hex << ch);
        EXPECT_EQ(cp437FromUnicode(cp437Glyph(static_cast<uint8_t>(ch))), ch);
    }
    EXPECT_EQ(cp437FromUnicode(U' '), 0x20);
    EXPECT_EQ(cp437FromUnicode(U'\u00A0'), 0xFF);
}

TEST(Cp437, CharactersOutsideTheSetHaveNoByte) {
    // The stand-in for characters a UTF-8 file holds and the set lacks is never typed.
    for (char32_t cp : {U'\u20AC', U'\u00C0', U'\u0001', U'\u007F', U'\U0001F600',
                        platform::cp437Glyph(platform::CP437_STAND_IN)}) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(cp));
        EXPECT_FALSE(cp437FromUnicode(cp).has_value());
    }
}

} // namespace
} // namespace retka::terminal
