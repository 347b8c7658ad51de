// Key codes the small programs name (BIOS INT 16h: scan code high, character low).
#pragma once

#include "platform/keyboard.h"

#include <cstdint>

namespace retka::console {

using platform::KeyCode;

// clang-format off
enum : KeyCode {
    KEY_ENTER = 0x1C0D, KEY_ESC = 0x011B, KEY_BACKSPACE = 0x0E08,
    KEY_UP = 0x4800, KEY_DOWN = 0x5000, KEY_LEFT = 0x4B00, KEY_RIGHT = 0x4D00,
    KEY_HOME = 0x4700, KEY_END = 0x4F00, KEY_PGUP = 0x4900, KEY_PGDN = 0x5100,
    KEY_INS = 0x5200, KEY_DEL = 0x5300,
};
// clang-format on

constexpr uint8_t keyCharacter(KeyCode key) {
    return static_cast<uint8_t>(key & 0xFF);
}
constexpr uint8_t keyScan(KeyCode key) {
    return static_cast<uint8_t>(key >> 8);
}
constexpr char upperCase(uint8_t c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

} // namespace retka::console
