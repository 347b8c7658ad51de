// Where qv finds its settings: the first QV.EXE settings image of the search path (see
// settings/settings_search_path.h). Missing or damaged, qv says so and goes on with the
// delivered values.
#pragma once

#include "settings/settings_block.h"

#include <filesystem>
#include <string>

namespace retka::host {

struct SettingsFile {
    settings::SettingsBlock block{};
    std::filesystem::path path;
    std::string message; // empty when the image was read
};

std::filesystem::path settingsImagePath(const char* argv0);
SettingsFile loadSettingsFile(const char* argv0);

} // namespace retka::host
