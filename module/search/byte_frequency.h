// How often each byte turns up in English text: the scan anchors each word on the byte of
// it that is least likely to be there by chance.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// Occurrences per 100,000 bytes of English prose and documentation; a byte in both cases
// counts both.
uint32_t byteFrequency(uint8_t byte, bool eitherCase);

RETKA_MODULE_NAMESPACE_END
