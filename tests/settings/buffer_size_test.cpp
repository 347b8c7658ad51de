/*
 * Checks both conversions between thousands and paragraphs: k * 1000 / 48 rounded down one way,
 * paragraphs * 48 / 1000 rounded to nearest the other, and k again after both.
 */
#include "settings/buffer_size.h"

#include <gtest/gtest.h>

namespace retka::settings {
namespace {

struct BufferCase {
    uint16_t from;
    uint16_t to;
};

TEST(BufferSize, ParagraphsFromThousands) {
    // 7000 / 48 is 145.8 and gives 145.
    for (auto [k, paragraphs] : {BufferCase{6, 125}, BufferCase{60, 1250}, BufferCase{180, 3750},
                                 BufferCase{7, 145}, BufferCase{0, 0}, BufferCase{1, 20}}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bufferParagraphsFromK(k), paragraphs);
    }
}

TEST(BufferSize, ThousandsFromParagraphs) {
    // 10 paragraphs come to 0.48 and give 0, 11 come to 0.528 and give 1.
    for (auto [paragraphs, k] : {BufferCase{125, 6}, BufferCase{1250, 60}, BufferCase{145, 7},
                                 BufferCase{3750, 180}, BufferCase{10, 0}, BufferCase{11, 1}}) {
        SCOPED_TRACE(paragraphs);
        EXPECT_EQ(bufferKFromParagraphs(paragraphs), k);
    }
}

TEST(BufferSize, LargeValuesNeedThirtyTwoBits) {
    // k x 1000 passes 16 bits long before the result does.
    EXPECT_EQ(bufferParagraphsFromK(3000), 62500);
    EXPECT_EQ(bufferKFromParagraphs(62500), 3000);
    // 65535 * 48 / 1000 is 3145.68, rounded up.
    EXPECT_EQ(bufferKFromParagraphs(0xFFFF), 3146);
}

TEST(BufferSize, ShownValueEntersAgainUnchanged) {
    for (uint16_t k = 1; k <= 3145; ++k) { // 3146 no longer fits the field
        // Rounding down loses less than one paragraph, or 0.048 of a thousand, so rounding to
        // nearest restores k.
        uint16_t stored = bufferParagraphsFromK(k);
        ASSERT_EQ(bufferKFromParagraphs(stored), k) << "k " << k << " stored " << stored;
    }
}

} // namespace
} // namespace retka::settings
