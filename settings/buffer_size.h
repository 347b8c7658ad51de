// The search buffer size: entered in thousands of bytes for all three buffers together, stored
// as the paragraphs of one buffer (init block +7). Both ways are worked in 32 bits and kept
// exactly, so that a value shown and entered again stores the same.
#pragma once

#include <cstdint>

namespace retka::settings {

// floor(floor(k * 1000 / 3) / 16), cut to the 16-bit field.
uint16_t bufferParagraphsFromK(uint16_t k);
// floor((paragraphs * 48 + 500) / 1000).
uint16_t bufferKFromParagraphs(uint16_t paragraphs);

} // namespace retka::settings
