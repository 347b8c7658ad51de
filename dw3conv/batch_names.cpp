/*
 * Splits DOS names as plain text, without asking the disk. The directory and file parts share one
 * split point, so joined together they give the name back unchanged.
 */
#include "dw3conv/batch_names.h"

#include <cctype>

namespace retka::dw3conv {

namespace {
constexpr size_t BASE_NAME_LENGTH = 12;

size_t afterDirectory(std::string_view name) {
    const auto last = name.find_last_of("\\:");
    // "C:\WP\DW3.BAT" splits at 6 and "C:DW3.BAT" at 2.
    return last == std::string_view::npos ? 0 : last + 1;
}
} // namespace

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

std::string directoryPart(std::string_view name) {
    return std::string(name.substr(0, afterDirectory(name)));
}

std::string fileNamePart(std::string_view name) {
    return std::string(name.substr(afterDirectory(name)));
}

std::string baseNameOf(std::string_view name) {
    const std::string file = fileNamePart(name);
    // Without a dot find() gives npos, so the limit of 12 applies; substr() copes with shorter
    // names.
    return file.substr(0, std::min(file.find('.'), BASE_NAME_LENGTH));
}

std::string outputNameOf(std::string_view name) {
    return directoryPart(name) + std::string(OUTPUT_FILE_NAME);
}

std::optional<char> disketteDriveOf(std::string_view name) {
    // Only a colon in second place marks a drive, and a lower case letter is accepted.
    if (name.size() < 2 || name[1] != ':') return std::nullopt;
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (drive != 'A' && drive != 'B') return std::nullopt;
    return drive;
}

} // namespace retka::dw3conv
