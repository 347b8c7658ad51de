// The escape sequence (SGR) that draws a PC attribute byte on an ANSI terminal.
#pragma once

#include <cstdint>
#include <string>

namespace retka::terminal {

// Colour text modes: foreground IRGB in bits 0-3, background RGB in bits 4-6, blink in bit 7.
// Monochrome (mode 7): normal, bright, underline (foreground 1), reverse (70h) and the
// invisible attributes of the monochrome adapter. The sequence sets every parameter from a
// reset, so it does not depend on what was in effect before.
std::string attributeSgr(uint8_t attribute, bool monochrome);

} // namespace retka::terminal
