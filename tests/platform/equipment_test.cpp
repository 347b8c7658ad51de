#include "platform/equipment.h"

#include <gtest/gtest.h>

namespace retka::platform {
namespace {

TEST(Equipment, WordCarriesPrintersDrivesAndInitialVideo) {
    struct Case {
        uint8_t printers, drives, video;
        uint16_t word;
    };
    // Bits 14-15 printers; bits 6-7 drives - 1 with bit 0 set when there is any; bits 4-5 video.
    // clang-format off
    const Case cases[] = {
        {1, 2, 2, 0x4061},
        {0, 0, 3, 0x0030},
        {3, 1, 2, 0xC021},
        {2, 4, 3, 0x80F1},
        {0, 3, 0, 0x0081},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "printers " << int{c.printers} << " drives "
                                        << int{c.drives} << " video " << int{c.video});
        Equipment equipment{c.printers, c.drives, c.video};
        uint16_t word = equipment.word();
        EXPECT_EQ(word, c.word) << std::hex << word;
        // Read back the way the module surveys it.
        EXPECT_EQ(word >> 14, c.printers);
        EXPECT_EQ((word & 1) ? ((word >> 6) & 3) + 1 : 0, c.drives);
    }
}

TEST(Equipment, DefaultIsOnePrinterTwoDrivesColour) {
    EXPECT_EQ(Equipment{}.word(), 0x4061);
}

} // namespace
} // namespace retka::platform
