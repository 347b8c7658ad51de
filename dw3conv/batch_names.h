// The names the converter derives from the batch file's name, all upper case DOS paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace retka::dw3conv {

inline constexpr size_t BATCH_NAME_LENGTH = 50;
inline constexpr std::string_view OUTPUT_FILE_NAME = "DWG.BAT";

std::string upperCased(std::string_view text);
// Everything up to and including the last "\" or ":"; empty when there is neither.
std::string directoryPart(std::string_view name);
// What follows the last "\" or ":".
std::string fileNamePart(std::string_view name);
// The file name up to its first ".", at most 12 characters.
std::string baseNameOf(std::string_view name);
// DWG.BAT in the batch file's directory.
std::string outputNameOf(std::string_view name);
// The diskette drive a name begins with ("A:" or "B:"), if any.
std::optional<char> disketteDriveOf(std::string_view name);

} // namespace retka::dw3conv
