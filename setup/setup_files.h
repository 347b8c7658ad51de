// QV.EXE and QV.USR in the current directory: read at start through DOS, written on save as
// whole new files that replace the old ones only when both are safely on the disk.
#pragma once

#include "console/screen.h"
#include "setup/setup_state.h"

#include <vector>

namespace retka::setup {

constexpr uint16_t USER_FILE_HEADER = 28; // count, target, source and the 11-entry list
constexpr size_t USER_FILE_SIZE =
    USER_FILE_HEADER + settings::PROFILE_TABLE_SIZE * settings::PROFILE_SIZE;
static_assert(USER_FILE_SIZE == 1678);

// Reads QV.EXE whole and the block at 512 (a short file gives zeros for the rest); false when
// the file cannot be opened for reading and writing.
bool readSettingsImage(platform::Machine& machine, SetupState& state);

// Reads QV.USR, or sets the defaults when it cannot be opened. A profile read short prints
// "error reading, i=%d, j=%d " at the cursor and waits for a key.
void readUserSettings(console::Screen& screen, SetupState& state);

std::vector<uint8_t> encodeUserSettings(const UserSettings& user);
// QV.EXE as it was with the block at 512, at least header and block long.
std::vector<uint8_t> encodeSettingsImage(const SetupState& state);

// Fills the profile slots and replaces both files; on failure neither file has changed.
settings::ReplaceResult saveSettings(SetupState& state);

} // namespace retka::setup
