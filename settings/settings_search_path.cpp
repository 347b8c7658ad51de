/*
 * Lists the directories that may hold the settings image and picks the first one that does. The
 * list is put together from the environment and the program's path without looking at the disk;
 * only findSettingsImage does that. The position in the list is the priority, so reordering the
 * pushes changes which settings win.
 */
#include "settings/settings_search_path.h"

#include <cstdlib>

namespace retka::settings {

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
} // namespace

SettingsEnvironment processSettingsEnvironment() {
    // The values are matched by position, so this order must follow the fields of
    // SettingsEnvironment.
    return {variable("RETKA_HOME"), variable("XDG_CONFIG_HOME"), variable("HOME")};
}

std::vector<std::filesystem::path> settingsSearchPath(const std::filesystem::path& programPath,
                                                      const SettingsEnvironment& environment) {
    std::vector<std::filesystem::path> directories;
    // Taken as the settings directory itself, with no "retka" appended.
    if (!environment.retkaHome.empty()) directories.emplace_back(environment.retkaHome);
    // A relative XDG_CONFIG_HOME is invalid by its specification and is ignored.
    if (!environment.xdgConfigHome.empty() && environment.xdgConfigHome.front() == '/')
        directories.push_back(std::filesystem::path(environment.xdgConfigHome) / "retka");
    else if (!environment.home.empty())
        directories.push_back(std::filesystem::path(environment.home) / ".config" / "retka");
    // For /opt/retka/bin/prog this gives /opt/retka/bin, and below it /opt/retka/share/retka.
    const std::filesystem::path bin = programPath.parent_path();
    directories.push_back(bin);
    // Found from the program's own place, so an installation under any prefix finds its copy.
    directories.push_back((bin.parent_path() / "share" / "retka").lexically_normal());
    return directories;
}

std::vector<std::filesystem::path> settingsSearchPath(const std::filesystem::path& programPath) {
    return settingsSearchPath(programPath, processSettingsEnvironment());
}

std::optional<std::filesystem::path>
findSettingsImage(const std::vector<std::filesystem::path>& directories) {
    for (const auto& directory : directories) {
        // With an error code passed in, a directory that is missing or cannot be read counts as
        // having no image, and the search goes on.
        std::error_code error;
        const auto image = directory / SETTINGS_IMAGE_NAME;
        if (std::filesystem::is_regular_file(image, error)) return image;
    }
    return std::nullopt;
}

} // namespace retka::settings
