// How a file is cut into blocks: blocks of (buffer size - 1) bytes, block 0 holding the
// remainder at the start of the file and placed at the end of its buffer, so that every block
// ends at offset S - 1 and any byte is (block, offset) with one fixed block length.
#pragma once

#include "module/search/text_position.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct BlockLayout {
    uint32_t size = 2;      // S, the buffer size; a block is S - 1 bytes
    uint32_t length0 = 0;   // bytes of block 0
    uint32_t lastBlock = 0; // the file's last block

    // A file of whole blocks has no short block: block 0 is full. An empty file is one empty
    // block 0, whose data ends where it starts.
    static constexpr BlockLayout of(uint64_t fileSize, uint32_t bufferSize) {
        BlockLayout layout;
        layout.size = bufferSize;
        const uint64_t length = bufferSize - 1;
        const uint64_t full = fileSize / length;
        const uint64_t remainder = fileSize % length;
        if (fileSize == 0) return layout;
        layout.length0 = static_cast<uint32_t>(remainder == 0 ? length : remainder);
        layout.lastBlock = static_cast<uint32_t>(remainder == 0 ? full - 1 : full);
        return layout;
    }

    constexpr uint32_t blockLength() const { return size - 1; }
    constexpr uint32_t begin(uint32_t block) const { return block == 0 ? size - length0 : 1; }
    constexpr uint32_t lengthOf(uint32_t block) const { return size - begin(block); }
    constexpr uint64_t fileOffset(uint32_t block, uint32_t offset) const {
        if (block == 0) return offset - (size - length0);
        return length0 + uint64_t{block - 1} * blockLength() + (offset - 1);
    }
    constexpr uint64_t fileOffset(const TextPosition& at) const {
        return fileOffset(at.block, at.offset);
    }
    // The position of a file offset, at line 1. An offset at the end of a block's data is the
    // next block's first byte.
    constexpr TextPosition positionOf(uint64_t offset) const {
        if (offset < length0) return {0, static_cast<uint32_t>(size - length0 + offset), 1};
        const uint64_t after = offset - length0;
        return {static_cast<uint32_t>(1 + after / blockLength()),
                static_cast<uint32_t>(1 + after % blockLength()), 1};
    }
};

// Positions compare by block, then offset; the line goes along.
constexpr bool before(const TextPosition& a, const TextPosition& b) {
    return a.block < b.block || (a.block == b.block && a.offset < b.offset);
}
constexpr bool atOrBefore(const TextPosition& a, const TextPosition& b) {
    return !before(b, a);
}

RETKA_MODULE_NAMESPACE_END
