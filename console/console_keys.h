// Key codes the small programs name (BIOS INT 16h: scan code high, character low), and
// reading one key with its echo.
#pragma once

#include "platform/keyboard.h"
#include "platform/video.h"

#include <cstdint>

namespace retka::console {

using platform::KeyCode;

// clang-format off
enum : KeyCode {
    KEY_INPUT_ENDED = 0x0000, // the keyboard has no source left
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
inline char characterOf(KeyCode key) {
    return static_cast<char>(keyCharacter(key));
}
inline bool isPrintable(KeyCode key) {
    const uint8_t ch = keyCharacter(key);
    return ch >= 0x20 && ch != 0x7F && ch != 0xE0;
}
// Esc, or no key can come any more: either way the user is gone from the prompt.
inline bool isEscape(KeyCode key) {
    return key == KEY_INPUT_ENDED || keyCharacter(key) == 0x1B;
}

// INT 16h 00h; a printable key is echoed at the cursor through the BIOS teletype.
KeyCode readEchoedKey(platform::Keyboard& keyboard, platform::Video& video);

// Keys up to Enter, the printable ones echoed; true for Enter, false for Esc.
bool readLineUntilEnter(platform::Keyboard& keyboard, platform::Video& video);

} // namespace retka::console
