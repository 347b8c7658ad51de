/*
 * Checks how a program profile stores its fields in raw bytes, above all the insert mode, which is
 * spread over a flags byte and a scan column. Tables of byte pairs are decoded to a mode, then
 * modes are encoded over existing bytes and decoded again. The remaining tests write fields
 * through the setters and look at the bytes by offset, which pins the layout.
 */
#include "settings/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace retka::settings {
namespace {

// Bytes are compared as text such as 05h, because a failed comparison of uint8_t values would
// print them as characters.
std::string hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

Profile withModeBytes(uint8_t flags, uint8_t column) {
    Profile profile;
    profile.setFlags(flags);
    profile.setScanColumn(column);
    return profile;
}

// The order of the checks matters. Column FFh means cursor shape whatever the flags say; otherwise
// bit 2 means reading the screen; otherwise bit 0 chooses insert or overtype. So 12h with column 0
// is overtype, and FAh with column FEh is too, as FEh is an ordinary column.
TEST(InsMode, DecodeFromFlagsAndColumn) {
    struct Case {
        uint8_t flags;
        uint8_t column;
        InsMode mode;
    };
    // clang-format off
    const Case cases[] = {
        {0x14, 0xFF, InsMode::UseCursorShape}, // as delivered
        {0x10, 0xFF, InsMode::UseCursorShape}, // the column decides even with bit 2 clear
        {0x13, 0xFF, InsMode::UseCursorShape},
        {0x54, 45,   InsMode::ReadScreenText},
        {0x17, 0,    InsMode::ReadScreenText}, // bit 2 wins over the fixed-mode bits
        {0x53, 0,    InsMode::AlwaysInsert},
        {0x01, 12,   InsMode::AlwaysInsert},
        {0x12, 0,    InsMode::AlwaysOvertype},
        {0x00, 0,    InsMode::AlwaysOvertype},
        {0xFA, 0xFE, InsMode::AlwaysOvertype},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + hex(c.flags) + " column " + hex(c.column));
        EXPECT_EQ(decodeInsMode(withModeBytes(c.flags, c.column)), c.mode);
    }
}

// Reading and cursor shape set bit 2 and copy positiveMeansInsert to bit 6: 53h with false becomes
// 17h. The fixed modes clear bit 2, set bit 1, put the mode in bit 0 and leave bit 6 alone: 54h
// becomes 53h for insert. The screen column counts from 1 and is stored from 0, so 46 becomes 45,
// except that cursor shape stores FFh.
TEST(InsMode, EncodeSetsOnlyTheBitsOfTheMode) {
    struct Case {
        const char* what;
        uint8_t flags;
        uint8_t column;
        InsMode mode;
        bool positiveMeansInsert;
        uint8_t screenColumn;
        uint8_t expectedFlags;
        uint8_t expectedColumn;
    };
    // clang-format off
    const Case cases[] = {
        {"fixed to reading keeps bits 0 and 1", 0x53, 0, InsMode::ReadScreenText, false, 46, 0x17, 45},
        {"fixed to cursor shape keeps bits 0 and 1", 0x13, 0, InsMode::UseCursorShape, true, 10, 0x57, 0xFF},
        {"overtype to cursor shape keeps bit 0 clear", 0x12, 3, InsMode::UseCursorShape, false, 1, 0x16, 0xFF},
        {"cursor shape back to reading stores the column", 0x14, 0xFF, InsMode::ReadScreenText, true, 33, 0x54, 32},
        {"reading to always insert keeps bit 6", 0x54, 45, InsMode::AlwaysInsert, false, 46, 0x53, 45},
        {"reading to always overtype clears bit 0", 0x15, 0, InsMode::AlwaysOvertype, true, 1, 0x12, 0},
        {"cursor shape to always overtype replaces FFh", 0x54, 0xFF, InsMode::AlwaysOvertype, false, 80, 0x52, 79},
        {"carried bits 3, 5 and 7 survive", 0xFF, 0, InsMode::ReadScreenText, false, 80, 0xBF, 79},
        {"carried bits survive a fixed mode", 0xAC, 0, InsMode::AlwaysInsert, true, 2, 0xAB, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile profile = withModeBytes(c.flags, c.column);
        encodeInsMode(profile, c.mode, c.positiveMeansInsert, c.screenColumn);
        EXPECT_EQ(hex(profile.flags()), hex(c.expectedFlags));
        EXPECT_EQ(hex(profile.scanColumn()), hex(c.expectedColumn));
        // Decoding what was just encoded must give the same mode, so the two functions cannot
        // drift apart.
        EXPECT_EQ(decodeInsMode(profile), c.mode);
    }
}

TEST(InsMode, EncodeTouchesNoOtherField) {
    Profile profile;
    // Neighbouring bytes get different values, so a write that lands one byte off is noticed.
    for (size_t i = 0; i < PROFILE_SIZE; ++i) profile.bytes[i] = static_cast<uint8_t>(0xA0 + i);
    Profile before = profile;
    encodeInsMode(profile, InsMode::UseCursorShape, true, 5);
    for (size_t i = 0; i < PROFILE_SIZE; ++i) {
        if (i == PROFILE_FLAGS || i == PROFILE_SCAN_COLUMN) continue;
        EXPECT_EQ(profile.bytes[i], before.bytes[i]) << "offset " << i;
    }
}

TEST(Profile, FieldsLandAtTheirOffsets) {
    Profile profile;
    profile.setName("Edit");
    profile.setScanText("Ins");
    profile.setHeaderLength(0x1234);
    // The third code is dropped and the count byte at offset 29 becomes 2, so the codes cannot run
    // into the paragraph-end count at offset 32.
    const uint8_t lineEnds[] = {13, 10, 99}; // one more than the field holds
    profile.setLineEndCodes(lineEnds);
    const uint8_t paragraphEnds[] = {20};
    profile.setParagraphEndCodes(paragraphEnds);
    profile.setExtension("wk?");
    profile.setInsertOnKeys({0x180F, 0x2549});
    profile.setInsertOffKeys({0x5200, 0});

    // The name is padded with blanks up to the zero at offset 14, while the scan text below comes
    // back without padding.
    EXPECT_EQ(profile.name(), "Edit          ");
    EXPECT_EQ(profile.bytes[14], 0);
    EXPECT_EQ(profile.scanText(), "Ins");
    EXPECT_EQ(profile.bytes[23], 0);
    // Words are stored low byte first, here and in the key pairs from offset 42.
    EXPECT_EQ(profile.bytes[27], 0x34);
    EXPECT_EQ(profile.bytes[28], 0x12);
    EXPECT_EQ(profile.bytes[29], 2);
    EXPECT_EQ(profile.bytes[30], 13);
    EXPECT_EQ(profile.bytes[31], 10);
    EXPECT_EQ(profile.bytes[32], 1);
    EXPECT_EQ(profile.bytes[33], 20);
    EXPECT_EQ(profile.extension(), "WK?");
    EXPECT_EQ(profile.bytes[42], 0x0F);
    EXPECT_EQ(profile.bytes[43], 0x18);
    EXPECT_EQ(profile.bytes[44], 0x49);
    EXPECT_EQ(profile.bytes[45], 0x25);
    EXPECT_EQ(profile.bytes[46], 0x00);
    EXPECT_EQ(profile.bytes[47], 0x52);
    EXPECT_EQ(profile.insertOnKeys(), (KeyPair{0x180F, 0x2549}));
}

TEST(Profile, CodeCountsBeyondTheFieldAreCut) {
    Profile profile;
    // A count byte read from a file can be larger than its field. The getter limits it, so 200
    // does not make it read into the fields that follow.
    profile.setByte(PROFILE_LINE_END_COUNT, 200);
    profile.setByte(PROFILE_PARAGRAPH_END_COUNT, 5);
    EXPECT_EQ(profile.lineEndCodes().size(), PROFILE_LINE_END_CODES_MAX);
    EXPECT_EQ(profile.paragraphEndCodes().size(), PROFILE_PARAGRAPH_END_CODES_MAX);
}

} // namespace
} // namespace retka::settings
