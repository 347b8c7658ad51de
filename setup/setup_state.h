// What the setup program holds for the whole run: the settings block read from QV.EXE, the
// profile table and the selection from QV.USR, and the files they came from.
#pragma once

#include "console/screen.h"
#include "settings/catalogue.h"
#include "settings/file_replace.h"
#include "settings/profile.h"
#include "settings/profile_slots.h"
#include "settings/settings_block.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace retka::setup {

using settings::Profile;
using settings::SettingsBlock;

constexpr int MAX_SELECTED = 10;

struct UserSettings {
    int16_t count = settings::PROFILE_TABLE_SIZE; // written back as it was read
    int16_t target = settings::NO_PROGRAM;
    int16_t source = settings::NO_PROGRAM;
    std::array<int16_t, settings::SELECTION_ENTRIES> selection{};
    std::array<Profile, settings::PROFILE_TABLE_SIZE> profiles{};
};

UserSettings defaultUserSettings();

struct SetupState {
    SettingsBlock block{};
    std::vector<uint8_t> exeImage; // the whole QV.EXE as read: its bytes outside the block stay
    UserSettings user = defaultUserSettings();
    std::filesystem::path exePath; // host paths of the two files
    std::filesystem::path userPath;
    bool monochrome = false;
    settings::ReplaceFault saveFault; // tests fail a step of the save
};

// The selected programs in order, up to the terminator.
std::vector<int> selectedPrograms(const UserSettings& user);
int selectedCount(const UserSettings& user);
// The name of a program index, or 14 blanks for none.
std::string programName(const UserSettings& user, int16_t index);

} // namespace retka::setup
