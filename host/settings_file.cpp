#include "host/settings_file.h"
#include "settings/qv_image.h"

#include <cstdlib>
#include <unistd.h>

namespace retka::host {

namespace {
std::filesystem::path programDirectory(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0).parent_path();
}
} // namespace

std::filesystem::path settingsImagePath(const char* argv0) {
    const char* home = std::getenv("RETKA_HOME");
    if (home != nullptr && *home != 0) return std::filesystem::path(home) / "QV.EXE";
    return programDirectory(argv0) / "QV.EXE";
}

SettingsFile loadSettingsFile(const char* argv0) {
    SettingsFile file;
    file.path = settingsImagePath(argv0);
    settings::SettingsBlockRead read = settings::readSettingsBlockOrDelivered(file.path);
    file.block = read.block;
    switch (read.outcome) {
    case settings::QvImageOutcome::Ok: break;
    case settings::QvImageOutcome::Missing:
        file.message =
            "qv: no settings in " + file.path.string() + "; using the delivered settings";
        break;
    case settings::QvImageOutcome::Damaged:
        file.message = "qv: the settings in " + file.path.string() +
                       " are damaged; using the delivered settings";
        break;
    }
    return file;
}

} // namespace retka::host
