// Compressed files held in memory: the whole coder and decoder over byte vectors, with the
// blocks cut as the file functions cut them. Used where no DOS file is involved.
#pragma once

#include "module/compress/decoder.h"
#include "module/compress/encoder.h"

#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

struct EncodedFile {
    EncodeOutcome outcome = EncodeOutcome::DONE;
    std::vector<uint8_t> bytes; // with the target length in header bytes 1-3
};
// The text in source blocks of settings.blockSize bytes, the last one shorter.
EncodedFile encodeInMemory(std::span<const uint8_t> text, const EncoderSettings& settings);

struct DecodedFile {
    DecodeOutcome outcome = DecodeOutcome::FINISHED; // FINISHED when all went well
    std::vector<uint8_t> text;
    std::vector<size_t> bufferLengths; // as decodeNext delivered them
};
// Input blocks of `blockSize` bytes; output buffers of `outputSize` bytes.
DecodedFile decodeInMemory(std::span<const uint8_t> file, size_t blockSize, uint32_t outputSize);

// The file after the first block, in blocks as large as the decoder asks for.
class MemoryInput : public CompressedInput {
public:
    MemoryInput(std::span<const uint8_t> file, size_t position)
        : file_(file), position_(position) {}
    BlockRead readBlock(std::span<uint8_t> into) override;

private:
    std::span<const uint8_t> file_;
    size_t position_;
};

RETKA_MODULE_NAMESPACE_END
