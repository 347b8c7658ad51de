/*
 * Keeps a table on disk whose room is written in advance, so that the space available is known
 * before the table is used. prepare() creates the file, fills it chunk by chunk and answers the
 * last block that can be served; read() and write() then seek and transfer, and fail unless the
 * file is open. An open handle and an existing file are tracked apart, which lets closeKept() and
 * reopen() bridge a pause. remove() ends both states and is also run by the destructor and before
 * each new file.
 */
#include "module/search/scratch_file.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

std::string scratchFilePath(char drive) {
    std::string path = "C:\\RETKA##.%%%";
    path[0] = drive;
    return path;
}

ScratchFile::~ScratchFile() {
    remove();
}

uint32_t ScratchFile::prepare(char drive, uint32_t lastBlock, TableColumns columns) {
    remove();
    path_ = scratchFilePath(drive);
    columns_ = columns;
    // No prompt here: a disk that cannot take the file only limits the search.
    uint16_t handle = NO_HANDLE;
    if (protected_.call([&] { return dos_.create(path_, 0, handle); }) != platform::DOS_OK) {
        return MEMORY_LAST_BLOCK;
    }
    handle_ = handle;
    exists_ = true;
    // Not left in the user's directory when qv is ended or its terminal goes away.
    dos_.keepScratch(path_);

    // Rounds up to whole chunks: a last block of 249 needs (249 + 125) / 125 = 2, and 250 needs 3.
    const uint32_t chunksNeeded = (lastBlock + PAGE_BLOCKS) / PAGE_BLOCKS;
    static constexpr std::array<uint8_t, 3 * PAGE_BLOCKS> ROOM{};
    const uint16_t length = static_cast<uint16_t>(chunkBytes(columns));
    uint32_t chunks = 0;
    while (chunks < chunksNeeded) {
        uint16_t done = 0;
        const platform::DosError result =
            protected_.call([&] { return dos_.write(handle_, ROOM.data(), length, done); });
        // DOS reports a full disk as a short count without an error, so the count is tested too.
        if (result != platform::DOS_OK || done != length) break;
        ++chunks;
    }
    capacity_ = chunks * PAGE_BLOCKS;
    if (chunks == chunksNeeded) return lastBlock;
    // With 5 chunks needed and 4 written, the capacity is 500 and the answer 499.
    if (chunks >= KEPT_CHUNKS) return capacity_ - 1;
    remove();
    return MEMORY_LAST_BLOCK;
}

bool ScratchFile::seekTo(uint32_t offset) {
    uint32_t position = 0;
    return protected_.call([&] {
        return dos_.seek(handle_, static_cast<int32_t>(offset), platform::SEEK_FROM_START,
                         position);
    }) == platform::DOS_OK;
}

bool ScratchFile::write(uint32_t offset, std::span<const uint8_t> bytes) {
    if (!open() || !seekTo(offset)) return false;
    uint16_t done = 0;
    const auto length = static_cast<uint16_t>(bytes.size());
    return protected_.call([&] { return dos_.write(handle_, bytes.data(), length, done); }) ==
               platform::DOS_OK &&
           done == length;
}

bool ScratchFile::read(uint32_t offset, std::span<uint8_t> bytes) {
    if (!open() || !seekTo(offset)) return false;
    uint16_t done = 0;
    const auto length = static_cast<uint16_t>(bytes.size());
    return protected_.call([&] { return dos_.read(handle_, bytes.data(), length, done); }) ==
               platform::DOS_OK &&
           done == length;
}

void ScratchFile::close() {
    if (!open()) return;
    protected_.call([&] { return dos_.close(handle_); });
    // Forgotten even if the close failed, so the handle is not used again.
    handle_ = NO_HANDLE;
}

void ScratchFile::closeKept() {
    close();
}

bool ScratchFile::reopen() {
    // With no file there is nothing to take up, which counts as success.
    if (!exists_) return true;
    if (open()) return true;
    uint16_t handle = NO_HANDLE;
    if (protected_.call([&] { return dos_.open(path_, platform::OPEN_READ_WRITE, handle); }) !=
        platform::DOS_OK) {
        return false;
    }
    handle_ = handle;
    return true;
}

void ScratchFile::remove() {
    close();
    if (exists_) {
        protected_.call([&] { return dos_.deleteFile(path_); });
        dos_.releaseScratch(path_);
    }
    exists_ = false;
    capacity_ = 0;
}

RETKA_MODULE_NAMESPACE_END
