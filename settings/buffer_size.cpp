/*
 * Divides among three buffers of 16-byte paragraphs and rounds on the way back: 64 gives 1333,
 * then 64.
 */
#include "settings/buffer_size.h"

namespace retka::settings {

uint16_t bufferParagraphsFromK(uint16_t k) {
    uint32_t bytesPerBuffer = uint32_t{k} * 1000 / 3;
    return static_cast<uint16_t>(bytesPerBuffer / 16);
}

uint16_t bufferKFromParagraphs(uint16_t paragraphs) {
    return static_cast<uint16_t>((uint32_t{paragraphs} * 48 + 500) / 1000);
}

} // namespace retka::settings
