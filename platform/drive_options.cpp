/*
 * Command-line words are first collected as drive options, and the collected list is then applied
 * to the DOS drive map.
 */
#include "platform/drive_options.h"

#include <cctype>
#include <filesystem>

namespace retka::platform {

// True means the word was consumed, even when it was malformed, so the caller must look at the
// error text as well.
bool takeDriveOption(const std::string& word, const std::string& program,
                     std::vector<DriveOption>& drives, std::string& error) {
    const bool isDrive = word.size() >= 2 && word[0] == '/' &&
                         std::toupper(static_cast<unsigned char>(word[1])) == 'D' &&
                         (word.size() == 2 || word[2] == ':');
    if (!isDrive) return false;
    // Six characters is the shortest valid form, with a one-character directory, as in "/D:E=.".
    if (word.size() < 6 || word[4] != '=' || !std::isalpha(static_cast<unsigned char>(word[3]))) {
        error = program + ": drive option must look like /D:X=directory: " + word;
        return true;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[3])));
    if (letter < 'C') {
        error = program + ": drives A: and B: are diskette drives and cannot be mapped";
        return true;
    }
    drives.push_back({letter, word.substr(5)});
    return true;
}

std::optional<std::string> mapStartDrives(Dos& dos, const std::string& program,
                                          const std::vector<DriveOption>& drives) {
    // Mapped ahead of the options, so an option for C: is applied after this default.
    dos.mapDrive('C', {std::filesystem::current_path().string(), false});
    for (const DriveOption& drive : drives) {
        std::error_code error;
        // With the error_code overload, a path that can't be examined gives false instead of
        // throwing.
        if (!std::filesystem::is_directory(drive.hostDirectory, error)) {
            return program + ": " + drive.hostDirectory + " is not a directory";
        }
        dos.mapDrive(drive.letter,
                     {std::filesystem::absolute(drive.hostDirectory).string(), false});
    }
    // Disks count from 0 for A:, so 2 is C:. An early return above skips this selection.
    dos.selectDisk(2);
    return std::nullopt;
}

} // namespace retka::platform
