// The blocks of a compressed file: its text decoded one block at a time, block 0 the short
// one as for any file. The decoder only runs forward from the start of the file, so a block
// before the next one due is reached by decoding the file again from its first block.
//
// The full build alone decodes: in the smaller builds every call fails (the file loop never
// hands them a compressed file).
#pragma once

#include "module/compress/decoder.h"
#include "module/search/source_reading.h"

RETKA_MODULE_NAMESPACE_BEGIN

class CompressedBlocks {
public:
    // `handle` is read at every use: a paused search reopens its file under a new handle.
    CompressedBlocks(Frame& frame, const uint16_t& handle, uint32_t fileSize,
                     std::span<uint8_t> inputBuffer)
        : input_(frame, handle, fileSize), inputBuffer_(inputBuffer) {}

    // Reads the first block of the file and the header. READY, or the failure to report
    // (READ_FAILED when a read prompt was answered: see readAnswer()).
    DecodeOutcome open(uint32_t blockLength);
    uint32_t decodedLength() const { return decoder_.decodedLength(); }
    std::string_view sourceExtension() const { return decoder_.sourceExtension(); }

    // The text of one block, `length` bytes, at `into`.
    DecodeOutcome decode(uint32_t block, uint32_t length0, uint8_t* into, uint32_t length);
    ReadAnswer readAnswer() const { return input_.answer; }

private:
    struct FileInput final : CompressedInput {
        FileInput(Frame& f, const uint16_t& h, uint32_t size)
            : frame(f), handle(h), fileSize(size) {}
        BlockRead readBlock(std::span<uint8_t> into) override;
        Frame& frame;
        const uint16_t& handle;
        uint32_t fileSize;
        uint32_t position = 0;
        ReadAnswer answer = ReadAnswer::Read;
    };
    DecodeOutcome restart();
    DecodeOutcome decodeInto(uint8_t* into, uint32_t length);

    FileInput input_;
    std::span<uint8_t> inputBuffer_;
    Decoder decoder_;
    uint32_t blockLength_ = 1;
    uint32_t nextBlock_ = 0; // the block the decoder delivers next
};

RETKA_MODULE_NAMESPACE_END
