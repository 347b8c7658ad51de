/*
 * Lays out and reads the parts of the segment that are shared with the module. placeSettingsBlock
 * has to run first, because fillCallBlock takes the source slot and the colours from the copied
 * block.
 */
#include "host/resident_memory.h"

#include <algorithm>

namespace retka::host {

namespace {
uint8_t blockByte(const module::ResidentSegment& segment, size_t offset) {
    return segment.byte(static_cast<uint16_t>(SETTINGS_BLOCK_AT + offset));
}
} // namespace

void placeSettingsBlock(module::ResidentSegment& segment, const settings::SettingsBlock& block) {
    std::copy(block.begin(), block.end(), segment.bytes.begin() + SETTINGS_BLOCK_AT);
    // These follow the copy because the init block lies inside the settings block and would be
    // overwritten by it.
    segment.setWord(INIT_BLOCK_AT + settings::INIT_SAVE_SERVICE, SAVE_REGION_SERVICE);
    segment.setWord(INIT_BLOCK_AT + settings::INIT_RESTORE_SERVICE, RESTORE_REGION_SERVICE);
}

void fillCallBlock(module::ResidentSegment& segment, const CallScreen& screen) {
    const uint16_t at = CALL_BLOCK_AT;
    uint16_t sourceSlot = segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_SOURCE_SLOT);
    if (sourceSlot < settings::BLOCK_PROFILE_SLOTS ||
        sourceSlot >= settings::BLOCK_PROFILE_SLOTS_END) {
        sourceSlot = settings::BLOCK_PROFILE_SLOTS; // a damaged slot offset: the first slot
    }
    segment.setWord(at + 0, CALL_BLOCK_CAPACITY);
    // The slot offset counts from the settings block, while the module gets an offset in the
    // segment.
    segment.setWord(at + 2, static_cast<uint16_t>(SETTINGS_BLOCK_AT + sourceSlot));
    segment.setByte(at + 4, screen.videoMode);
    segment.setByte(at + 5, screen.videoPage);
    const size_t colours = settings::initBlockOffset + settings::INIT_INTERIOR_COLOUR;
    for (uint16_t i = 0; i < 3; ++i) segment.setByte(at + 6 + i, blockByte(segment, colours + i));
}

std::string transferText(const module::ResidentSegment& segment) {
    // The word that held the capacity before the call is now read as the text's length. It is
    // capped, so 0x2000 gives 0x1000 bytes.
    uint16_t count = std::min<uint16_t>(segment.word(CALL_BLOCK_AT), CALL_BLOCK_CAPACITY);
    return std::string(reinterpret_cast<const char*>(&segment.bytes[CALL_BLOCK_AT + 2]), count);
}

} // namespace retka::host
