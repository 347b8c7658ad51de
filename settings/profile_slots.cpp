/*
 * Copies the selected profiles into the settings block's slots, and probes whether the video
 * controller reports the cursor where it was put. Source and target are recorded as block offsets,
 * not table indexes. Both functions rewrite the machine flag byte, each changing only its own bit,
 * so either may run first.
 */
#include "settings/profile_slots.h"

#include <algorithm>

#include "settings/catalogue.h"

namespace retka::settings {
namespace {

void storeProfile(SettingsBlock& block, size_t offset, const Profile& profile) {
    std::copy(profile.bytes.begin(), profile.bytes.end(), block.begin() + offset);
}

} // namespace

void fillProfileSlots(SettingsBlock& block, std::span<const Profile> profileTable,
                      std::span<const int16_t> selection, int16_t sourceIndex,
                      int16_t targetIndex) {
    size_t slot = 0;
    bool highResolution = false;
    for (int16_t index : selection) {
        if (slot == PROFILE_SLOTS) break;
        // The first index outside the table ends the selection; later ones are not looked at.
        if (index < 0 || static_cast<size_t>(index) >= profileTable.size()) break;
        auto offset = static_cast<uint16_t>(profileSlotOffset(slot));
        // With selection {2, 0, -1} and target 0, entry 0 lands in slot 1, so the target word gets
        // slot 1's offset. A target that is not copied leaves the word as it was.
        if (index == targetIndex) setBlockWord(block, BLOCK_TARGET_SLOT, offset);
        if (index == sourceIndex) setBlockWord(block, BLOCK_SOURCE_SLOT, offset);
        const Profile& profile = profileTable[static_cast<size_t>(index)];
        storeProfile(block, offset, profile);
        if (profile.flags() & PROFILE_FLAG_HIGH_RESOLUTION) highResolution = true;
        ++slot;
    }

    uint8_t machineFlags = blockByte(block, BLOCK_MACHINE_FLAGS);
    machineFlags &= static_cast<uint8_t>(~MACHINE_FLAG_HIGH_RESOLUTION);
    if (highResolution) machineFlags |= MACHINE_FLAG_HIGH_RESOLUTION;
    setBlockByte(block, BLOCK_MACHINE_FLAGS, machineFlags);

    for (; slot < PROFILE_SLOTS; ++slot)
        storeProfile(block, profileSlotOffset(slot), deliveredCatalogue()[AVAILABLE_ENTRY]);
}

namespace {

constexpr uint8_t TEST_ROW = 10;
constexpr uint8_t TEST_COLUMN = 40;
constexpr uint8_t MONO_MODE = 7;
constexpr uint16_t CRTC_MONO = 0x3B4;
constexpr uint16_t CRTC_COLOUR = 0x3D4;
constexpr uint8_t CRTC_CURSOR_HIGH = 0x0E;
constexpr uint8_t CRTC_CURSOR_LOW = 0x0F;

} // namespace

void testHardwareCursor(SettingsBlock& block, const CursorHardware& hardware) {
    hardware.setCursor(hardware.activePage(), TEST_ROW, TEST_COLUMN);
    // This port takes a register number; the next port up then gives that register's value.
    uint16_t port = hardware.videoMode() == MONO_MODE ? CRTC_MONO : CRTC_COLOUR;
    hardware.outPort(port, CRTC_CURSOR_HIGH);
    uint8_t high = hardware.inPort(port + 1);
    hardware.outPort(port, CRTC_CURSOR_LOW);
    uint8_t low = hardware.inPort(port + 1);
    // Row 10, column 40 is cell 10 * 80 + 40 = 840, or 0348h: 03h in the high register, 48h in the
    // low.
    unsigned cell = (unsigned{high} << 8) | low;
    bool followed = cell / 80 == TEST_ROW && cell % 80 == TEST_COLUMN;

    uint8_t machineFlags = blockByte(block, BLOCK_MACHINE_FLAGS);
    machineFlags &= static_cast<uint8_t>(~MACHINE_FLAG_HARDWARE_CURSOR);
    if (!followed) machineFlags |= MACHINE_FLAG_HARDWARE_CURSOR;
    setBlockByte(block, BLOCK_MACHINE_FLAGS, machineFlags);
}

} // namespace retka::settings
