// Where a byte of a file is: the block, the offset in the block's buffer and the line. A file
// is cut into blocks of (buffer size - 1) bytes; every block ends at the same offset, block 0
// holding the remainder at the start of the file.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

struct TextPosition {
    uint32_t block = 0;
    uint32_t offset = 0;
    uint32_t line = 1;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

RETKA_MODULE_NAMESPACE_END
