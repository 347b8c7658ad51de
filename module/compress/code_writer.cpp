/*
 * Packs codes and 4-bit values into the caller's block, scrambles it in place and passes it on;
 * start() comes first, and a last flush() hands over a partly filled block.
 */
#include "module/compress/code_writer.h"

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

void CodeWriter::start(std::span<uint8_t> block, uint8_t startIndex, CodeBlockSink& sink) {
    *this = CodeWriter{};
    block_ = block;
    fill_ = HEADER_SIZE;
    scrambleFrom_ = HEADER_SIZE;
    index_ = startIndex;
    sink_ = &sink;
}

void CodeWriter::putNibble(uint8_t value) {
    if (highHalfHeld_) {
        highHalfHeld_ = false;
        put(static_cast<uint8_t>(heldHalf_ << 4 | value));
    } else {
        highHalfHeld_ = true;
        heldHalf_ = value;
    }
}

void CodeWriter::endNibbles() {
    // With 3 held, one 0Fh completes the byte 3Fh; with nothing held, two make FFh.
    bool endInHighHalf = !highHalfHeld_;
    putNibble(NUMERIC_END);
    if (endInHighHalf) putNibble(NUMERIC_END);
}

// Once stopped, blocks are dropped: the target is abandoned anyway.
bool CodeWriter::flush() {
    size_t fill = fill_;
    size_t from = scrambleFrom_;
    // Reset before any return, so that put() stays inside the block even after a stop.
    fill_ = 0;
    scrambleFrom_ = 0;
    if (stopped_ || tooLarge_) return false;
    if (fill == 0) return true;
    // The count includes the 12 header bytes; a total of exactly 16,777,215 still passes.
    if (written_ + fill > LENGTH_LIMIT) {
        tooLarge_ = true;
        return false;
    }
    scramble(block_.subspan(from, fill - from), index_);
    index_ = static_cast<uint8_t>(index_ + (fill - from));
    if (!sink_->writeCodeBlock(block_.first(fill))) {
        stopped_ = true;
        return false;
    }
    written_ += static_cast<uint32_t>(fill);
    return true;
}

RETKA_MODULE_NAMESPACE_END

#endif
