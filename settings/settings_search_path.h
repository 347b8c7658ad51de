// Where the QV.EXE settings image is looked for, first to last: $RETKA_HOME, the user's own
// copy in $XDG_CONFIG_HOME/retka (~/.config/retka by default), beside the program, and the
// copy installed with the programs in share/retka beside their bin directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace retka::settings {

inline constexpr const char* SETTINGS_IMAGE_NAME = "QV.EXE";

// The variables the lookup reads; unset and empty are the same.
struct SettingsEnvironment {
    std::string retkaHome;
    std::string xdgConfigHome;
    std::string home;
};

SettingsEnvironment processSettingsEnvironment();

// The directories in the order they are tried, for the program at programPath.
std::vector<std::filesystem::path> settingsSearchPath(const std::filesystem::path& programPath,
                                                      const SettingsEnvironment& environment);
std::vector<std::filesystem::path> settingsSearchPath(const std::filesystem::path& programPath);

// The first directory of the list that holds a settings image file, if any.
std::optional<std::filesystem::path>
findSettingsImage(const std::vector<std::filesystem::path>& directories);

} // namespace retka::settings
