// The handle table of the one process: 20 places, 0-4 taken from the start by the standard
// devices, the lowest free place given to each open, as DOS does.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace retka::platform {

enum class HandleKind : uint8_t { Closed, Console, Aux, Printer, File };

struct OpenFile {
    int fd = -1;
    uint8_t drive = 0;
    uint8_t access = 0;  // OPEN_READ, OPEN_WRITE or OPEN_READ_WRITE
    std::string dosPath; // "C:\DIR\FILE.EXT": what file faults are keyed by
    uint32_t position = 0;
    bool written = false;
    std::optional<timespec> fileTime; // set by 5701h; put back at close
    // What the open's look at a file opened for reading found it holds: the seek to the end
    // that comes straight after the open (before any read) answers with it, as asking the host
    // again a moment later tells nothing that could not change a moment after that.
    std::optional<uint32_t> sizeAtOpen;
};

struct HandleEntry {
    HandleKind kind = HandleKind::Closed;
    OpenFile file; // for HandleKind::File
};

class HandleTable {
public:
    static constexpr uint16_t SIZE = 20;

    HandleTable();
    ~HandleTable(); // closes the host files still open
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    bool hasFreeHandle() const;
    // The handle given, or none when all places are taken.
    std::optional<uint16_t> add(HandleEntry entry);
    // Null for a handle that is out of range or not open.
    HandleEntry* find(uint16_t handle);
    void remove(uint16_t handle);

private:
    std::array<HandleEntry, SIZE> entries_;
};

} // namespace retka::platform
