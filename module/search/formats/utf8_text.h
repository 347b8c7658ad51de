// UTF-8 text files: a file that no profile claims and whose bytes are UTF-8 with at least one
// multi-byte character is read with each character as one PC byte. The bytes of a sequence
// but its last become 00h (ignorable for the matcher, skipped by the viewer under the
// converter's control mode) and its last byte the character's code page 437 byte, so that
// file offsets, blocks and line ends stay where they are on disk.
#pragma once

#include "module/build_options.h"
#include "module/search/formats/converter.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// Follows a file's bytes in order and says whether they are UTF-8 text: well-formed sequences,
// no overlong forms, surrogates or code points past U+10FFFF, and no NUL (a binary file).
class Utf8Validator {
public:
    // False as soon as the bytes so far cannot be UTF-8 text.
    bool feed(std::span<const uint8_t> bytes);
    // At the end of the file: valid, no sequence left open, and at least one multi-byte one.
    bool isUtf8Text() const { return !broken_ && due_ == 0 && multiByte_; }

private:
    bool broken_ = false;
    bool multiByte_ = false;
    uint8_t due_ = 0;    // continuation bytes still to come
    uint8_t low_ = 0x80; // the range of the next continuation byte
    uint8_t high_ = 0xBF;
};

// Whether a block holds a byte of 80h or more: until one is met a UTF-8 file reads as ASCII.
bool hasHighByte(std::span<const uint8_t> bytes);

// Converts a block in place; the state carries a sequence cut by the block's end.
void convertUtf8Block(ConverterState& state, std::span<uint8_t> block);

// The converter's state at a block's first byte, from up to three bytes before it on disk:
// how a block read out of order picks up a sequence that began in the block before.
ConverterState utf8StateAfter(std::span<const uint8_t> preceding);

RETKA_MODULE_NAMESPACE_END
