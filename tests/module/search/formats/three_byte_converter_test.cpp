// WordPerfect 4 and the WordStars: the control mode FFh rules, byte by byte.
#include "tests/module/search/formats/converter_cases.h"

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

// Codes become 00h and the text keeps its length. E1h opens and closes an escaped character, so
// 82h survives between the two, though a high byte elsewhere is a code. 0Bh stays because it is
// the sentinel here.
TEST(ThreeByteConverterTest, WordPerfect4) {
    // clang-format off
    expectConversions(typeOf(PROGRAM_WORDPERFECT), {
        {"text stays",                         "Plain text 123 ~",            "Plain text 123 ~"},
        {"codes inside a word",                "bu\x9d" "dg\x9c" "et",        "bu\0dg\0et"s},
        {"escaped character",                  "caf\xE1\x82\xE1!",            "caf\0\x82\0!"s},
        {"every high byte is a code",          "a\x80\x8D\xAD\xFF" "b",       "a\0\0\0\0b"s},
        {"00h is a blank, TAB too",            "a\0b\tc"s,                    "a b c"},
        {"line ends and the sentinel stay",    "a\r\nb\x0B" "c",              "a\r\nb\x0B" "c"},
        {"other control bytes, soft hyphen",   "a\x01\x1F\x1A" "b",           "a\0\0\0b"s},
    });
    // clang-format on
}

TEST(ThreeByteConverterTest, WordPerfect4OnAscii7DisksKeepsTheSoftReturnSentinel) {
    FileType type = typeOf(PROGRAM_WORDPERFECT, DISK_ASCII_7);
    EXPECT_EQ(type.sentinel, 0x8D);
    // With 8Dh as the sentinel, 0Bh loses its exemption and is blanked like other control bytes,
    // and 8Dh itself is still a code. The b is written as an escape because a plain b would be
    // read as a further digit of the one before it.
    EXPECT_EQ(convertWhole(type, "a\x8D\x0B\x62"), "a\0\0b"s);
}

// Bit 7 is stripped from text, so E5h becomes 65h, the letter e. 8Dh would turn into a hard CR
// that way, so it becomes 0Bh instead. Between 1Bh and 1Ch the byte is taken as it is, which keeps
// 82h whole and lets 1Bh stand for itself.
TEST(ThreeByteConverterTest, WordStars) {
    for (uint8_t code : {PROGRAM_WORDSTAR, PROGRAM_WORDSTAR_4, PROGRAM_WORDSTAR_5}) {
        SCOPED_TRACE(::testing::Message() << "program code " << int(code));
        // clang-format off
        expectConversions(typeOf(code, DISK_ASCII_7), {
            {"word ends with bit 7",               "th\xE5 en\xE4",          "the end"},
            {"soft space",                         "new\xA0plan",            "new plan"},
            {"soft return becomes the sentinel",   "its\x8D\nmeeting",       "its\x0B\nmeeting"},
            {"soft hyphen",                        "Ber\x1F\x8D\nlin",       "Ber-\x0B\nlin"},
            {"bold toggles inside a word",         "\x02" "bo\x02" "ard",    "\0bo\0ard"s},
            {"escaped character",                  "\x1B\x82\x1Cquipe",      "\0\x82\0quipe"s},
            {"an escaped lead-in is the character", "\x1B\x1B\x1C",          "\0\x1B\0"s},
            {"00h and TAB become blanks",          "a\0b\tc"s,               "a b c"},
            {"padding",                            "end\x1A\x1A",            "end\0\0"s},
        });
        // clang-format on
    }
}

// The phase counts down: 2 after the lead-in, 1 after the character, 0 after the closing byte.
TEST(ThreeByteConverterTest, TheStateSaysHowManyBytesOfASequenceAreDue) {
    FileType type = typeOf(PROGRAM_WORDSTAR);
    ConverterState state;
    EXPECT_EQ(convertWhole(type, "x\x1B", &state), "x\0"s);
    EXPECT_EQ(state.phase, 2);
    // Each call converts its text from the start: the state still says 2 from the call before, yet
    // the x passes as plain text.
    EXPECT_EQ(convertWhole(type, "x\x1B\x82", &state), "x\0\x82"s);
    EXPECT_EQ(state.phase, 1);
    EXPECT_EQ(convertWhole(type, "x\x1B\x82\x1C", &state), "x\0\x82\0"s);
    EXPECT_EQ(state.phase, 0);
}

} // namespace
} // namespace retka::module
