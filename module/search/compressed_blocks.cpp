#include "module/search/compressed_blocks.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

// The smaller builds keep the class (the file scan holds one) but link no decoder: every
// decoding call below stands in a branch that only the full build compiles in.
namespace {
constexpr DecodeOutcome NO_DECODER = DecodeOutcome::INVALID_CODE;
} // namespace

BlockRead CompressedBlocks::FileInput::readBlock(std::span<uint8_t> into) {
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(into.size(), fileSize > position ? fileSize - position : 0));
    if (length == 0) return {0, false};
    answer = readSourceBytes(frame, handle, position, into.data(), length);
    if (answer != ReadAnswer::Read) return {0, true};
    position += length;
    return {length, false};
}

DecodeOutcome CompressedBlocks::restart() {
    if constexpr (HAS_COMPRESSION) {
        input_.position = 0;
        const BlockRead first = input_.readBlock(inputBuffer_);
        if (first.failed) return DecodeOutcome::READ_FAILED;
        nextBlock_ = 0;
        return decoder_.openCompressed(inputBuffer_, first.length, blockLength_, input_);
    } else {
        return NO_DECODER;
    }
}

DecodeOutcome CompressedBlocks::open(uint32_t blockLength) {
    blockLength_ = blockLength;
    return restart();
}

DecodeOutcome CompressedBlocks::decodeInto(uint8_t* into, uint32_t length) {
    if constexpr (HAS_COMPRESSION) {
        const DecodeResult result = decoder_.decodeNext({into, length});
        if (result.outcome != DecodeOutcome::READY) return result.outcome;
        if (result.length != length) return DecodeOutcome::INPUT_ENDED;
        ++nextBlock_;
        return DecodeOutcome::READY;
    } else {
        (void)into;
        (void)length;
        return NO_DECODER;
    }
}

DecodeOutcome CompressedBlocks::decode(uint32_t block, uint32_t length0, uint8_t* into,
                                       uint32_t length) {
    if (block < nextBlock_) {
        if (const DecodeOutcome opened = restart(); opened != DecodeOutcome::READY) return opened;
    }
    // The blocks before it are decoded into the same bytes and given up.
    while (nextBlock_ < block) {
        const uint32_t passed = nextBlock_ == 0 ? length0 : blockLength_;
        if (const DecodeOutcome step = decodeInto(into, passed); step != DecodeOutcome::READY) {
            return step;
        }
    }
    return decodeInto(into, length);
}

RETKA_MODULE_NAMESPACE_END
