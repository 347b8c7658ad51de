#include "terminal/attribute_sgr.h"

#include <iterator>

namespace retka::terminal {
namespace {

// The PC numbers its colours with blue in bit 0, ANSI with red in bit 0: bits 0 and 2 swap.
// clang-format off
constexpr int ANSI_COLOUR[] = {
//  black blue green cyan red magenta brown white
    0,    4,   2,    6,   1,  5,      3,    7,
};
// clang-format on
static_assert(std::size(ANSI_COLOUR) == 8);

constexpr uint8_t BRIGHT = 0x08;
constexpr uint8_t BLINK = 0x80;

std::string colourSgr(uint8_t attribute) {
    int foreground = ANSI_COLOUR[attribute & 0x07] + ((attribute & BRIGHT) ? 90 : 30);
    int background = ANSI_COLOUR[(attribute >> 4) & 0x07] + 40;
    std::string sgr = "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background);
    if (attribute & BLINK) sgr += ";5";
    return sgr + "m";
}

std::string monochromeSgr(uint8_t attribute) {
    uint8_t colours = attribute & 0x77;
    std::string sgr = "\x1b[0";
    if (colours == 0x00) {
        sgr += ";30;40"; // nothing shows, whatever the intensity
    } else if (colours == 0x70) {
        sgr += ";30;47";
    } else {
        sgr += (attribute & BRIGHT) ? ";97;40" : ";37;40";
        if ((attribute & 0x07) == 0x01) sgr += ";4";
    }
    if (attribute & BLINK) sgr += ";5";
    return sgr + "m";
}

} // namespace

std::string attributeSgr(uint8_t attribute, bool monochrome) {
    return monochrome ? monochromeSgr(attribute) : colourSgr(attribute);
}

} // namespace retka::terminal
