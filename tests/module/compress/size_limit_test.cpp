// The header holds its lengths in 24 bits. A text of 16 MiB or more, or a code stream that
// grows past 16 MiB, cannot be described: the compressor refuses it rather than writing a
// wrong length (a fault of the format as it was, mended here).
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using namespace compress_testing;

struct CountingSink : CodeBlockSink {
    size_t blocks = 0;
    size_t bytes = 0;
    bool writeCodeBlock(std::span<const uint8_t> block) override {
        ++blocks;
        bytes += block.size();
        return true;
    }
};

TEST(CompressSizeLimit, SourceOf16MiBIsRefusedBeforeAnythingIsWritten) {
    for (uint32_t size : {LENGTH_LIMIT + 1, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(::testing::Message() << "source of " << size << " bytes");
        CountingSink sink;
        Encoder encoder;
        EXPECT_EQ(encoder.begin(settingsWithBlock(LARGEST_BUFFER), size, sink),
                  EncodeOutcome::SOURCE_TOO_LARGE);
        EXPECT_EQ(sink.blocks, 0u);
    }
    Bytes sixteenMiB(LENGTH_LIMIT + 1, 'a');
    EncodedFile file = encodeInMemory(sixteenMiB, settingsWithBlock(LARGEST_BUFFER));
    EXPECT_EQ(file.outcome, EncodeOutcome::SOURCE_TOO_LARGE);
    EXPECT_TRUE(file.bytes.empty());
}

TEST(CompressSizeLimit, TheLargestSourceIsTaken) {
    struct FirstBlock : CodeBlockSink {
        Bytes block;
        bool writeCodeBlock(std::span<const uint8_t> written) override {
            if (block.empty()) block.assign(written.begin(), written.end());
            return true;
        }
    } sink;
    Encoder encoder;
    ASSERT_EQ(encoder.begin(settingsWithBlock(LARGEST_BUFFER), LENGTH_LIMIT, sink),
              EncodeOutcome::DONE);
    ASSERT_EQ(encoder.finish(), EncodeOutcome::DONE);
    ASSERT_GE(sink.block.size(), size_t{HEADER_SIZE});
    EXPECT_EQ(readLength24(&sink.block[HEADER_DECODED_LENGTH]), LENGTH_LIMIT);
}

// Bytes without a code of their own grow by a byte in 64 at least: just under 16 MiB of
// them codes to more than the target length field can hold.
TEST(CompressSizeLimit, TargetPast16MiBIsRefusedAndWritingStops) {
    Bytes text(LENGTH_LIMIT);
    std::mt19937 random(1);
    for (auto& ch : text) ch = static_cast<uint8_t>(0x80 + random() % 0x7F); // literal bytes
    CountingSink sink;
    Encoder encoder;
    ASSERT_EQ(encoder.begin(settingsWithBlock(LARGEST_BUFFER), LENGTH_LIMIT, sink),
              EncodeOutcome::DONE);
    EncodeOutcome outcome = EncodeOutcome::DONE;
    for (size_t at = 0; at < text.size() && outcome == EncodeOutcome::DONE;) {
        auto room = encoder.sourceBlock();
        size_t length = std::min(room.size(), text.size() - at);
        std::copy_n(text.begin() + static_cast<long>(at), length, room.begin());
        outcome = encoder.codeSourceBlock(length);
        at += length;
    }
    if (outcome == EncodeOutcome::DONE) outcome = encoder.finish();
    EXPECT_EQ(outcome, EncodeOutcome::TARGET_TOO_LARGE);
    EXPECT_LE(sink.bytes, LENGTH_LIMIT) << "no block that would pass the limit is written";
    EXPECT_LE(encoder.targetLength(), LENGTH_LIMIT);
}

} // namespace
} // namespace retka::module
