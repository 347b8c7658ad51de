// EBCDIC text written back: Expand of a file compressed from an EBCDIC source.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// The inverse of EBCDIC_TO_PC. A PC byte that a control position reads as goes back to that control
// (DisplayWrite files are made of them: NL 15h, RNL 06h); any other to the code page 500 byte of
// the same character, else the first EBCDIC byte that reads as it. PC characters that the reading
// table never produces become "?" (6Fh). docs/formats.md lists the EBCDIC bytes that do not come
// back.
extern const std::array<uint8_t, 256> PC_TO_EBCDIC;

inline void translateToEbcdic(std::span<uint8_t> bytes) {
    for (uint8_t& b : bytes) b = PC_TO_EBCDIC[b];
}

RETKA_MODULE_NAMESPACE_END
