// The settings block: the 1024 bytes at offset 512 of QV.EXE, right behind its executable header.
// The resident program carries it in its own image; the setup program edits it and writes it back.
// Bytes that no field below names belong to the resident program and are carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/little_endian.h"

namespace retka::settings {

constexpr size_t SETTINGS_BLOCK_SIZE = 1024;
constexpr size_t QV_EXE_HEADER_SIZE = 512;

using SettingsBlock = std::array<uint8_t, SETTINGS_BLOCK_SIZE>;

// Field offsets from the start of the block (add QV_EXE_HEADER_SIZE for the file position).
constexpr size_t BLOCK_MACHINE_FLAGS = 0x29;
constexpr size_t BLOCK_SOURCE_SLOT = 0x2A; // 16 bits: block offset of the source program's slot
constexpr size_t BLOCK_TARGET_SLOT = 0x2C; // 16 bits: block offset of the target program's slot
constexpr size_t BLOCK_COMMAND_KEY = 0x2E; // 16 bits: BIOS key code of the hot key
constexpr size_t BLOCK_COMMAND_KEY_NAME = 0x30;
constexpr size_t COMMAND_KEY_NAME_SIZE = 15; // NUL-terminated, at most 14 characters
constexpr size_t BLOCK_PROFILE_SLOTS = 0xBC;
constexpr size_t PROFILE_SLOTS = 10;
constexpr size_t PROFILE_SIZE = 50;
constexpr size_t BLOCK_PROFILE_SLOTS_END = BLOCK_PROFILE_SLOTS + PROFILE_SLOTS * PROFILE_SIZE;
static_assert(BLOCK_PROFILE_SLOTS_END == 0x2B0);

// Machine flag bits (byte 29h); the other bits belong to the resident program.
constexpr uint8_t MACHINE_FLAG_HIGH_RESOLUTION = 0x10; // a selected profile has flag bit 5
constexpr uint8_t MACHINE_FLAG_HARDWARE_CURSOR = 0x20; // set when the CRTC did not follow the BIOS

// The search module's init block is the block from A4h on, field for field.
constexpr size_t initBlockOffset = 0xA4;
constexpr size_t INIT_SAVE_SERVICE = 0x00;    // 16 bits, filled in by the resident program
constexpr size_t INIT_RESTORE_SERVICE = 0x02; // 16 bits, filled in by the resident program
constexpr size_t INIT_INTERIOR_COLOUR = 0x04;
constexpr size_t INIT_BORDER_COLOUR = 0x05;
constexpr size_t INIT_HIGHLIGHT_COLOUR = 0x06;
constexpr size_t INIT_BUFFER_PARAGRAPHS = 0x07; // 16 bits: each of the three search buffers
constexpr size_t INIT_LINES_PER_PAGE = 0x09;
constexpr size_t INIT_CHARS_PER_LINE = 0x0A;
constexpr size_t INIT_CONTINUOUS_PAPER = 0x0B;
constexpr size_t INIT_EXTENSION_FILTERING = 0x0C;
constexpr size_t INIT_STARTUP_MODE = 0x0D;
constexpr size_t INIT_MAX_FILES = 0x0E; // 16 bits
constexpr size_t INIT_SOUND = 0x10;
constexpr size_t INIT_BLOCK_SIZE = 0x11;
static_assert(initBlockOffset + INIT_SOUND == 0xB4);

// Extension filtering modes (init block +0Ch).
constexpr uint8_t FILTER_TEXT_FILES = 0;
constexpr uint8_t FILTER_ALL_FILES = 1;
constexpr uint8_t FILTER_ONE_EXTENSION = 2;

constexpr uint16_t MAX_FILES_LOWEST = 100;
constexpr uint16_t MAX_FILES_HIGHEST = 500;

constexpr uint8_t blockByte(const SettingsBlock& block, size_t offset) {
    return block[offset];
}
constexpr void setBlockByte(SettingsBlock& block, size_t offset, uint8_t value) {
    block[offset] = value;
}
constexpr uint16_t blockWord(const SettingsBlock& block, size_t offset) {
    return readWord(block, offset);
}
constexpr void setBlockWord(SettingsBlock& block, size_t offset, uint16_t value) {
    writeWord(block, offset, value);
}

// Init block fields, addressed by their init block offset.
constexpr uint8_t initByte(const SettingsBlock& block, size_t field) {
    return block[initBlockOffset + field];
}
constexpr void setInitByte(SettingsBlock& block, size_t field, uint8_t value) {
    block[initBlockOffset + field] = value;
}
constexpr uint16_t initWord(const SettingsBlock& block, size_t field) {
    return readWord(block, initBlockOffset + field);
}
constexpr void setInitWord(SettingsBlock& block, size_t field, uint16_t value) {
    writeWord(block, initBlockOffset + field, value);
}

// Block offset of profile slot 0-9.
constexpr size_t profileSlotOffset(size_t slot) {
    return BLOCK_PROFILE_SLOTS + slot * PROFILE_SIZE;
}

// The command key name as stored: the text up to the NUL.
std::string commandKeyName(const SettingsBlock& block);
// Stores the name cut to 14 characters, NUL-padded over the whole field.
void setCommandKeyName(SettingsBlock& block, std::string_view name);

} // namespace retka::settings
