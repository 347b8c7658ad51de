// The PC character set, code page 437: the Unicode character each byte stands for, and back.
// Text that comes from outside the machine (typed keys, the command line, UTF-8 files) meets
// the machine's bytes here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace retka::platform {

// Stands for a character the code page lacks (in text read from UTF-8 files). No character
// turns into it, so no typed text can match it.
inline constexpr uint8_t CP437_STAND_IN = 0x16;

// The glyph of a byte: 00h-1Fh and 7Fh are the graphic glyphs the PC shows for control codes;
// 00h is a blank and FFh the no-break space.
char32_t cp437Glyph(uint8_t ch);

// The byte whose glyph is the code point; none for characters the code page lacks and for the
// stand-in's own glyph. 00h is never the answer: a blank is 20h.
std::optional<uint8_t> cp437FromUnicode(char32_t codePoint);

// Text in UTF-8 as PC bytes: false, with the offending character (U+FFFD for bytes that are
// not UTF-8), when one has no byte in the code page.
bool cp437FromUtf8(std::string_view utf8, std::string& pc, char32_t& lacking);

// Appends the UTF-8 bytes of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace retka::platform
