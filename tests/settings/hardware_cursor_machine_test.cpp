// The hardware cursor test run against the machine's BIOS and CRT controller.
#include "platform/video.h"
#include "settings/delivered_block.h"
#include "settings/profile_slots.h"

#include <gtest/gtest.h>

namespace retka::settings {
namespace {

CursorHardware hardwareOf(platform::Video& video) {
    return {[&video](uint8_t page, uint8_t row, uint8_t column) { video.setCursor(page, row, column); },
            [&video] { return video.mode(); }, [&video] { return video.activePage(); },
            [&video](uint16_t port, uint8_t value) { video.outPort(port, value); },
            [&video](uint16_t port) { return video.inPort(port); }};
}

TEST(HardwareCursorOnTheMachine, ControllerFollowsTheBiosOnTheFirstPage) {
    struct Case {
        uint8_t mode, page;
        bool flagSet;
    };
    // On page 1 the controller counts from the start of the adapter's memory, so the row read
    // back is not 10: the flag says the hardware cursor cannot be trusted.
    const Case cases[] = {{3, 0, false}, {7, 0, false}, {3, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " page " << int(c.page));
        platform::Video video;
        video.setMode(c.mode);
        video.setActivePage(c.page);
        SettingsBlock block = deliveredSettingsBlock();
        block[BLOCK_MACHINE_FLAGS] = c.flagSet ? 0 : 0xFF;
        testHardwareCursor(block, hardwareOf(video));
        EXPECT_EQ((block[BLOCK_MACHINE_FLAGS] & MACHINE_FLAG_HARDWARE_CURSOR) != 0, c.flagSet);
        EXPECT_EQ(block[BLOCK_MACHINE_FLAGS] & ~MACHINE_FLAG_HARDWARE_CURSOR,
                  c.flagSet ? 0 : 0xFF & ~MACHINE_FLAG_HARDWARE_CURSOR) << "other bits carried";
    }
}

} // namespace
} // namespace retka::settings
