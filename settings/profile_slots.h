// The derived part of the settings block, rebuilt on every save: the ten profile slots, the
// source and target slot offsets and the high-resolution machine flag. Also the hardware cursor
// test that sets the other machine flag at every start of the setup program.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "settings/profile.h"
#include "settings/settings_block.h"

namespace retka::settings {

constexpr size_t SELECTION_ENTRIES = 11; // up to ten indexes and the terminator
constexpr int16_t NO_PROGRAM = -1;       // FFFFh: ends the selection; no source or target

// Copies the selected profiles into the slots in selection order and fills the rest with the
// delivered "available" profile. The selection ends at NO_PROGRAM, at the tenth entry, or at the
// first index outside the table. A source or target not in the selection keeps its old offset.
void fillProfileSlots(SettingsBlock& block, std::span<const Profile> profileTable,
                      std::span<const int16_t> selection, int16_t sourceIndex, int16_t targetIndex);

// What the cursor test needs of the BIOS and the CRT controller; the setup program wires it to
// the machine.
struct CursorHardware {
    std::function<void(uint8_t page, uint8_t row, uint8_t column)> setCursor; // INT 10h 02h
    std::function<uint8_t()> videoMode;                                       // INT 10h 0Fh AL
    std::function<uint8_t()> activePage;                                      // INT 10h 0Fh BH
    std::function<void(uint16_t port, uint8_t value)> outPort;
    std::function<uint8_t(uint16_t port)> inPort;
};

// Places the cursor through the BIOS and reads it back from the CRT controller: clears the
// hardware-cursor flag when the controller followed, sets it when not. The caller hides the
// cursor first.
void testHardwareCursor(SettingsBlock& block, const CursorHardware& hardware);

} // namespace retka::settings
