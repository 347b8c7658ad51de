// The BIOS key codes the console programs answer, and reading one key with its echo.
#pragma once

#include "platform/keyboard.h"
#include "platform/video.h"

namespace retka::console {

// clang-format off
inline constexpr platform::KeyCode KEY_INPUT_ENDED = 0x0000; // the keyboard has no source left
inline constexpr platform::KeyCode KEY_ENTER       = 0x1C0D;
inline constexpr platform::KeyCode KEY_ESC         = 0x011B;
inline constexpr platform::KeyCode KEY_BACKSPACE   = 0x0E08;
inline constexpr platform::KeyCode KEY_DEL         = 0x5300;
inline constexpr platform::KeyCode KEY_HOME        = 0x4700;
inline constexpr platform::KeyCode KEY_END         = 0x4F00;
inline constexpr platform::KeyCode KEY_LEFT        = 0x4B00;
inline constexpr platform::KeyCode KEY_RIGHT       = 0x4D00;
// clang-format on

inline char characterOf(platform::KeyCode key) {
    return static_cast<char>(key & 0xFF);
}
inline bool isPrintable(platform::KeyCode key) {
    const auto ch = static_cast<uint8_t>(key & 0xFF);
    return ch >= 0x20 && ch != 0x7F && ch != 0xE0;
}
// Esc, or no key can come any more: either way the user is gone from the prompt.
inline bool isEscape(platform::KeyCode key) {
    return key == KEY_INPUT_ENDED || (key & 0xFF) == 0x1B;
}

// INT 16h 00h; a printable key is echoed at the cursor through the BIOS teletype.
platform::KeyCode readEchoedKey(platform::Keyboard& keyboard, platform::Video& video);

// Keys up to Enter, the printable ones echoed; true for Enter, false for Esc.
bool readLineUntilEnter(platform::Keyboard& keyboard, platform::Video& video);

} // namespace retka::console
