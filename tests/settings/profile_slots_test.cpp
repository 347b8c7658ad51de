/*
 * Checks how the chosen programs are turned into the profile part of the settings block, and how
 * the hardware cursor flag is set. The fixture holds a table of recognisable profiles and a block
 * of marker bytes; a test passes a selection through fill and then inspects slots, slot offsets,
 * flags and the bytes that had to stay. The cursor test works without a fixture and runs against a
 * simulated display whose controller can be told not to follow the BIOS.
 */
#include "settings/profile_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "settings/catalogue.h"

namespace retka::settings {
namespace {

constexpr uint8_t UNTOUCHED = 0xA5;
// 1234h is 4660, far beyond the slot offsets 188 to 638, so an offset that was kept cannot be
// mistaken for a computed one.
constexpr uint16_t OLD_OFFSET = 0x1234;

// A profile table whose entries can be told apart from each other and from the delivered
// "available" profile; only the profiles named get the high-resolution flag.
class ProfileSlots : public ::testing::Test {
protected:
    ProfileSlots() {
        for (size_t i = 0; i < PROFILE_TABLE_SIZE; ++i) {
            Profile& profile = table[i];
            std::fill(profile.bytes.begin(), profile.bytes.end(), static_cast<uint8_t>(i + 1));
            // The fill pattern would otherwise set flag bits by accident: entry 31 is filled with
            // 20h, which is bit 5, the high-resolution flag.
            profile.setFlags(PROFILE_FLAG_SAVED);
        }
        block.fill(UNTOUCHED);
        setBlockWord(block, BLOCK_SOURCE_SLOT, OLD_OFFSET);
        setBlockWord(block, BLOCK_TARGET_SLOT, OLD_OFFSET);
    }

    Profile slot(size_t k) const {
        Profile profile;
        std::copy_n(block.begin() + profileSlotOffset(k), PROFILE_SIZE, profile.bytes.begin());
        return profile;
    }

    // Takes the list by value and pads it with NO_PROGRAM, so tests can pass just the programs
    // they choose.
    void fill(std::vector<int16_t> selection, int16_t source, int16_t target) {
        selection.resize(SELECTION_ENTRIES, NO_PROGRAM);
        fillProfileSlots(block, table, selection, source, target);
    }

    std::array<Profile, PROFILE_TABLE_SIZE> table{};
    SettingsBlock block{};
};

TEST_F(ProfileSlots, TenSelectedFillEverySlotWithoutFiller) {
    // The indices are out of order on purpose: slots must follow the selection, not the table.
    std::vector<int16_t> selection = {3, 1, 4, 15, 9, 26, 5, 32, 0, 7};
    fill(selection, 4, 32);
    for (size_t k = 0; k < PROFILE_SLOTS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(slot(k), table[selection[k]]);
        EXPECT_NE(slot(k), deliveredCatalogue()[AVAILABLE_ENTRY]);
    }
    // Program 4 is at position 2 of the selection, which gives 288; program 32 is at position 7,
    // which gives 538.
    EXPECT_EQ(blockWord(block, BLOCK_SOURCE_SLOT), 188 + 2 * 50);
    EXPECT_EQ(blockWord(block, BLOCK_TARGET_SLOT), 188 + 7 * 50);
}

TEST_F(ProfileSlots, RemainingSlotsGetTheDeliveredAvailableProfile) {
    // Table entry 32 is the user's to edit; the filler is the catalogue's.
    fill({5}, 5, 5);
    EXPECT_EQ(slot(0), table[5]);
    for (size_t k = 1; k < PROFILE_SLOTS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(slot(k), deliveredCatalogue()[AVAILABLE_ENTRY]);
    }
}

TEST_F(ProfileSlots, SlotOffsetsFollowTheSelection) {
    struct Case {
        const char* what;
        std::vector<int16_t> selection;
        int16_t source;
        int16_t target;
        uint16_t sourceOffset;
        uint16_t targetOffset;
    };
    // The offset is 188 plus 50 for each position before the program: 30 is third in its list, so
    // 288, and the last of ten is at 638. A program that is not in the list leaves the old word as
    // it was.
    const Case cases[] = {
        {"default: both the first selected", {12, 2, 30}, 12, 12, 188, 188},
        {"same program elsewhere in the list", {12, 2, 30}, 30, 30, 288, 288},
        {"different programs", {12, 2, 30}, 2, 12, 238, 188},
        {"source not selected keeps its offset", {12, 2, 30}, 20, 2, OLD_OFFSET, 238},
        {"nothing chosen keeps both", {12, 2, 30}, NO_PROGRAM, NO_PROGRAM, OLD_OFFSET, OLD_OFFSET},
        {"last of ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 0, 638, 188},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The block outlives a case, so it is reset here; otherwise the cases that keep an offset
        // would find the one from the case before.
        block.fill(UNTOUCHED);
        setBlockWord(block, BLOCK_SOURCE_SLOT, OLD_OFFSET);
        setBlockWord(block, BLOCK_TARGET_SLOT, OLD_OFFSET);
        fill(c.selection, c.source, c.target);
        EXPECT_EQ(blockWord(block, BLOCK_SOURCE_SLOT), c.sourceOffset);
        EXPECT_EQ(blockWord(block, BLOCK_TARGET_SLOT), c.targetOffset);
    }
}

TEST_F(ProfileSlots, HighResolutionFlagComesFromSelectedProfilesOnly) {
    table[6].setFlags(PROFILE_FLAG_SAVED | PROFILE_FLAG_HIGH_RESOLUTION);
    table[10].setFlags(PROFILE_FLAG_SAVED | PROFILE_FLAG_HIGH_RESOLUTION);
    struct Case {
        const char* what;
        std::vector<int16_t> selection;
        uint8_t before;
        uint8_t after;
    };
    // Bit 5 of a profile becomes bit 4 of the machine flags. It is cleared as well as set, so FFh
    // becomes EFh when no selected profile has it, and the other bits stay.
    const Case cases[] = {
        {"one selected has bit 5", {1, 10}, 0x00, 0x10},
        {"first selected has bit 5", {6}, 0x2F, 0x3F},
        {"none selected has bit 5", {1, 2, 3}, 0xFF, 0xEF},
        {"an unselected profile does not count", {7}, 0x10, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBlockByte(block, BLOCK_MACHINE_FLAGS, c.before);
        fill(c.selection, c.selection[0], c.selection[0]);
        EXPECT_EQ(blockByte(block, BLOCK_MACHINE_FLAGS), c.after);
    }
}

TEST_F(ProfileSlots, SelectionEndsAtAnIndexOutsideTheTable) {
    // 40 is no table index and ends the list like NO_PROGRAM does. Program 3 behind it is never
    // reached, so it gets no slot and the offsets stay.
    fill({2, 40, 3}, 3, 3);
    EXPECT_EQ(slot(0), table[2]);
    EXPECT_EQ(slot(1), deliveredCatalogue()[AVAILABLE_ENTRY]);
    EXPECT_EQ(blockWord(block, BLOCK_TARGET_SLOT), OLD_OFFSET);
}

TEST_F(ProfileSlots, AnUnterminatedListFillsTenSlots) {
    std::vector<int16_t> selection(SELECTION_ENTRIES, 4);
    fillProfileSlots(block, table, selection, NO_PROGRAM, NO_PROGRAM);
    for (size_t k = 0; k < PROFILE_SLOTS; ++k) EXPECT_EQ(slot(k), table[4]) << k;
    // With no end mark in the list, the slot count has to stop the copying; this is the first byte
    // after the last slot.
    EXPECT_EQ(block[BLOCK_PROFILE_SLOTS_END], UNTOUCHED);
}

TEST_F(ProfileSlots, OtherBytesAreCarried) {
    fill({1, 2}, 1, 2);
    for (size_t i = 0; i < SETTINGS_BLOCK_SIZE; ++i) {
        // These are the bytes the function works out: the flags, the two offset words in front of
        // the command key, and the slots.
        bool derived = i == BLOCK_MACHINE_FLAGS ||
                       (i >= BLOCK_SOURCE_SLOT && i < BLOCK_COMMAND_KEY) ||
                       (i >= BLOCK_PROFILE_SLOTS && i < BLOCK_PROFILE_SLOTS_END);
        if (!derived) {
            EXPECT_EQ(block[i], UNTOUCHED) << "offset " << i;
        }
    }
}

// A display adapter whose CRT controller either follows the BIOS cursor or stays put.
struct FakeDisplay {
    uint8_t mode = 3;
    uint8_t page = 0;
    bool crtcFollows = true;
    uint16_t crtcCell = 0;
    uint8_t crtcIndex = 0;
    // -1 is no page number, so it shows that the cursor was never placed.
    int placedPage = -1;

    // Monochrome mode 7 has its controller index port at 3B4h and the colour modes at 3D4h; the
    // data port is one higher.
    uint16_t crtcPort() const { return mode == 7 ? 0x3B4 : 0x3D4; }

    // The callbacks hold a pointer to this display, so it must outlive the returned object.
    CursorHardware hardware() {
        return CursorHardware{
            [this](uint8_t p, uint8_t row, uint8_t column) {
                placedPage = p;
                if (crtcFollows) crtcCell = static_cast<uint16_t>(row * 80 + column);
            },
            [this] { return mode; },
            [this] { return page; },
            [this](uint16_t port, uint8_t value) {
                if (port == crtcPort()) crtcIndex = value;
            },
            [this](uint16_t port) -> uint8_t {
                if (port != crtcPort() + 1) return 0xFF; // nothing answers there
                // Registers 0Eh and 0Fh hold the high and low byte of the cursor cell. Row 10,
                // column 40 is cell 840, or 0348h, read back as 03h and 48h.
                if (crtcIndex == 0x0E) return static_cast<uint8_t>(crtcCell >> 8);
                if (crtcIndex == 0x0F) return static_cast<uint8_t>(crtcCell & 0xFF);
                return 0xFF;
            },
        };
    }
};

TEST(HardwareCursor, FlagSaysWhetherTheControllerFollowedTheBios) {
    struct Case {
        const char* what;
        uint8_t mode;
        bool follows;
        uint16_t stuckCell;
        uint8_t before;
        uint8_t after;
    };
    // Bit 5 set means the controller did not follow. The two near misses leave it at cell 839 or
    // 920 instead of 840, so both row and column have to count.
    const Case cases[] = {
        {"colour, follows", 3, true, 0, 0xFF, 0xDF},
        {"monochrome reads port 3B4h", 7, true, 0, 0x20, 0x00},
        {"does not follow", 3, false, 0, 0x00, 0x20},
        {"right row, wrong column", 3, false, 10 * 80 + 39, 0xDF, 0xFF},
        {"right column, wrong row", 7, false, 11 * 80 + 40, 0x01, 0x21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDisplay display;
        display.mode = c.mode;
        // A page other than 0 shows that the active page is passed on and not a constant.
        display.page = 2;
        display.crtcFollows = c.follows;
        display.crtcCell = c.stuckCell;
        SettingsBlock block{};
        block[BLOCK_MACHINE_FLAGS] = c.before;
        testHardwareCursor(block, display.hardware());
        EXPECT_EQ(block[BLOCK_MACHINE_FLAGS], c.after);
        EXPECT_EQ(display.placedPage, 2);
    }
}

} // namespace
} // namespace retka::settings
