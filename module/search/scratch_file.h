// The scratch file: the per-block table of a file of more than 250 blocks, in the root of the
// drive being searched. It is made only when the table is needed, and room for the whole table
// is written before the search starts, so that a full disk shows at once and not half-way
// through: the search is then limited to the blocks the room written can serve.
#pragma once

#include "module/frame/protected_dos.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint32_t PAGE_BLOCKS = 125;                     // blocks per table page
inline constexpr uint32_t MEMORY_BLOCKS = 2 * PAGE_BLOCKS;       // the two pages held in memory
inline constexpr uint32_t MEMORY_LAST_BLOCK = MEMORY_BLOCKS - 1; // 249
inline constexpr uint32_t KEPT_CHUNKS = 3; // fewer chunks than this serve no more than memory

// The columns of the per-block table: the 16-bit line-break entry of every block, and for the
// formats whose converter carries a state, the state byte and (control mode FEh) a 16-bit value.
enum class TableColumns : uint8_t { LineBreaks, WithState, WithStateWord };

// Bytes of one pre-written chunk: 125 blocks of the 16-bit table, and of the byte table when
// there is one. The second 16-bit table lies after them and grows the file as it is written.
constexpr uint32_t chunkBytes(TableColumns columns) {
    return columns == TableColumns::LineBreaks ? 2 * PAGE_BLOCKS : 3 * PAGE_BLOCKS;
}

// "C:\RETKA##.%%%", its first letter the drive being searched.
std::string scratchFilePath(char drive);
// "RETKA##.%%%": never listed nor searched, whoever left it there.
inline constexpr std::string_view SCRATCH_FILE_NAME = "RETKA##.%%%";

class ScratchFile {
public:
    ScratchFile(platform::Dos& dos, ProtectedDos& protectedDos)
        : dos_(dos), protected_(protectedDos) {}
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates the file and writes room for the table of blocks 0 to lastBlock. Answers the last
    // block the search can serve: lastBlock when all the room was written, 125 x chunks - 1 when
    // the disk filled after more than two chunks, and 249 (no file left) when fewer were written
    // or the file could not be created.
    uint32_t prepare(char drive, uint32_t lastBlock, TableColumns columns);

    bool exists() const { return exists_; }
    uint32_t capacity() const { return capacity_; } // N: blocks the room written holds
    TableColumns columns() const { return columns_; }

    // A page's part of one table column, at its offset in the file. False on any failure.
    bool write(uint32_t offset, std::span<const uint8_t> bytes);
    bool read(uint32_t offset, std::span<uint8_t> bytes);

    // The function pauses: the file is closed and kept; reopen() takes it up again (read/write).
    void closeKept();
    bool reopen();
    bool open() const { return handle_ != NO_HANDLE; }
    // Closed and deleted: at the end of the file, or when a paused function is not resumed.
    void remove();
    const std::string& path() const { return path_; }

private:
    static constexpr uint16_t NO_HANDLE = 0xFFFF;
    bool seekTo(uint32_t offset);
    void close();

    platform::Dos& dos_;
    ProtectedDos& protected_;
    std::string path_;
    uint16_t handle_ = NO_HANDLE;
    bool exists_ = false;
    uint32_t capacity_ = 0;
    TableColumns columns_ = TableColumns::LineBreaks;
};

RETKA_MODULE_NAMESPACE_END
