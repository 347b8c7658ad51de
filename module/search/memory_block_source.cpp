/*
 * Serves a text in memory block by block, each copied between two sentinels into a buffer. The
 * text is borrowed and must outlive the source; the buffers are working copies, so a window may
 * overwrite a byte in them. Moving makes another buffer current, and read() fills it if it does
 * not hold the wanted block. An open window is remembered as a position, which lets read() plant
 * its sentinel again.
 */
#include "module/search/memory_block_source.h"

#include <cstring>

RETKA_MODULE_NAMESPACE_BEGIN

MemoryBlockSource::MemoryBlockSource(std::span<const uint8_t> text, uint32_t bufferSize,
                                     FileConventions conventions, BufferLayout layout)
    : text_(text), layout_(BlockLayout::of(text.size(), bufferSize)), size_(bufferSize),
      conventions_(conventions), bufferLayout_(layout) {
    // With S = 16 and 40 bytes of text the blocks hold 10, 15 and 15 bytes. That takes three
    // resident buffers, or two alternating ones in (2 + 1) * 16 = 48 bytes. storage_ must not be
    // resized afterwards, because buffers_ points into it.
    const bool resident = bufferLayout_ == BufferLayout::Resident;
    const size_t count = resident ? size_t{layout_.lastBlock} + 1 : 2;
    // Each buffer's end sentinel is the next one's start sentinel; the last is followed by S
    // bytes of working space.
    storage_.assign((count + 1) * size_t{size_}, conventions_.sentinel);
    buffers_.resize(count);
    for (size_t i = 0; i < count; ++i) buffers_[i].bytes = storage_.data() + i * size_;
    if (resident) {
        for (uint32_t block = 0; block <= layout_.lastBlock; ++block) read(buffers_[block], block);
    } else {
        read(buffers_[0], 0);
        // With a single block the second buffer keeps block -1, which equals no block number.
        if (layout_.lastBlock > 0) read(buffers_[1], 1);
    }
    current_ = 0;
}

TextPosition MemoryBlockSource::textStart() const {
    return {0, layout_.begin(0), 1};
}

void MemoryBlockSource::read(Buffer& into, uint32_t block) {
    const uint32_t begin = layout_.begin(block);
    // For the 10-byte block 0 of that example begin is 6: the text fills offsets 6 to 15, with
    // sentinels at 5 and 16.
    std::memcpy(into.bytes + begin, text_.data() + layout_.fileOffset(block, begin), size_ - begin);
    into.bytes[begin - 1] = conventions_.sentinel;
    into.bytes[size_] = conventions_.sentinel;
    into.block = block;
    // The copy has just brought the text byte back, so an open window's end must be planted after
    // it.
    if (windowOpen_ && block == window_.block) into.bytes[window_.offset] = conventions_.sentinel;
}

MemoryBlockSource::Buffer* MemoryBlockSource::bufferHolding(uint32_t block) {
    // A resident block's number is its buffer's index, so this layout never returns null; the
    // block must not exceed lastBlock.
    if (bufferLayout_ == BufferLayout::Resident) return &buffers_[block];
    for (auto& buffer : buffers_) {
        if (buffer.block == block) return &buffer;
    }
    return nullptr;
}

const MemoryBlockSource::Buffer& MemoryBlockSource::currentBuffer() const {
    return buffers_[current_];
}

uint32_t MemoryBlockSource::windowEndIn(const Buffer& buffer) const {
    if (windowOpen_ && buffer.block == window_.block) return window_.offset;
    return size_;
}

BlockView MemoryBlockSource::current() const {
    const Buffer& buffer = currentBuffer();
    const auto block = static_cast<uint32_t>(buffer.block);
    return {buffer.bytes, block, layout_.begin(block), windowEndIn(buffer), size_};
}

void MemoryBlockSource::makeCurrent(uint32_t block) {
    if (Buffer* holding = bufferHolding(block)) {
        current_ = static_cast<size_t>(holding - buffers_.data());
        return;
    }
    // Keep the block after it if a buffer has it: the scan goes on forward from here.
    const size_t other = 1 - current_;
    // If the current buffer holds 3 and the other 2, going to block 1 overwrites 3 and keeps 2 for
    // the next step. In other cases the current buffer is the one kept.
    const size_t into = buffers_[other].block == block + 1 ? current_ : other;
    read(buffers_[into], block);
    current_ = into;
}

BlockStep MemoryBlockSource::nextBlock() {
    const auto block = static_cast<uint32_t>(currentBuffer().block);
    // A window that ends inside this block ends the data here, even when more blocks follow.
    if (block >= layout_.lastBlock || windowEndIn(currentBuffer()) != size_)
        return BlockStep::EndOfData;
    // Polled before the switch, so that an interruption leaves the current block unchanged.
    switch (pollKeys()) {
    case KeyPoll::Continue: break;
    case KeyPoll::Stop: return BlockStep::Stopped;
    case KeyPoll::NextFile: return BlockStep::NextFile;
    case KeyPoll::SkipDirectory: return BlockStep::SkipDirectory;
    }
    if (bufferLayout_ == BufferLayout::Alternating) {
        // The other buffer, reading the block into it unless it holds it already.
        current_ = 1 - current_;
        if (buffers_[current_].block != block + 1) read(buffers_[current_], block + 1);
    } else {
        current_ = block + 1;
    }
    return BlockStep::Moved;
}

bool MemoryBlockSource::previousBlock() {
    const auto block = static_cast<uint32_t>(currentBuffer().block);
    if (block == textStart().block) return false;
    if (bufferLayout_ == BufferLayout::Alternating) {
        current_ = 1 - current_;
        if (buffers_[current_].block != block - 1) read(buffers_[current_], block - 1);
    } else {
        current_ = block - 1;
    }
    return true;
}

void MemoryBlockSource::gotoBlock(uint32_t block) {
    makeCurrent(block);
}

KeyPoll MemoryBlockSource::pollKeys() {
    return keyPoll ? keyPoll() : KeyPoll::Continue;
}

void MemoryBlockSource::openWindow(TextPosition end) {
    // An earlier window must give its byte back before window_ is overwritten, or its place would
    // be lost.
    closeWindow();
    window_ = end;
    windowOpen_ = true;
    if (Buffer* holding = bufferHolding(end.block))
        holding->bytes[end.offset] = conventions_.sentinel;
}

void MemoryBlockSource::closeWindow() {
    if (!windowOpen_) return;
    windowOpen_ = false;
    // The byte comes from the text itself, so none has to be saved. If no buffer holds the block,
    // the next read() copies it without the sentinel.
    if (Buffer* holding = bufferHolding(window_.block)) {
        holding->bytes[window_.offset] = text_[layout_.fileOffset(window_.block, window_.offset)];
    }
}

RETKA_MODULE_NAMESPACE_END
