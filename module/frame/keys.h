// Key codes the module names, and the key tables that drive every menu and dialog.
//
// A key table lists the ASCII keys, then the scan codes of the extended keys (those with
// character code 0). A key's index counts from 1 over both lists; the matcher answers twice
// the index, ready to pick an entry of a handler table whose first entry is never chosen.
#pragma once

#include "module/build_options.h"

#include "platform/keyboard.h"

#include <cstdint>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

using platform::KeyCode;

// clang-format off
enum : KeyCode {
    KEY_ENTER = 0x1C0D, KEY_ESC = 0x011B, KEY_TAB = 0x0F09, KEY_BACKSPACE = 0x0E08,
    KEY_UP = 0x4800, KEY_DOWN = 0x5000, KEY_LEFT = 0x4B00, KEY_RIGHT = 0x4D00,
    KEY_HOME = 0x4700, KEY_END = 0x4F00, KEY_PGUP = 0x4900, KEY_PGDN = 0x5100,
    KEY_INS = 0x5200, KEY_DEL = 0x5300,
};
// Scan codes of extended keys, as key tables list them.
enum : uint8_t {
    SCAN_UP = 0x48, SCAN_DOWN = 0x50, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D,
    SCAN_HOME = 0x47, SCAN_END = 0x4F, SCAN_PGUP = 0x49, SCAN_PGDN = 0x51,
    SCAN_INS = 0x52, SCAN_DEL = 0x53,
    SCAN_F1 = 0x3B, SCAN_F5 = 0x3F, SCAN_F7 = 0x41, SCAN_F8 = 0x42, SCAN_F9 = 0x43, SCAN_F10 = 0x44,
};
// clang-format on

inline constexpr uint8_t ASCII_ENTER = 0x0D;
inline constexpr uint8_t ASCII_ESC = 0x1B;

struct KeyTable {
    std::string_view ascii;    // character codes
    std::string_view extended; // scan codes of keys with character code 0

    constexpr size_t size() const { return ascii.size() + extended.size(); }
};

// Twice the 1-based index of the key in the table, or 0 when it is not there.
uint16_t matchKey(const KeyTable& table, KeyCode key);

inline constexpr uint8_t keyCharacter(KeyCode key) {
    return static_cast<uint8_t>(key & 0xFF);
}
inline constexpr uint8_t keyScan(KeyCode key) {
    return static_cast<uint8_t>(key >> 8);
}

RETKA_MODULE_NAMESPACE_END
