// A block source over bytes held in memory, with the file scan's conventions: blocks of
// S - 1 bytes, block 0 the short one at the end of its buffer, the sentinel around every
// block, the window's sentinel planted over the text byte at its end and put back when it
// closes. Tests, the benchmark and text already decoded in memory read through it.
//
// Alternating buffers are the file scan's two buffers of S bytes (with S more bytes of
// working space after them): every block is copied in when it becomes current. Resident
// buffers give every block a buffer of its own, filled once, so moving between blocks costs
// nothing: the matcher alone is measured.
#pragma once

#include "module/search/block_layout.h"
#include "module/search/block_source.h"

#include <functional>
#include <span>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

enum class BufferLayout : uint8_t { Alternating, Resident };

class MemoryBlockSource final : public BlockSource {
public:
    MemoryBlockSource(std::span<const uint8_t> text, uint32_t bufferSize,
                      FileConventions conventions = {},
                      BufferLayout layout = BufferLayout::Alternating);

    const FileConventions& conventions() const override { return conventions_; }
    TextPosition textStart() const override;
    BlockView current() const override;
    BlockStep nextBlock() override;
    bool previousBlock() override;
    void gotoBlock(uint32_t block) override;
    KeyPoll pollKeys() override;
    void openWindow(TextPosition end) override;
    void closeWindow() override;

    const BlockLayout& layout() const { return layout_; }
    uint64_t fileOffset(uint32_t block, uint32_t offset) const {
        return layout_.fileOffset(block, offset);
    }

    // Answers the keyboard poll at every buffer switch and word hit; continue when unset.
    std::function<KeyPoll()> keyPoll;

private:
    struct Buffer {
        uint8_t* bytes = nullptr;
        int64_t block = -1;
    };
    void read(Buffer& buffer, uint32_t block);
    Buffer* bufferHolding(uint32_t block);
    const Buffer& currentBuffer() const;
    void makeCurrent(uint32_t block); // reading it when no buffer holds it
    uint32_t windowEndIn(const Buffer& buffer) const;

    std::span<const uint8_t> text_;
    BlockLayout layout_;
    uint32_t size_;
    FileConventions conventions_;
    BufferLayout bufferLayout_;
    std::vector<uint8_t> storage_;
    std::vector<Buffer> buffers_; // two alternating ones, or one per block
    size_t current_ = 0;
    bool windowOpen_ = false;
    TextPosition window_;
};

RETKA_MODULE_NAMESPACE_END
