// EBCDIC files (DisplayWrite) are translated to the PC character set as they are read.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// The printable characters as in EBCDIC code page 500 (letters that the PC set lacks become their
// base letter, other characters "?"), except that BBh becomes E3h; the control positions as in
// the usual EBCDIC/ASCII control mapping, so that NL (15h) becomes 85h and RNL (06h) 86h.
extern const std::array<uint8_t, 256> EBCDIC_TO_PC;

inline void translateEbcdic(std::span<uint8_t> bytes) {
    for (uint8_t& b : bytes) b = EBCDIC_TO_PC[b];
}

RETKA_MODULE_NAMESPACE_END
