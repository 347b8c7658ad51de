// Collects codes in an output block; a full block is scrambled (all but the header at the
// start of the first) and handed to the sink, and collection starts again at its beginning.
// The scramble index runs on from block to block.
#pragma once

#include "module/compress/compressed_format.h"

#include <cstddef>

RETKA_MODULE_NAMESPACE_BEGIN

// Where the code blocks go: the target file, through writeBlock and its prompts.
class CodeBlockSink {
public:
    virtual ~CodeBlockSink() = default;
    virtual bool writeCodeBlock(std::span<const uint8_t> block) = 0; // false: stop
};

class CodeWriter {
public:
    // `block` holds the header already; codes follow it.
    void start(std::span<uint8_t> block, uint8_t startIndex, CodeBlockSink& sink);

    void put(uint8_t code) {
        block_[fill_++] = code;
        if (fill_ == block_.size()) flush();
    }
    // Numeric mode: 4-bit values, the high half of each byte first.
    void putNibble(uint8_t value);
    // Ends numeric mode with 0Fh, twice when that filled only the high half of a byte.
    void endNibbles();

    // Hands over what the block holds; false once the sink stopped or the target outgrew
    // the 24-bit length field (then nothing more is handed over).
    bool flush();

    bool stopped() const { return stopped_; }
    bool tooLarge() const { return tooLarge_; }
    uint32_t written() const { return written_; }

private:
    std::span<uint8_t> block_;
    size_t fill_ = 0;
    size_t scrambleFrom_ = 0;
    uint8_t index_ = 0;
    bool highHalfHeld_ = false;
    uint8_t heldHalf_ = 0;
    uint32_t written_ = 0;
    bool stopped_ = false;
    bool tooLarge_ = false;
    CodeBlockSink* sink_ = nullptr;
};

RETKA_MODULE_NAMESPACE_END
