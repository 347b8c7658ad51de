/*
 * Builds, writes and reads the 1536-byte settings image, a 512-byte executable header with the
 * settings block behind it. Writing goes to a temporary file that takes the real name only once it
 * is complete. Reading checks the header first, then fills a local block and hands it over only
 * when all 1024 bytes arrived. readSettingsBlockOrDelivered depends on that: it starts from the
 * delivered block and counts on a failed read leaving it alone.
 */
#include "settings/qv_image.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

#include "settings/delivered_block.h"

namespace retka::settings {
namespace {

constexpr std::string_view IMAGE_LABEL = "Retka settings image";
constexpr size_t PAGE_SIZE = 512;
constexpr uint16_t NO_LIMIT_PARAGRAPHS = 0xFFFF;
constexpr size_t EMPTY_RELOCATION_TABLE = 0x1C;

bool writeFile(const std::filesystem::path& path, const QvExeHeader& header,
               const SettingsBlock& block) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    out.write(reinterpret_cast<const char*>(block.data()), block.size());
    // Closing here flushes the buffered bytes, so a full disk shows up in fail() instead of going
    // unnoticed in the destructor.
    out.close();
    return !out.fail();
}

} // namespace

QvExeHeader makeQvExeHeader() {
    QvExeHeader header{};
    header[EXE_SIGNATURE] = 'M';
    header[EXE_SIGNATURE + 1] = 'Z';
    // 1536 % 512 is 0, which the format reads as a full last page.
    writeWord(header, EXE_LAST_PAGE_BYTES, QV_IMAGE_SIZE % PAGE_SIZE);
    // Rounds up to whole pages: (1536 + 511) / 512 gives 3.
    writeWord(header, EXE_PAGES, (QV_IMAGE_SIZE + PAGE_SIZE - 1) / PAGE_SIZE);
    writeWord(header, EXE_RELOCATIONS, 0);
    writeWord(header, EXE_HEADER_PARAGRAPHS, QV_HEADER_PARAGRAPHS);
    writeWord(header, EXE_MAX_EXTRA_PARAGRAPHS, NO_LIMIT_PARAGRAPHS);
    writeWord(header, EXE_RELOCATION_TABLE, EMPTY_RELOCATION_TABLE);
    // The header starts zeroed, so the byte after the label is already its NUL.
    std::copy(IMAGE_LABEL.begin(), IMAGE_LABEL.end(), header.begin() + EXE_IMAGE_LABEL);
    return header;
}

QvWriteOutcome writeQvImage(const std::filesystem::path& path, const SettingsBlock& block) {
    std::filesystem::path temporary = path;
    // QV.EXE becomes QV.EXE.new in the same directory, which lets the rename replace the old file
    // in one step.
    temporary += ".new";
    std::error_code error;
    if (!writeFile(temporary, makeQvExeHeader(), block)) {
        std::filesystem::remove(temporary, error);
        return QvWriteOutcome::Failed;
    }
    auto existing = std::filesystem::status(path, error);
    // A first save has no old file to take permissions from. Failing to copy them does not stop
    // the save, because rename sets error anew.
    if (!error && std::filesystem::is_regular_file(existing))
        std::filesystem::permissions(temporary, existing.permissions(), error);
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return QvWriteOutcome::Failed;
    }
    return QvWriteOutcome::Ok;
}

QvImageOutcome readQvImage(const std::filesystem::path& path, SettingsBlock& block) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return QvImageOutcome::Missing;
    QvExeHeader header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != static_cast<std::streamsize>(header.size())) return QvImageOutcome::Damaged;
    if (header[EXE_SIGNATURE] != 'M' || header[EXE_SIGNATURE + 1] != 'Z')
        return QvImageOutcome::Damaged;
    // The block is read straight after 512 bytes, so a header of another size would mean it lies
    // elsewhere.
    if (readWord(header, EXE_HEADER_PARAGRAPHS) != QV_HEADER_PARAGRAPHS)
        return QvImageOutcome::Damaged;
    // Read into a local first, so a file that ends early cannot leave the caller with half a
    // block.
    SettingsBlock read{};
    in.read(reinterpret_cast<char*>(read.data()), read.size());
    if (in.gcount() != static_cast<std::streamsize>(read.size())) return QvImageOutcome::Damaged;
    block = read;
    return QvImageOutcome::Ok;
}

SettingsBlockRead readSettingsBlockOrDelivered(const std::filesystem::path& path) {
    SettingsBlockRead result{deliveredSettingsBlock(), QvImageOutcome::Ok};
    result.outcome = readQvImage(path, result.block);
    return result;
}

} // namespace retka::settings
