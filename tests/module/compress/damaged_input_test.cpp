// Damaged compressed files: cut anywhere or with bytes changed at random, they never crash or
// hang the decoder. A cut file fails with an outcome unless only bytes that no text needs
// were lost; a changed one either fails or delivers exactly its decoded length.
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using namespace compress_testing;

bool isFailure(DecodeOutcome outcome) {
    return outcome == DecodeOutcome::VERSION_REFUSED || outcome == DecodeOutcome::INPUT_ENDED ||
           outcome == DecodeOutcome::INVALID_CODE;
}

TEST(CompressDamage, EveryTruncationFailsOrLosesNothing) {
    Bytes text = randomText(TextKind::Mixed, 3000, 21);
    EncodedFile file = encodeInMemory(text, settingsWithBlock(SMALLEST_BUFFER));
    ASSERT_EQ(file.outcome, EncodeOutcome::DONE);
    for (size_t length = 0; length < file.bytes.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut to " << length << " of " << file.bytes.size());
        Bytes cut(file.bytes.begin(), file.bytes.begin() + static_cast<long>(length));
        for (size_t inputBlock : {size_t{HEADER_SIZE}, size_t{SMALLEST_BUFFER}}) {
            DecodedFile decoded = decodeInMemory(cut, inputBlock, SMALLEST_BUFFER);
            if (decoded.outcome == DecodeOutcome::FINISHED) {
                // only the padding of a final numeric end can go unread
                ASSERT_GE(length + 1, file.bytes.size());
                ASSERT_EQ(decoded.text, text);
            } else {
                ASSERT_EQ(decoded.outcome, DecodeOutcome::INPUT_ENDED);
            }
        }
    }
}

TEST(CompressDamage, RandomCorruptionNeverDeliversTooMuch) {
    Bytes text = randomText(TextKind::Mixed, 6000, 33);
    EncodedFile file = encodeInMemory(text, settingsWithBlock(SMALLEST_BUFFER));
    std::mt19937 random(99);
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes damaged = file.bytes;
        int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % damaged.size();
            if (at == HEADER_VERSION) continue; // a refused version is the next test's
            damaged[at] = static_cast<uint8_t>(random());
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        DecodedFile decoded = decodeInMemory(damaged, SMALLEST_BUFFER, SMALLEST_BUFFER);
        uint32_t length = readLength24(&damaged[HEADER_DECODED_LENGTH]);
        if (decoded.outcome == DecodeOutcome::FINISHED) {
            ASSERT_EQ(decoded.text.size(), length);
        } else {
            ASSERT_TRUE(isFailure(decoded.outcome)) << int(decoded.outcome);
            ASSERT_LE(decoded.text.size(), length);
        }
    }
}

// Random bytes as a code stream, with a length that promises more than they can give.
TEST(CompressDamage, GarbageWithAGreatLengthEndsAtTheInputsEnd) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 200; ++trial) {
        Bytes codes(1 + random() % 3000);
        for (auto& code : codes) code = static_cast<uint8_t>(random());
        Bytes file = handMadeFile(codes, {LENGTH_LIMIT});
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ", codes " << hex(codes, 24));
        DecodedFile decoded = decodeInMemory(file, 13 + random() % 500, 1 + random() % 4000);
        ASSERT_TRUE(isFailure(decoded.outcome)) << int(decoded.outcome);
    }
}

} // namespace
} // namespace retka::module
