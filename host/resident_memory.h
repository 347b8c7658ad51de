// Where qv keeps things in its segment: the settings block as read from QV.EXE, the init
// block inside it, the call block, the program segment prefix with the command tail, and the
// offsets of its two screen services.
#pragma once

#include "module/frame/module_image.h"
#include "settings/settings_block.h"

namespace retka::host {

inline constexpr uint16_t SAVE_REGION_SERVICE = 0x0100;
inline constexpr uint16_t RESTORE_REGION_SERVICE = 0x0110;
inline constexpr uint16_t SETTINGS_BLOCK_AT = 0x0400;
inline constexpr uint16_t INIT_BLOCK_AT = SETTINGS_BLOCK_AT + settings::initBlockOffset;
inline constexpr uint16_t CALL_BLOCK_AT = 0x1000;
inline constexpr uint16_t CALL_BLOCK_CAPACITY = 0x1000;

struct CallScreen {
    uint8_t videoMode = 3;
    uint8_t videoPage = 0;
};

// Copies the block into the segment and fills in the service offsets of the init block.
void placeSettingsBlock(module::ResidentSegment& segment, const settings::SettingsBlock& block);
// Fills the call block before a call; the profile is the source program's slot.
void fillCallBlock(module::ResidentSegment& segment, const CallScreen& screen);
// The transfer text the module placed in the call block.
std::string transferText(const module::ResidentSegment& segment);

} // namespace retka::host
