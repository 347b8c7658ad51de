/*
 * Finds the settings image and loads its block, with a message for the user if the delivered
 * settings had to be used instead. The search starts from the running program's own path.
 */
#include "host/settings_file.h"
#include "settings/qv_image.h"
#include "settings/settings_search_path.h"

namespace retka::host {

namespace {
std::filesystem::path programPath(const char* argv0) {
    std::error_code error;
    // The link names the running program even when argv0 is a bare name found through PATH. The
    // fallback resolves argv0 against the current directory.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0);
}
} // namespace

std::filesystem::path settingsImagePath(const char* argv0) {
    const auto directories = settings::settingsSearchPath(programPath(argv0));
    // None there: the first place is the one named in the message.
    return settings::findSettingsImage(directories)
        .value_or(directories.front() / settings::SETTINGS_IMAGE_NAME);
}

SettingsFile loadSettingsFile(const char* argv0) {
    SettingsFile file;
    file.path = settingsImagePath(argv0);
    settings::SettingsBlockRead read = settings::readSettingsBlockOrDelivered(file.path);
    // Taken whatever the outcome, since the read supplies the delivered block when the image is
    // missing or damaged.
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
