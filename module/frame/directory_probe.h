// Telling a directory from anything else, and making the missing directories of a path.
// Every call goes through the protected DOS call; a critical error shows the device prompt,
// whose Enter repeats the call and whose Esc gives up.
#pragma once

#include "module/frame/frame.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

enum class DirectoryProbe : uint8_t { Directory, NotDirectory, GaveUp };

// Changes into the path and straight back (INT 21h 47h, 3Bh, 3Bh): the one test of a
// directory that works on every DOS version. A trailing backslash is allowed.
DirectoryProbe probeDirectory(Frame& frame, const std::string& path);

enum class CreateOutcome : uint8_t { Created, Failed, GaveUp };

// INT 21h 39h for each missing component from the root down; Failed at the first that
// cannot be made (a file in the way, no room in the directory).
CreateOutcome createDirectories(Frame& frame, const std::string& path);

RETKA_MODULE_NAMESPACE_END
