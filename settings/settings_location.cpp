/*
 * Decides which directory's QV.EXE is used and, when the user has none, which installed image is
 * to be copied there first. processLocationInputs gathers the facts about the process, and
 * chooseSettingsLocation turns them into a decision without creating anything.
 * copyInstalledSettings then carries out the copy and is meant for a location whose copyFrom is
 * not empty.
 */
#include "settings/settings_location.h"

#include <cstdlib>
#include <system_error>

namespace retka::settings {
namespace {

constexpr const char* IMAGE_NAME = "QV.EXE";

bool fileExists(const LocationInputs& inputs, const std::filesystem::path& path) {
    // A supplied test replaces the disk lookup altogether, so the choice can be worked out for
    // made-up directories.
    if (inputs.exists) return inputs.exists(path);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

// An absolute XDG_CONFIG_HOME wins over HOME. With a relative or empty one and no HOME the result
// is an empty path, which callers must check before appending a file name.
std::filesystem::path userSettingsDirectory(const std::string& xdgConfigHome,
                                            const std::string& home) {
    // A relative XDG_CONFIG_HOME is invalid by the base directory rules and is ignored.
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / "retka";
    if (!home.empty()) return std::filesystem::path(home) / ".config" / "retka";
    return {};
}

std::filesystem::path installedSettingsImage(const LocationInputs& inputs) {
    const std::filesystem::path candidates[] = {
        inputs.programDirectory / IMAGE_NAME,
        inputs.programDirectory / ".." / "share" / "retka" / IMAGE_NAME,
    };
    // The image beside the program wins over the shared one. Normalising turns
    // /usr/bin/../share/retka/QV.EXE into /usr/share/retka/QV.EXE by text alone, without following
    // links.
    for (const auto& candidate : candidates)
        if (fileExists(inputs, candidate)) return candidate.lexically_normal();
    return {};
}

SettingsLocation chooseSettingsLocation(const LocationInputs& inputs) {
    // An empty copyFrom in the result means the image is used where it is.
    if (fileExists(inputs, inputs.currentDirectory / IMAGE_NAME))
        return {inputs.currentDirectory, {}};
    const std::filesystem::path user = userSettingsDirectory(inputs.xdgConfigHome, inputs.home);
    // Without a user directory there is nowhere to copy an installed image to, so none is looked
    // for.
    if (!user.empty()) {
        if (fileExists(inputs, user / IMAGE_NAME)) return {user, {}};
        const std::filesystem::path installed = installedSettingsImage(inputs);
        if (!installed.empty()) return {user, installed};
    }
    return {inputs.currentDirectory, {}};
}

LocationInputs processLocationInputs(const char* argv0) {
    LocationInputs inputs;
    std::error_code error;
    inputs.currentDirectory = std::filesystem::current_path(error);
    // Where /proc/self/exe cannot be read, argv0 is made absolute against the current directory
    // instead.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    inputs.programDirectory =
        !error ? self.parent_path() : std::filesystem::absolute(argv0, error).parent_path();
    inputs.xdgConfigHome = environment("XDG_CONFIG_HOME");
    inputs.home = environment("HOME");
    return inputs;
}

bool copyInstalledSettings(const SettingsLocation& location, std::string& reason) {
    std::error_code error;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(location.directory, error);
    if (!error) {
        // With skip_existing, a QV.EXE that has appeared there since the choice was made is kept
        // rather than overwritten.
        std::filesystem::copy_file(location.copyFrom, location.directory / IMAGE_NAME,
                                   std::filesystem::copy_options::skip_existing, error);
    }
    if (error) {
        reason = error.message();
        return false;
    }
    // The installed copy may be read-only; the user's own must be writable.
    std::filesystem::permissions(location.directory / IMAGE_NAME,
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
    return true;
}

} // namespace retka::settings
