// The rules a drive, a path and a file specification must satisfy: the drive table, the
// next drive for Change Drive, the acceptance of a typed path, and the checks of a directory
// path and of a file specification.
#pragma once

#include "module/frame/drive_survey.h"
#include "module/frame/path_dialog.h"

#include <array>
#include <string>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// File-spec mode: which pattern the scan appends to the path. A typed specification wins
// over the profile's extension; clearing it falls back to the extension.
// clang-format off
enum : uint8_t {
    FILESPEC_NONE              = 0x00, // "*.*"
    FILESPEC_PROFILE_EXTENSION = 0x01, // "*." and the profile's extension
    FILESPEC_TYPED             = 0x02, // the typed specification
};
// clang-format on
inline constexpr size_t MAX_FILE_SPECIFICATION = 12;
inline constexpr size_t MAX_NAME_LENGTH = 8;
inline constexpr size_t MAX_EXTENSION_LENGTH = 4; // with its dot

// One byte per drive, the letter with bit 7 set for a removable drive, and the directory
// remembered for a fixed drive ("X:\DIR"; empty when there is none).
struct DriveTable {
    std::array<uint8_t, MAX_DRIVES> drives{};
    std::array<std::string, MAX_DRIVES> directories;
    uint8_t count = 0;

    bool contains(char letter) const;
};

DriveTable buildDriveTable(const DriveSurvey& survey);

// The path of the drive after the path's own, wrapping to the first: its remembered
// directory with a trailing backslash, or its root.
std::string nextDrive(const DriveTable& table, std::string_view path);

// The index of the first offending character of a directory path (drive included), or the
// path's length when it is valid.
size_t validatePath(std::string_view path);

// 0 when the file specification is valid, -1 when not; the name takes up to 8 characters and the
// extension, with its dot, up to 4.
int splitFileSpec(std::string_view specification, std::string& name, std::string& extension);

// A typed source path: the directory with its trailing backslash and, when the last
// component is not a directory, that component as the typed specification. Finding out
// changes into the directory and back; GaveUp when the user gave up at the device prompt.
PathAcceptance acceptPath(std::string_view typed, uint8_t fileSpecMode, Frame& frame);
// A typed target directory: the whole text is the directory, so nothing is probed.
PathAcceptance acceptTargetPath(std::string_view typed);

RETKA_MODULE_NAMESPACE_END
