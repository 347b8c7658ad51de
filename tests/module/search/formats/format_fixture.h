// What the format tests share: delivered profiles as the module reads them, fixture files, and
// a file read block by block the way the file scan reads it.
#pragma once

#include "module/search/formats/file_format.h"
#include "settings/catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace retka::module::formats_test {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The profile fields the module reads at every call, from a settings profile.
CurrentProfile currentProfileOf(const settings::Profile& profile);
// A delivered catalogue entry by its name (without the padding).
CurrentProfile deliveredProfile(std::string_view name);

Bytes readFixture(std::string_view name);

// A file read and prepared block by block: blocks of blockLength bytes, block 0 holding the
// remainder at the start, each converted from the state the one before left.
struct ScannedFile {
    FileFormat format;
    std::string text; // the bytes from the text start to the text end
    std::vector<ConverterState> blockStates;
};
ScannedFile scanFile(const Bytes& file, std::string_view name, const CurrentProfile& profile,
                     size_t blockLength, CharacterType alternate = CharacterType::Ascii8);

// The text without its ignorable 00h bytes, as the viewer shows it with control mode 0.
std::string withoutIgnorable(std::string_view text);
// Control bytes and bytes above 7Eh as \xHH, for failure messages.
std::string printable(std::string_view text);

} // namespace retka::module::formats_test
