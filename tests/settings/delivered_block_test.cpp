/*
 * Checks the settings block handed out before any setup has run. Both tests fetch a fresh block.
 * One checks single fields against their ranges and against each other, and the other copies
 * profile slots out and compares them with catalogue entries.
 */
#include "settings/delivered_block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/buffer_size.h"
#include "settings/catalogue.h"
#include "settings/key_names.h"

namespace retka::settings {
namespace {

// Rebuilds a Profile from the raw slot bytes, so that slots can be compared whole.
Profile slot(const SettingsBlock& block, size_t k) {
    Profile profile;
    std::copy_n(block.begin() + profileSlotOffset(k), PROFILE_SIZE, profile.bytes.begin());
    return profile;
}

TEST(DeliveredBlock, FieldsAreInRangeAndAgree) {
    SettingsBlock block = deliveredSettingsBlock();
    uint16_t key = blockWord(block, BLOCK_COMMAND_KEY);
    EXPECT_FALSE(keyName(key).empty());
    EXPECT_EQ(commandKeyName(block), keyName(key));
    // A zero in the field's last byte keeps the name terminated even when it fills the field.
    EXPECT_EQ(block[BLOCK_COMMAND_KEY_NAME + COMMAND_KEY_NAME_SIZE - 1], 0);

    EXPECT_EQ(bufferKFromParagraphs(initWord(block, INIT_BUFFER_PARAGRAPHS)), 180);
    EXPECT_GE(initByte(block, INIT_LINES_PER_PAGE), 1);
    EXPECT_GE(initByte(block, INIT_CHARS_PER_LINE), 1);
    EXPECT_LE(initByte(block, INIT_CONTINUOUS_PAPER), 1);
    EXPECT_LE(initByte(block, INIT_EXTENSION_FILTERING), FILTER_ONE_EXTENSION);
    EXPECT_GE(initWord(block, INIT_MAX_FILES), MAX_FILES_LOWEST);
    EXPECT_LE(initWord(block, INIT_MAX_FILES), MAX_FILES_HIGHEST);
    EXPECT_EQ(initByte(block, INIT_STARTUP_MODE), 0);
    EXPECT_NE(initByte(block, INIT_SOUND), 0);
    // Text must stand out from its window and the selection bar from both.
    uint8_t interior = initByte(block, INIT_INTERIOR_COLOUR);
    uint8_t highlight = initByte(block, INIT_HIGHLIGHT_COLOUR);
    // The low nibble is the text colour and bits 4 to 6 the background: 4Fh gives 15 on 4, while
    // 44h would be invisible.
    EXPECT_NE(interior & 0x0F, (interior >> 4) & 0x07);
    EXPECT_NE(highlight & 0x70, interior & 0x70);
}

TEST(DeliveredBlock, AsciiEditorIsTheOnlyProgram) {
    SettingsBlock block = deliveredSettingsBlock();
    EXPECT_EQ(slot(block, 0), deliveredCatalogue()[0]);
    for (size_t k = 1; k < PROFILE_SLOTS; ++k)
        EXPECT_EQ(slot(block, k), deliveredCatalogue()[AVAILABLE_ENTRY]) << k;
    // 188 is the block offset of slot 0, so source and target both start on the first program.
    EXPECT_EQ(blockWord(block, BLOCK_SOURCE_SLOT), 188);
    EXPECT_EQ(blockWord(block, BLOCK_TARGET_SLOT), 188);
    EXPECT_EQ(block[BLOCK_MACHINE_FLAGS] & MACHINE_FLAG_HIGH_RESOLUTION, 0);
}

} // namespace
} // namespace retka::settings
