// A read-only window on a host file's bytes, mapped instead of read: a pass that only looks at
// the bytes (a check over a whole file before it is searched) then costs no copy. A file cut
// short by another program while it is mapped would end the process with SIGBUS at the first
// byte past its new end; a guard maps zeros over such pages instead and marks the window cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace retka::platform {

class FileView {
public:
    FileView() = default;
    ~FileView() { close(); }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    // The bytes [offset, offset + length) of the open file, or fewer when the file ends
    // sooner; empty when the host cannot map it (then it is to be read). The window lasts
    // until the next map or close, and belongs to the thread that mapped it. The file's size
    // is taken at its first window: windows of one file follow each other until close.
    std::span<const uint8_t> map(int fd, uint64_t offset, size_t length);
    void close(); // before the file itself is closed
    int fd() const { return fd_; }
    // Whether some of the window's pages were gone (the file cut short) when looked at: their
    // bytes read as zeros.
    bool cut() const;

private:
    void unmap();

    void* base_ = nullptr;
    size_t mapped_ = 0;
    int fd_ = -1;
    uint64_t size_ = 0;
};

} // namespace retka::platform
