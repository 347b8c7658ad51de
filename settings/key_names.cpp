#include "settings/key_names.h"

#include <array>
#include <string_view>

namespace retka::settings {
namespace {

// Function key rows: ten scan codes from `first`, named on a template whose two trailing blanks
// take the number (one digit and a blank, or "10").
struct FunctionKeyRange {
    uint8_t first;
    std::string_view prefix;
};

// clang-format off
constexpr std::array<FunctionKeyRange, 4> FUNCTION_KEYS = {{
    {0x3B, "F"},
    {0x54, "Shift-F"},
    {0x5E, "Ctrl-F"},
    {0x68, "Alt-F"},
}};
static_assert(FUNCTION_KEYS.size() == 4);

// Alt with a letter key: scan codes 10h-3Ah, "?" where the key has no letter.
constexpr std::string_view ALT_LETTERS = "QWERTYUIOP????ASDFGHJKL?????ZXCVBNM????????";
static_assert(ALT_LETTERS.size() == 0x3A - 0x10 + 1);

// The cursor block, scan codes 47h-53h; the keypad's 5, minus and plus have no name here.
constexpr std::array<std::string_view, 13> CURSOR_KEYS = {
    "Home", "UpArr", "PgUp", "",      // 47h-4Ah
    "LfArr", "", "RtArr", "",         // 4Bh-4Eh
    "End", "DnArr", "PgDn", "Ins",    // 4Fh-52h
    "Del",                            // 53h
};
static_assert(CURSOR_KEYS.size() == 0x53 - 0x47 + 1);

// Ctrl with a cursor key, scan codes 72h-77h.
constexpr std::array<std::string_view, 6> CTRL_CURSOR_KEYS = {
    "Ctrl-PrtSc", "Ctrl-LfArr", "Ctrl-RtArr", "Ctrl-End", "Ctrl-PgDn", "Ctrl-Home",
};
static_assert(CTRL_CURSOR_KEYS.size() == 0x77 - 0x72 + 1);

// Keys without a character named by their scan code alone (Ctrl-2 goes by its whole code).
struct NamedScanCode {
    uint8_t scan;
    std::string_view name;
};
constexpr std::array<NamedScanCode, 6> NAMED_SCAN_CODES = {{
    {0x0F, "Shift-Tab"},
    {0x80, "Alt-9"},
    {0x81, "Alt-0"},
    {0x82, "Alt--"},
    {0x83, "Alt-="},
    {0x84, "Ctrl-PgUp"},
}};
static_assert(NAMED_SCAN_CODES.size() == 6);

// Control characters whose key codes have their own names.
struct NamedKeyCode {
    uint16_t code;
    std::string_view name;
};
constexpr std::array<NamedKeyCode, 6> NAMED_CONTROL_KEYS = {{
    {0x0E08, "Bksp"},
    {0x0F09, "Tab"},
    {0x1C0D, "Rtrn"},
    {0x1C0A, "Ctrl-Rtrn"},
    {0x011B, "Esc"},
    {0x0E7F, "Ctrl-Bksp"},
}};
static_assert(NAMED_CONTROL_KEYS.size() == 6);

// Ctrl with the keys of characters 1Bh-1Fh.
constexpr std::string_view CTRL_PUNCTUATION = "[\\]6-";
static_assert(CTRL_PUNCTUATION.size() == 0x1F - 0x1B + 1);
// clang-format on

constexpr uint16_t KEY_CTRL_2 = 0x0300;
constexpr uint8_t SCAN_GREY_MINUS = 0x4A;
constexpr uint8_t SCAN_GREY_PLUS = 0x4E;

std::string functionKeyName(std::string_view prefix, int number) {
    std::string name(prefix);
    name += "  ";
    if (number == 10) {
        name.replace(prefix.size(), 2, "10");
    } else {
        name[prefix.size()] = static_cast<char>('0' + number);
    }
    return name;
}

std::string characterKeyName(uint16_t keyCode, int8_t c, uint8_t scan) {
    for (const auto& key : NAMED_CONTROL_KEYS)
        if (key.code == keyCode) return std::string(key.name);
    if (c >= 0x20 && c <= 0x7E) {
        if (scan == SCAN_GREY_MINUS) return "Grey -";
        if (scan == SCAN_GREY_PLUS) return "Grey +";
        return std::string(1, static_cast<char>(c));
    }
    if (c >= 0x01 && c <= 0x1A) return "Ctrl-" + std::string(1, static_cast<char>(c + 0x40));
    if (c >= 0x1B && c <= 0x1F) return "Ctrl-" + std::string(1, CTRL_PUNCTUATION[c - 0x1B]);
    return ""; // 7Fh other than Ctrl-Bksp, and the characters 80h-FFh (negative)
}

std::string extendedKeyName(uint16_t keyCode, uint8_t scan) {
    for (const auto& range : FUNCTION_KEYS)
        if (scan >= range.first && scan < range.first + 10)
            return functionKeyName(range.prefix, scan - range.first + 1);
    if (scan >= 0x10 && scan <= 0x3A) return "Alt-" + std::string(1, ALT_LETTERS[scan - 0x10]);
    if (scan >= 0x78 && scan <= 0x7F)
        return "Alt-" + std::string(1, static_cast<char>('1' + scan - 0x78));
    if (keyCode == KEY_CTRL_2) return "Ctrl-2";
    for (const auto& key : NAMED_SCAN_CODES)
        if (key.scan == scan) return std::string(key.name);
    if (scan >= 0x47 && scan <= 0x53) return std::string(CURSOR_KEYS[scan - 0x47]);
    if (scan >= 0x72 && scan <= 0x77) return std::string(CTRL_CURSOR_KEYS[scan - 0x72]);
    return "";
}

} // namespace

std::string keyName(uint16_t keyCode) {
    auto c = static_cast<int8_t>(keyCode & 0xFF);
    auto scan = static_cast<uint8_t>(keyCode >> 8);
    if (c != 0) return characterKeyName(keyCode, c, scan);
    return extendedKeyName(keyCode, scan);
}

} // namespace retka::settings
