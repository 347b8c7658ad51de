/*
 * Codes a source text block by block into a compressed file. begin sets up the buffers and the
 * header, then the caller fills sourceBlock and passes the filled length to codeSourceBlock, again
 * for each block, and finish flushes the writer. The writer's state decides the outcome, and once
 * it has failed, further blocks are not coded.
 */
#include "module/compress/encoder.h"
#include "module/compress/coding_loop.h"

#include <algorithm>
#include <cstring>

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// The header is built at the start of the code buffer, which must also have room for a code byte.
constexpr uint32_t SMALLEST_BLOCK = HEADER_SIZE + 1;

} // namespace

EncodeOutcome Encoder::begin(const EncoderSettings& settings, uint32_t sourceSize,
                             CodeBlockSink& sink) {
    if (sourceSize > LENGTH_LIMIT) return EncodeOutcome::SOURCE_TOO_LARGE;
    settings_ = settings;
    settings_.blockSize = std::max(settings.blockSize, SMALLEST_BLOCK);
    source_.assign(settings_.blockSize + 1 + END_MARK_ROOM, END_MARK);
    codes_.assign(settings_.blockSize, 0);

    uint8_t* header = codes_.data();
    header[HEADER_VERSION] = FORMAT_VERSION;
    // The target length is not known yet; targetLengthField gives it in the same three-byte form.
    writeLength24(&header[HEADER_TARGET_LENGTH], 0);
    writeLength24(&header[HEADER_DECODED_LENGTH], sourceSize);
    uint8_t caseFlag =
        settings_.caseOptimisation == CaseOptimisation::UPPER ? CASE_INVERTED : CASE_STORED;
    header[HEADER_CASE_FLAG] = settings_.ebcdicSource ? caseFlag & ~CASE_ASCII_BIT : caseFlag;
    std::memcpy(&header[HEADER_EXTENSION], settings_.extension.data(), 3);
    header[HEADER_START_INDEX] = settings_.startIndex;
    writer_.start(codes_, settings_.startIndex, sink);
    return EncodeOutcome::DONE;
}

std::span<uint8_t> Encoder::sourceBlock() {
    return std::span<uint8_t>(source_).first(settings_.blockSize);
}

EncodeOutcome Encoder::codeSourceBlock(size_t length) {
    if (outcome() != EncodeOutcome::DONE) return outcome();
    length = std::min<size_t>(length, settings_.blockSize);
    // Marks everything behind the text, so a short block leaves nothing of the block before it for
    // the coding to run into.
    std::fill(source_.begin() + static_cast<ptrdiff_t>(length), source_.end(), END_MARK);
    if (settings_.caseOptimisation == CaseOptimisation::UPPER) {
        invertLetters(std::span<uint8_t>(source_).first(length));
    }
    codeBlock(source_.data(), length, writer_);
    return outcome();
}

EncodeOutcome Encoder::finish() {
    writer_.flush();
    return outcome();
}

EncodeOutcome Encoder::outcome() const {
    if (writer_.tooLarge()) return EncodeOutcome::TARGET_TOO_LARGE;
    if (writer_.stopped()) return EncodeOutcome::WRITE_STOPPED;
    return EncodeOutcome::DONE;
}

std::array<uint8_t, 3> Encoder::targetLengthField() const {
    std::array<uint8_t, 3> field{};
    writeLength24(field.data(), targetLength());
    return field;
}

RETKA_MODULE_NAMESPACE_END

#endif
