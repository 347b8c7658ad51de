// The PC character set (code page 437) as the terminal shows it: one Unicode glyph per byte,
// sent as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace retka::terminal {

// The glyph drawn for a character byte of the video buffer; 00h and FFh draw as a blank.
char32_t cp437Glyph(uint8_t ch);

// Appends the UTF-8 bytes of the glyph drawn for the character byte.
void appendCp437Utf8(std::string& out, uint8_t ch);

// The character byte whose glyph is the code point, for text typed at the terminal.
std::optional<uint8_t> cp437FromUnicode(char32_t codePoint);

} // namespace retka::terminal
