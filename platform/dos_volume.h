// Volume labels. A mapped directory carries one in its hidden file ".volume": the first line,
// at most 11 characters, upper case.
#pragma once

#include <optional>
#include <string>

namespace retka::platform {

inline constexpr const char* VOLUME_FILE_NAME = ".volume";

// The label padded with blanks to 11 characters; none without the file or with an empty line.
std::optional<std::string> readVolumeLabel(const std::string& realRoot);

// The label as find first names it: a dot after the eighth character, trailing blanks gone.
std::string volumeEntryName(const std::string& label);

} // namespace retka::platform
