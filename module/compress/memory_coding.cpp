/*
 * Runs the coder and the decoder to completion over byte vectors. Encoding calls begin, then fills
 * and codes one source block after another, then finish, while a sink appends the code blocks to
 * the result. Decoding hands the decoder the first block and lets it draw the later ones through
 * MemoryInput.
 */
#include "module/compress/memory_coding.h"

#include <algorithm>

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

class MemorySink : public CodeBlockSink {
public:
    explicit MemorySink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool writeCodeBlock(std::span<const uint8_t> block) override {
        bytes_.insert(bytes_.end(), block.begin(), block.end());
        return true;
    }

private:
    // Borrowed from the caller, so the vector must outlive the sink.
    std::vector<uint8_t>& bytes_;
};

} // namespace

BlockRead MemoryInput::readBlock(std::span<uint8_t> into) {
    // Zero once the file is used up. The subtraction cannot wrap while position_ starts within the
    // file, which decodeInMemory ensures.
    size_t length = std::min(into.size(), file_.size() - position_);
    std::copy_n(file_.begin() + static_cast<ptrdiff_t>(position_), length, into.begin());
    position_ += length;
    return {length};
}

EncodedFile encodeInMemory(std::span<const uint8_t> text, const EncoderSettings& settings) {
    EncodedFile file;
    MemorySink sink(file.bytes);
    Encoder encoder;
    // Tested before the cast to 32 bits, which would turn a length of 2^32 + 10 into 10.
    if (text.size() > LENGTH_LIMIT) {
        file.outcome = EncodeOutcome::SOURCE_TOO_LARGE;
        return file;
    }
    file.outcome = encoder.begin(settings, static_cast<uint32_t>(text.size()), sink);
    // With blocks of 2000, a text of 4500 bytes goes in as 2000, 2000 and 500; an empty text goes
    // straight to finish.
    for (size_t at = 0; at < text.size() && file.outcome == EncodeOutcome::DONE;) {
        auto block = encoder.sourceBlock();
        size_t length = std::min(block.size(), text.size() - at);
        std::copy_n(text.begin() + static_cast<ptrdiff_t>(at), length, block.begin());
        file.outcome = encoder.codeSourceBlock(length);
        at += length;
    }
    if (file.outcome == EncodeOutcome::DONE) file.outcome = encoder.finish();
    if (file.outcome == EncodeOutcome::DONE) {
        auto field = encoder.targetLengthField();
        // The length is final only after the last code block, so the field is patched in
        // afterwards.
        std::copy(field.begin(), field.end(), file.bytes.begin() + HEADER_TARGET_LENGTH);
    }
    return file;
}

DecodedFile decodeInMemory(std::span<const uint8_t> file, size_t blockSize, uint32_t outputSize) {
    DecodedFile decoded;
    // At least one byte, even for a block size of 0.
    std::vector<uint8_t> input(std::max<size_t>(blockSize, 1));
    size_t first = std::min(input.size(), file.size());
    std::copy_n(file.begin(), first, input.begin());
    MemoryInput rest(file, first);
    Decoder decoder;
    decoded.outcome = decoder.openCompressed(input, first, outputSize, rest);
    if (decoded.outcome != DecodeOutcome::READY) return decoded;

    std::vector<uint8_t> buffer(std::max<uint32_t>(outputSize, 1));
    for (;;) {
        DecodeResult result = decoder.decodeNext(buffer);
        decoded.outcome = result.outcome;
        // The outcome that ends the loop is the one reported; text from earlier calls stays in the
        // result.
        if (result.outcome != DecodeOutcome::READY) break;
        decoded.text.insert(decoded.text.end(), buffer.begin(),
                            buffer.begin() + static_cast<ptrdiff_t>(result.length));
        decoded.bufferLengths.push_back(result.length);
    }
    return decoded;
}

RETKA_MODULE_NAMESPACE_END

#endif
