// How one file is read: with the source program's profile (its header rule, converter and line
// codes) or as plain text, and what that decides before the first block is read: the control
// mode, the sentinel byte, the EBCDIC translation and the ASCII-7 stripping.
#pragma once

#include "module/build_options.h"
#include "module/frame/module_state.h"
#include "module/search/formats/program_codes.h"

#include <cstdint>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
enum : uint8_t {
    SENTINEL_SOFT_RETURN  = 0x8D, // the soft line end of ASCII-7 files
    SENTINEL_VERTICAL_TAB = 0x0B,
};
// clang-format on

// The profile's disk formats.
enum : uint8_t { DISK_ASCII_8 = 0, DISK_ASCII_7 = 1, DISK_EBCDIC = 2 };

// The character type assumed for files read without the profile.
enum class CharacterType : uint8_t { Ascii8 = 0, Ascii7 = 1 };

struct FileType {
    bool usesProfile = false;
    uint8_t programCode = 0;
    uint8_t controlMode = CONTROL_SHOWN;
    uint8_t sentinel = SENTINEL_VERTICAL_TAB;
    bool ebcdic = false;    // every byte read goes through the EBCDIC table
    bool stripBit7 = false; // ASCII-7: bit 7 cleared in every byte but 8Dh
    ConverterKind converter = ConverterKind::None;
    uint8_t leadIn = 0;
    uint8_t initialState = 0;

    friend constexpr bool operator==(const FileType&, const FileType&) = default;
};

// Whether the source program's profile applies to a file, by its name: never to an export file
// (".QVD"); otherwise always when the profile names no extension, else when the name ends in a
// dot and that extension, "?" matching any character.
bool profileAppliesTo(std::string_view fileName, const CurrentProfile& profile);

// A file read without the profile, and one whose header signature did not match.
FileType plainTextFileType(CharacterType alternate);

// A file read with the source program's profile. A compressed file has been decoded already and
// is never translated from EBCDIC again.
FileType profileFileType(const CurrentProfile& profile, bool compressed);

RETKA_MODULE_NAMESPACE_END
