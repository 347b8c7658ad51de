// ASCII-7 files (WordStar's disk format) carry flags in bit 7; the search reads them without it.
#pragma once

#include "module/build_options.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// 8Dh stays: it is the soft line end of these files and their sentinel byte.
inline void stripBit7(std::span<uint8_t> bytes) {
    for (uint8_t& b : bytes) {
        if (b != 0x8D) b &= 0x7F;
    }
}

RETKA_MODULE_NAMESPACE_END
