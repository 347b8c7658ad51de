// The drives a program's command line maps to host directories ("/D:X=directory"), and the
// map the machine starts with: C: the directory the program started in, then each of them.
#pragma once

#include "platform/dos.h"

#include <optional>
#include <string>
#include <vector>

namespace retka::platform {

struct DriveOption {
    char letter;
    std::string hostDirectory;
};

// Whether the word is a drive option ("/D" or "/D:..."); one that does not parse sets the
// message, named for the program, and adds nothing.
bool takeDriveOption(const std::string& word, const std::string& program,
                     std::vector<DriveOption>& drives, std::string& error);

// Maps C: and the options' drives; the message for a directory that is not one, if any.
std::optional<std::string> mapStartDrives(Dos& dos, const std::string& program,
                                          const std::vector<DriveOption>& drives);

} // namespace retka::platform
