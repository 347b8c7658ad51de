/*
 * Checks the text shown for a key, given its BIOS code with the scan code in the high byte and the
 * character in the low byte. The tables group codes by the rule that names them: extended keys
 * with character 0, printable characters, control characters and codes without a name. They share
 * one helper that compares and reports the code, and a last test runs through the whole 16-bit
 * range to bound the length.
 */
#include "settings/key_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace retka::settings {
namespace {

struct KeyNameCase {
    uint16_t code;
    const char* name;
};

std::string hex(uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", code);
    return text;
}

void expectNames(std::initializer_list<KeyNameCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.code));
        EXPECT_EQ(keyName(c.code), c.name);
    }
}

// Each group of ten starts at its own scan code: 3Bh plain, 54h with Shift, 5Eh with Ctrl, 68h
// with Alt. So 6Ch is 68h + 4, Alt-F5. The blank after a single digit makes the name as wide as
// that of F10.
TEST(KeyName, FunctionKeysKeepTheTemplateBlank) {
    // clang-format off
    expectNames({
        {0x3B00, "F1 "},       {0x3F00, "F5 "},        {0x4300, "F9 "},       {0x4400, "F10"},
        {0x5400, "Shift-F1 "}, {0x5D00, "Shift-F10"},  {0x5E00, "Ctrl-F1 "},  {0x6700, "Ctrl-F10"},
        {0x6800, "Alt-F1 "},   {0x6C00, "Alt-F5 "},    {0x7100, "Alt-F10"},
    });
    // clang-format on
}

// Scan codes in the gaps between the letter rows, such as 1Ah and 27h, give a question mark, not
// an empty name. The digit row starts at 78h, with 0 after 9.
TEST(KeyName, AltWithLetterAndDigitKeys) {
    // clang-format off
    expectNames({
        {0x1000, "Alt-Q"}, {0x1300, "Alt-R"}, {0x1900, "Alt-P"}, {0x1A00, "Alt-?"},
        {0x1E00, "Alt-A"}, {0x2600, "Alt-L"}, {0x2700, "Alt-?"}, {0x2C00, "Alt-Z"},
        {0x3200, "Alt-M"}, {0x3A00, "Alt-?"}, {0x7800, "Alt-1"}, {0x7F00, "Alt-8"},
        {0x8000, "Alt-9"}, {0x8100, "Alt-0"}, {0x8200, "Alt--"}, {0x8300, "Alt-="},
    });
    // clang-format on
}

TEST(KeyName, NamedExtendedKeys) {
    // clang-format off
    expectNames({
        {0x0F00, "Shift-Tab"},  {0x0300, "Ctrl-2"},     {0x8400, "Ctrl-PgUp"},
        {0x4700, "Home"},       {0x4800, "UpArr"},      {0x4900, "PgUp"},       {0x4A00, ""},
        {0x4B00, "LfArr"},      {0x4C00, ""},           {0x4D00, "RtArr"},      {0x4E00, ""},
        {0x4F00, "End"},        {0x5000, "DnArr"},      {0x5100, "PgDn"},       {0x5200, "Ins"},
        {0x5300, "Del"},        {0x7200, "Ctrl-PrtSc"}, {0x7300, "Ctrl-LfArr"},
        {0x7400, "Ctrl-RtArr"}, {0x7500, "Ctrl-End"},   {0x7600, "Ctrl-PgDn"},  {0x7700, "Ctrl-Home"},
    });
    // clang-format on
}

// Several of these sit right beside named codes: 45h and 46h lie between F10 and Home, and 85h
// follows Ctrl-PgUp.
TEST(KeyName, UnnamedExtendedKeysAreEmpty) {
    // clang-format off
    expectNames({
        {0x0000, ""}, {0x0100, ""}, {0x0E00, ""}, {0x4500, ""},
        {0x4600, ""}, {0x8500, ""}, {0xFF00, ""},
    });
    // clang-format on
}

// The scan code is ignored here, except that 4Ah and 4Eh mark the minus and plus of the keypad:
// 0C2Dh is "-" but 4A2Dh is "Grey -".
TEST(KeyName, PrintableCharactersAndTheGreyKeys) {
    // clang-format off
    expectNames({
        {0x1E61, "a"}, {0x1E41, "A"}, {0x3920, " "}, {0x297E, "~"}, {0x0C2D, "-"},
        {0x0D2B, "+"}, {0x0041, "A"}, {0x2549, "I"}, {0x4A2D, "Grey -"}, {0x4E2B, "Grey +"},
    });
    // clang-format on
}

// One character can come from two keys, and the scan code tells them apart: 08h is Bksp from key
// 0Eh but Ctrl-H from key 23h.
TEST(KeyName, ControlCharacters) {
    // clang-format off
    expectNames({
        {0x0E08, "Bksp"},      {0x0F09, "Tab"},    {0x1C0D, "Rtrn"},   {0x1C0A, "Ctrl-Rtrn"},
        {0x1E01, "Ctrl-A"},    {0x1205, "Ctrl-E"}, {0x2308, "Ctrl-H"}, {0x1709, "Ctrl-I"},
        {0x240A, "Ctrl-J"},    {0x320D, "Ctrl-M"}, {0x2C1A, "Ctrl-Z"}, {0x011B, "Esc"},
        {0x0E7F, "Ctrl-Bksp"}, {0x1A1B, "Ctrl-["}, {0x2B1C, "Ctrl-\\"}, {0x1B1D, "Ctrl-]"},
        {0x071E, "Ctrl-6"},    {0x0C1F, "Ctrl--"},
    });
    // clang-format on
}

TEST(KeyName, DeleteAndHighCharactersAreEmpty) {
    // The character is taken as signed: 80h-FFh fall through every range.
    // clang-format off
    expectNames({
        {0x537F, ""}, {0x007F, ""}, {0x48E0, ""}, {0x00E0, ""},
        {0x0080, ""}, {0x3B80, ""}, {0x00FF, ""},
    });
    // clang-format on
}

TEST(KeyName, NoNameIsLongerThanFourteen) {
    // The counter is wider than the code, because a uint16_t would wrap from FFFFh to 0 and the
    // loop would never end.
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        auto name = keyName(static_cast<uint16_t>(code));
        ASSERT_LE(name.size(), KEY_NAME_MAX) << hex(static_cast<uint16_t>(code)) << " " << name;
    }
}

} // namespace
} // namespace retka::settings
