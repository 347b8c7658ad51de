// The converters built on the lead-in pattern: MultiMate, and the program codes without a
// delivered profile, whose state byte starts from the table's initial state.
#include "tests/module/search/formats/converter_cases.h"

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

// Input and expected text have equal length: a byte that yields no character leaves 00h in its
// place, so offsets hold. In FFh 29h 01h FFh the character 82h comes out at the third byte, once
// both bytes of its number are in. AEh passes unchanged here because the line codes turn it into
// CR later.
TEST(MultiMateConverterTest, ReturnsTabsAndExtendedCharacters) {
    // clang-format off
    expectConversions(typeOf(PROGRAM_MULTIMATE), {
        {"returns stay for the line codes", "one\xAEtwo\xAE",         "one\xAEtwo\xAE"},
        {"tab symbol",                      "Name\xAFTown",            "Name Town"},
        {"PC letters stay",                 "Gar\x87on \xA4",          "Gar\x87on \xA4"},
        {"codes above the PC letters",      "a\xB0\xDB\xFE" "b",        "a\0\0\0b"s},
        {"extended character",              "\xFF\x29\x01\xFFmile",    "\0\0\x82\0mile"s},
        {"control bytes",                   "a\tb\x01" "c\r\n",         "a b\0c\r\n"s},
    });
    // clang-format on
}

TEST(LeadInPatternConverterTest, CodesWithoutADeliveredProfile) {
    struct Code {
        uint8_t programCode;
        char leadIn;
    };
    // The cases below serve all four codes, so apart from the extended character none of them may
    // contain 88h, C0h, 14h or a backslash, which would open a sequence.
    for (Code code :
         {Code{0x1A, '\x88'}, Code{0x18, '\xC0'}, Code{0x1C, '\x14'}, Code{0x1D, '\\'}}) {
        SCOPED_TRACE(::testing::Message() << "program code " << int(code.programCode));
        const std::string lead(1, code.leadIn);
        // clang-format off
        expectConversions(typeOf(code.programCode), {
            {"text",               "plain text",                             "plain text"},
            {"extended character", "caf" + lead + "\x29\x01" + lead + "s",    "caf\0\0\x82\0s"s},
            {"function codes",     "a\x81\xFE" "b\x7F",                      "a\0\0b\0"s},
            {"control bytes",      "a\tb\x02\r\n\x0B",                      "a b\0\r\n\x0B"s},
        });
        // clang-format on
    }
}

TEST(LeadInPatternConverterTest, TheStateByteStartsFromTheTableValue) {
    FileType type = typeOf(0x1A);
    ConverterState state;
    // The text stops inside a sequence, after the lead-in and the first byte, so the state must
    // hold 29h until its partner arrives.
    convertWhole(type, "ab\x88\x29", &state);
    EXPECT_EQ(state, (ConverterState{0x16, 0x29}));
    // The state passed in is still that of the cut sequence, yet plain text must end at 14h with
    // nothing held.
    convertWhole(type, "ab", &state);
    EXPECT_EQ(state, (ConverterState{0x14, 0}));
}

} // namespace
} // namespace retka::module
