// Reading blocks into the two buffers and moving over buffer ends: each block read is
// converted, recorded in the per-block table and framed by sentinels; the keyboard is polled
// at each switch forward.
#include "module/compress/compress_texts.h"
#include "module/search/compressed_blocks.h"
#include "module/search/file_scan.h"
#include "module/search/scan_keys.h"
#include "module/search/scan_texts.h"

#include <algorithm>

// Two buffers hold up to two different blocks, and current_ says which one the scan reads. The
// moving methods reuse a block that is already held and otherwise call load(), which runs fetch()
// for the raw bytes and prepare() to make them fit to scan. The converter's state passes from each
// block to the next through stateAfterHighest_, so the order of first reads matters. A failure
// stays in failure_: later moves are refused and current() hands out an empty view.
RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t CARRIAGE_RETURN = 0x0D, LINE_FEED = 0x0A;

// How far before the buffer end the block's last CR or LF lies.
uint16_t lineBreakEntry(const uint8_t* bytes, uint32_t begin, uint32_t end, uint32_t size) {
    // The index runs one past the byte looked at, so the unsigned loop also ends properly when
    // begin is 0.
    for (uint32_t at = end; at > begin; --at) {
        const uint8_t byte = bytes[at - 1];
        if (byte == CARRIAGE_RETURN || byte == LINE_FEED) {
            // The distance counts from the buffer size, not from the end of the text: with size
            // 1000, text ending at 900 and an LF at 899, the entry is 101. Longer distances are
            // cut to the cap.
            return static_cast<uint16_t>(std::min<uint32_t>(size - (at - 1), FARTHEST_LINE_BREAK));
        }
    }
    return NO_LINE_BREAK;
}
} // namespace

uint32_t FileScan::textBegin(uint32_t block) const {
    return block == firstText_ ? textStartOffset_ : layout_.begin(block);
}

uint32_t FileScan::dataEnd(uint32_t block) const {
    return block == realLast_ ? textEndOffset_ : layout_.size;
}

int FileScan::bufferHolding(uint32_t block) const {
    if (buffers_[current_].block == block) return current_;
    if (buffers_[1 - current_].block == block) return 1 - current_;
    return -1;
}

// The block's bytes as they are on disk (or as decoded), at the end of the buffer.
bool FileScan::fetch(int index, uint32_t block) {
    Buffer& buffer = buffers_[index];
    // The buffer counts as empty until the read succeeds, since a failed read may already have
    // overwritten part of the old block.
    buffer.block = -1;
    const uint32_t begin = layout_.begin(block);
    const uint32_t length = layout_.size - begin;
    uint8_t* into = buffer.bytes + begin;
    if (compressed_) {
        const DecodeOutcome outcome = compressed_->decode(block, layout_.length0, into, length);
        if (outcome == DecodeOutcome::READ_FAILED) {
            failOnRead(compressed_->readAnswer());
            return false;
        }
        if (outcome != DecodeOutcome::READY) {
            if constexpr (HAS_COMPRESSION) reportDecodeFailure(frame_.console, outcome);
            fail(ScanFailure::SkipFile);
            return false;
        }
    } else {
        const auto offset = static_cast<uint32_t>(layout_.fileOffset(block, begin));
        const ReadAnswer answer = readSourceBytes(frame_, handle_, offset, into, length);
        if (answer != ReadAnswer::Read) {
            failOnRead(answer);
            return false;
        }
    }
    buffer.block = block;
    return true;
}

// The state a block's conversion must begin with. The cases go from the cheapest source to the
// last resort, and a block directly after the highest one read simply carries on from it.
ConverterState FileScan::stateAtStart(uint32_t block) {
    if (block == firstText_) return conversion_.initialState();
    if (block == highestRead_ + 1) return stateAfterHighest_;
    if (conversion_.readsUtf8()) return utf8StateAt(block);
    if (block <= highestRead_) {
        const BlockEntry entry = table_.entry(block);
        if (entry.lineBreak != LINE_BREAK_UNKNOWN) return {entry.state, entry.stateWord};
    }
    return conversion_.initialState(); // a page given up without the scratch file
}

// Converts the text of the block just fetched, records it in the table and plants the
// sentinels before its first and after its last text byte.
bool FileScan::prepare(int index) {
    Buffer& buffer = buffers_[index];
    const auto block = static_cast<uint32_t>(buffer.block);
    if (!table_.reach(block)) {
        buffer.block = -1;
        scratchFailed();
        return false;
    }
    const uint32_t begin = textBegin(block);
    const uint32_t end = dataEnd(block);
    // The verdict comes first because it judges the unconverted bytes and can change both the
    // conversion and the sentinel used below.
    takeUtf8Verdict(buffer, {buffer.bytes + begin, end - begin});
    ConverterState state = stateAtStart(block);
    // The entry keeps the state before convert() advances it, so that a later reread can begin
    // from the same point.
    BlockEntry entry{LINE_BREAK_UNKNOWN, state.phase, state.value};
    conversion_.convert({buffer.bytes + begin, end - begin},
                        static_cast<uint32_t>(layout_.fileOffset(block, begin)), state);
    entry.lineBreak = lineBreakEntry(buffer.bytes, begin, end, layout_.size);
    table_.record(block, entry);
    // A reread of an earlier block must not pull the carried state back.
    if (block > highestRead_) {
        highestRead_ = block;
        stateAfterHighest_ = state;
    }
    // Text therefore needs a spare byte on either side, even when it fills the buffer to its end.
    // The window comes last, so that if it falls on the end sentinel, that sentinel is the byte
    // saved and later put back.
    buffer.bytes[begin - 1] = conventions_.sentinel;
    buffer.bytes[end] = conventions_.sentinel;
    plantWindow(buffer);
    return true;
}

bool FileScan::load(int index, uint32_t block) {
    if (!reopenAfterPause()) return false;
    // A converter's state at a block's start is known only once the blocks before it have
    // been converted: a jump ahead converts them on the way.
    if (conversion_.columns() != TableColumns::LineBreaks) {
        // With block 3 the highest read and 7 wanted, blocks 4, 5 and 6 pass through this same
        // buffer first, and the other buffer stays as it was.
        while (highestRead_ + 1 < block) {
            const auto passed = static_cast<uint32_t>(highestRead_ + 1);
            if (!fetch(index, passed) || !prepare(index)) return false;
        }
    }
    return fetch(index, block) && prepare(index);
}

BlockView FileScan::current() const {
    const Buffer& buffer = buffers_[current_];
    const auto block = static_cast<uint32_t>(std::max<int64_t>(buffer.block, 0));
    if (failure_ != ScanFailure::None || buffer.block < 0) {
        // Begin, end and limit are all 1, an empty range that still has a byte in front of it.
        return {dead_, block, 1, 1, 1};
    }
    const uint32_t limit = dataEnd(block);
    const uint32_t end =
        windowOpen_ && window_.block == block ? std::min(window_.offset, limit) : limit;
    return {buffer.bytes, block, textBegin(block), end, limit};
}

BlockStep FileScan::nextBlock() {
    frame_.console.settleScreen(); // the finds' counters, once a block at most
    if (failure_ != ScanFailure::None) return failureStep();
    const auto block = static_cast<uint32_t>(buffers_[current_].block);
    if (windowOpen_ && window_.block <= block) return BlockStep::EndOfData;
    if (block >= lastSearch_) return BlockStep::EndOfData;
    // Keys are polled before the read, so an answer that ends the scan costs no disk access and
    // leaves the current block in place.
    switch (pollKeys()) {
    case KeyPoll::Continue: break;
    case KeyPoll::Stop: return BlockStep::Stopped;
    case KeyPoll::NextFile: return BlockStep::NextFile;
    case KeyPoll::SkipDirectory: return BlockStep::SkipDirectory;
    }
    const int other = 1 - current_;
    // After a step back from block 6 to 5, the other buffer still holds 6 and no read is needed.
    if (buffers_[other].block != block + 1 && !load(other, block + 1)) return failureStep();
    current_ = other;
    return BlockStep::Moved;
}

bool FileScan::previousBlock() {
    if (failure_ != ScanFailure::None) return false;
    const auto block = static_cast<uint32_t>(buffers_[current_].block);
    if (block <= firstText_) return false;
    const int other = 1 - current_;
    if (buffers_[other].block != block - 1 && !load(other, block - 1)) return false;
    current_ = other;
    return true;
}

void FileScan::gotoBlock(uint32_t block) {
    if (failure_ != ScanFailure::None) return;
    block = std::clamp(block, firstText_, lastSearch_);
    if (const int holding = bufferHolding(block); holding >= 0) {
        current_ = holding;
        return;
    }
    // Keep the block after it if a buffer has it: the scan goes on forward from here.
    const int into = buffers_[1 - current_].block == block + 1 ? current_ : 1 - current_;
    // The switch comes before the load, whose result is dropped: callers learn of a failure from
    // failure_, as reachBlock() does.
    current_ = into;
    load(into, block);
}

// Unlike gotoBlock(), which moves an outside number to the nearest valid block, this refuses it.
bool FileScan::reachBlock(uint32_t block) {
    if (failure_ != ScanFailure::None || block < firstText_ || block > lastSearch_) return false;
    gotoBlock(block);
    return failure_ == ScanFailure::None;
}

// A block already held is answered without moving the scan; otherwise the scan moves to it. The
// pointer holds good only until that buffer is loaded again.
const uint8_t* FileScan::textBytes(uint32_t block) {
    if (failure_ == ScanFailure::None) {
        if (const int holding = bufferHolding(block); holding >= 0) return buffers_[holding].bytes;
    }
    return reachBlock(block) ? buffers_[current_].bytes : nullptr;
}

KeyPoll FileScan::pollKeys() {
    return pollScanKeys(frame_.console);
}

void FileScan::plantWindow(Buffer& buffer) {
    if (!windowOpen_ || buffer.block != window_.block || window_.offset > layout_.size) return;
    // One saved byte is enough because the moves load a block only when neither buffer holds it.
    windowByte_ = buffer.bytes[window_.offset];
    buffer.bytes[window_.offset] = conventions_.sentinel;
}

void FileScan::openWindow(TextPosition end) {
    // The old window's byte must go back before window_ is overwritten, or its place would be
    // lost.
    closeWindow();
    window_ = end;
    windowOpen_ = true;
    for (Buffer& buffer : buffers_) plantWindow(buffer);
}

void FileScan::closeWindow() {
    if (!windowOpen_) return;
    windowOpen_ = false;
    for (Buffer& buffer : buffers_) {
        // If neither buffer holds the window's block, there is nothing to restore: a later read
        // brings the text byte back.
        if (buffer.block == window_.block && window_.offset <= layout_.size) {
            buffer.bytes[window_.offset] = windowByte_;
        }
    }
}

BlockEntry FileScan::blockEntry(uint32_t block) {
    if (!reopenAfterPause()) return {};
    if (!table_.reach(block)) {
        scratchFailed();
        return {};
    }
    return table_.entry(block);
}

void FileScan::scratchFailed() {
    showScanNotice(frame_.console, FILE_ACCESS_ERROR);
    fail(ScanFailure::SkipFile);
}

RETKA_MODULE_NAMESPACE_END
