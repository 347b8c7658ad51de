// The QV.EXE settings image: a 512-byte executable header followed by the 1024-byte settings
// block, so that the block sits at file offset 512 as the resident program expects.
//
// Header (little-endian words; everything not listed is 0):
//   00h  "MZ"
//   02h  bytes in the last 512-byte page (0: the last page is full)
//   04h  pages of 512 bytes in the file, the header included (3)
//   06h  relocation entries (0)
//   08h  header size in paragraphs (32, i.e. 512 bytes)
//   0Ch  most extra paragraphs wanted (FFFFh)
//   18h  offset of the (empty) relocation table (1Ch)
//   20h  "Retka settings image", NUL-terminated, to tell the file apart from a program
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "settings/settings_block.h"

namespace retka::settings {

constexpr size_t QV_IMAGE_SIZE = QV_EXE_HEADER_SIZE + SETTINGS_BLOCK_SIZE;

// Header fields checked when reading.
constexpr size_t EXE_SIGNATURE = 0x00;
constexpr size_t EXE_LAST_PAGE_BYTES = 0x02;
constexpr size_t EXE_PAGES = 0x04;
constexpr size_t EXE_RELOCATIONS = 0x06;
constexpr size_t EXE_HEADER_PARAGRAPHS = 0x08;
constexpr size_t EXE_MAX_EXTRA_PARAGRAPHS = 0x0C;
constexpr size_t EXE_RELOCATION_TABLE = 0x18;
constexpr size_t EXE_IMAGE_LABEL = 0x20;
constexpr uint16_t QV_HEADER_PARAGRAPHS = QV_EXE_HEADER_SIZE / 16;

using QvExeHeader = std::array<uint8_t, QV_EXE_HEADER_SIZE>;

enum class QvImageOutcome {
    Ok,
    Missing, // the file is not there or cannot be opened
    Damaged, // too short, no "MZ", or a header that is not 512 bytes
};

enum class QvWriteOutcome {
    Ok,
    Failed, // the file at the path is as it was
};

QvExeHeader makeQvExeHeader();

// Writes header and block to a new file beside the path, then renames it over the path, so a
// failed write leaves any old file untouched. An existing file keeps its permissions.
QvWriteOutcome writeQvImage(const std::filesystem::path& path, const SettingsBlock& block);

// Reads the block from offset 512. On any outcome but Ok the block is left as it was.
QvImageOutcome readQvImage(const std::filesystem::path& path, SettingsBlock& block);

struct SettingsBlockRead {
    SettingsBlock block;
    QvImageOutcome outcome;
};

// The block from the file, or the delivered block when the file cannot give one.
SettingsBlockRead readSettingsBlockOrDelivered(const std::filesystem::path& path);

} // namespace retka::settings
