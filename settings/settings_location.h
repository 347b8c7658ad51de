// Which QV.EXE the user's settings live in. A QV.EXE in the current directory is the one to
// edit; otherwise the user's own copy under $XDG_CONFIG_HOME/retka (default ~/.config/retka),
// made from the installed one when the user has none yet. QV.USR lives beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace retka::settings {

struct LocationInputs {
    std::filesystem::path currentDirectory;
    std::filesystem::path programDirectory;                   // where the running program lies
    std::string xdgConfigHome;                                // $XDG_CONFIG_HOME, may be empty
    std::string home;                                         // $HOME, may be empty
    std::function<bool(const std::filesystem::path&)> exists; // default: the file system
};

struct SettingsLocation {
    std::filesystem::path directory; // holds the QV.EXE to use and its QV.USR
    std::filesystem::path copyFrom;  // the installed QV.EXE to copy there first; empty if none
};

// The user's own settings directory; empty when neither variable gives one.
std::filesystem::path userSettingsDirectory(const std::string& xdgConfigHome,
                                            const std::string& home);

// The installed QV.EXE: beside the program, or in ../share/retka from it; empty when neither.
std::filesystem::path installedSettingsImage(const LocationInputs& inputs);

// When no QV.EXE is found anywhere the current directory is named, so that the program says
// there is none there.
SettingsLocation chooseSettingsLocation(const LocationInputs& inputs);

// The inputs of the running process (current directory, /proc/self/exe, the environment).
LocationInputs processLocationInputs(const char* argv0);

// Copies location.copyFrom into location.directory (creating it); false with a reason on failure.
bool copyInstalledSettings(const SettingsLocation& location, std::string& reason);

} // namespace retka::settings
