// The EBCDIC read translation and ASCII-7.
#include "module/search/formats/ascii7.h"
#include "module/search/formats/ebcdic.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using formats_test::Bytes;

// Checks two translations that rewrite a byte buffer in place, one byte for one byte. The EBCDIC
// one is tested on chosen pairs, then its table is searched backwards for each printable ASCII
// character. The ASCII-7 one is tested on a single mixed buffer.
TEST(EbcdicTest, CodePage500IntoThePcCharacterSet) {
    struct Case {
        uint8_t ebcdic;
        uint8_t pc;
        const char* what;
    };
    const Case cases[] = {
        {0x40, 0x20, "blank"},
        {0xC1, 'A', "A"},
        {0x81, 'a', "a"},
        {0xF0, '0', "0"},
        {0x4B, '.', "period"},
        {0x4A, '[', "500's bracket"},
        {0x5A, ']', "500's bracket"},
        {0x4F, '!', "500's exclamation"},
        {0xBB, 0xE3, "BBh"},
        {0x51, 0x82, "e acute"},
        {0xE0, '\\', "backslash"},
        {0x63, 0x8E, "A diaeresis"},
        {0x62, 'A', "A circumflex: its base letter"},
        {0x15, 0x85, "NL"},
        {0x06, 0x86, "RNL"},
        {0x25, 0x0A, "LF"},
        {0x0D, 0x0D, "CR"},
        {0x05, 0x09, "HT"},
        {0xB4, '?', "copyright: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = {c.ebcdic};
        translateEbcdic(b);
        EXPECT_EQ(b[0], c.pc);
    }
}

// Every ASCII character comes from some EBCDIC byte, except "|": code page 500 has it only at
// BBh, which becomes E3h (kept on purpose).
TEST(EbcdicTest, EveryAsciiCharacterButTheBarHasAnEbcdicCode) {
    for (int c = 0x20; c < 0x7F; ++c) {
        SCOPED_TRACE(::testing::Message() << "character " << char(c));
        bool found = false;
        for (uint8_t pc : EBCDIC_TO_PC) found = found || pc == c;
        // Compares both ways: a missing character fails, and so does a table in which some byte
        // starts to give the bar.
        EXPECT_EQ(found, c != '|');
    }
}

TEST(Ascii7Test, ClearsBit7ButKeepsTheSoftReturn) {
    // Clearing bit 7 turns E5h into 65h, FFh into 7Fh and 80h into 00h, while 8Dh stays whole; 0Ah
    // and 41h have the bit clear already.
    Bytes b = {0xE5, 0xA0, 0x8D, 0x0A, 0x41, 0xFF, 0x80};
    stripBit7(b);
    EXPECT_EQ(b, (Bytes{0x65, 0x20, 0x8D, 0x0A, 0x41, 0x7F, 0x00}));
}

} // namespace
} // namespace retka::module
