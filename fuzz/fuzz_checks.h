// What the fuzz targets hold the compressed format to, shared with the tests that replay
// the inputs the fuzzers once found failing.
#pragma once

#include "module/compress/memory_coding.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace retka::fuzz {

using namespace retka::module;

// Input: two bytes that choose the input block and output buffer sizes, the 12 header bytes,
// then the code stream as the decoder reads it (scrambled here, so that the fuzzer works on
// codes rather than on their scrambled form). Whatever the bytes, the decoder must end, never
// deliver more than the header's length, and keep the buffer rule.
inline bool decoderKeepsItsPromises(const uint8_t* data, size_t size) {
    if (size < 2) return true;
    size_t inputBlock = HEADER_SIZE + (data[0] * 7u) % 300;
    uint32_t outputSize = 1 + (data[1] * 13u) % 400;
    std::vector<uint8_t> file(data + 2, data + size);
    if (file.size() > HEADER_SIZE) {
        scramble(std::span<uint8_t>(file).subspan(HEADER_SIZE), file[HEADER_START_INDEX]);
    }

    DecodedFile decoded = decodeInMemory(file, inputBlock, outputSize);
    if (decoded.outcome == DecodeOutcome::READY) return false;
    if (file.size() < HEADER_SIZE) return decoded.text.empty();
    uint32_t length = readLength24(&file[HEADER_DECODED_LENGTH]);
    if (decoded.text.size() > length) return false;
    if (decoded.outcome == DecodeOutcome::FINISHED && decoded.text.size() != length) return false;
    for (size_t i = 0; i < decoded.bufferLengths.size(); ++i) {
        size_t due = i == 0 && length % outputSize != 0 ? length % outputSize : outputSize;
        if (decoded.bufferLengths[i] != due) return false;
    }
    return true;
}

// Input: a byte that chooses the block size and the case setting, then any text. Coded and
// decoded again, it must come back byte for byte.
inline bool roundTripHolds(const uint8_t* data, size_t size) {
    if (size < 1) return true;
    EncoderSettings settings;
    settings.blockSize = HEADER_SIZE + 1 + (data[0] & 0x7F) * 5u;
    settings.caseOptimisation = data[0] & 0x80 ? CaseOptimisation::UPPER : CaseOptimisation::LOWER;
    settings.startIndex = static_cast<uint8_t>(size);
    std::vector<uint8_t> text(data + 1, data + size);

    EncodedFile file = encodeInMemory(text, settings);
    if (file.outcome != EncodeOutcome::DONE) return false;
    DecodedFile decoded = decodeInMemory(file.bytes, settings.blockSize, settings.blockSize);
    return decoded.outcome == DecodeOutcome::FINISHED && decoded.text == text;
}

} // namespace retka::fuzz
