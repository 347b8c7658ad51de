// Values and records shared by the DOS services and their callers.
#pragma once

#include <compare>
#include <cstdint>

namespace retka::platform {

// DOS error codes, as INT 21h returns them in AX with carry set.
enum DosError : uint16_t {
    DOS_OK = 0x00,
    DOS_INVALID_FUNCTION = 0x01,
    DOS_FILE_NOT_FOUND = 0x02,
    DOS_PATH_NOT_FOUND = 0x03,
    DOS_TOO_MANY_OPEN_FILES = 0x04,
    DOS_ACCESS_DENIED = 0x05,
    DOS_INVALID_HANDLE = 0x06,
    DOS_INVALID_ACCESS = 0x0C,
    DOS_INVALID_DRIVE = 0x0F,
    DOS_CURRENT_DIRECTORY = 0x10, // attempt to remove the current directory
    DOS_NOT_SAME_DEVICE = 0x11,
    DOS_NO_MORE_FILES = 0x12,
    DOS_WRITE_PROTECT = 0x13,
    DOS_NOT_READY = 0x15,
    DOS_WRITE_FAULT = 0x1D,
    DOS_READ_FAULT = 0x1E,
    DOS_GENERAL_FAILURE = 0x1F,
    DOS_FILE_EXISTS = 0x50,
    DOS_FAIL_ON_INT24 = 0x53,
};

// File attribute bits (INT 21h 43h, find first/next).
enum : uint8_t {
    ATTR_READ_ONLY = 0x01,
    ATTR_HIDDEN = 0x02,
    ATTR_SYSTEM = 0x04,
    ATTR_VOLUME = 0x08,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE = 0x20,
};

// INT 21h 3Dh access modes (low three bits of AL).
enum : uint8_t { OPEN_READ = 0, OPEN_WRITE = 1, OPEN_READ_WRITE = 2 };

// INT 21h 42h origins.
enum : uint8_t { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

// Standard handles that are open from the start and never closed by the programs.
enum : uint16_t {
    HANDLE_STDIN = 0,
    HANDLE_STDOUT = 1,
    HANDLE_STDERR = 2,
    HANDLE_STDAUX = 3,
    HANDLE_STDPRN = 4
};

// The critical error as DOS hands it to the INT 24h handler.
struct CriticalError {
    uint8_t ah = 0;        // bit 0: write operation; bits 1-2: disk area; bit 7 clear: disk error
    uint8_t drive = 0;     // AL: 0 = A
    uint8_t errorCode = 0; // low byte of DI: 0 write protect, 2 not ready, 0Ah write fault, 0Bh
                           // read fault, 0Ch general
};

// INT 24h answers (AL on return).
enum : uint8_t { CRIT_IGNORE = 0, CRIT_RETRY = 1, CRIT_ABORT = 2, CRIT_FAIL = 3 };

// Critical error codes (low byte of DI).
enum : uint8_t {
    CRIT_WRITE_PROTECT = 0x00,
    CRIT_UNKNOWN_UNIT = 0x01,
    CRIT_NOT_READY = 0x02,
    CRIT_WRITE_FAULT = 0x0A,
    CRIT_READ_FAULT = 0x0B,
    CRIT_GENERAL_FAILURE = 0x0C,
};

// The disk transfer area as find first/next fill it (INT 21h 4Eh/4Fh): 21 reserved bytes that
// hold the search state, then the 22-byte directory entry record. The area is the caller's
// memory, given by set DTA; these are the offsets in it.
enum : uint8_t {
    DTA_ATTRIBUTE = 0x15,
    DTA_TIME = 0x16, // bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2
    DTA_DATE = 0x18, // bits 9-15 year - 1980, 5-8 month, 0-4 day
    DTA_SIZE = 0x1A,
    DTA_NAME = 0x1E, // "NAME.EXT", NUL terminated, 13 bytes
    DTA_LENGTH = 0x2B,
};

// A far address (ES:DI and the like).
struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;
};

// INT 21h 36h results.
struct FreeSpace {
    uint16_t sectorsPerCluster = 0; // AX; FFFFh for an invalid drive
    uint16_t availableClusters = 0; // BX
    uint16_t bytesPerSector = 0;    // CX
    uint16_t totalClusters = 0;     // DX
};

// Which host directory a DOS path reaches: two paths that reach one directory (through links)
// have the same identity. No DOS service: DOS had no links.
struct DirectoryIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    friend auto operator<=>(const DirectoryIdentity&, const DirectoryIdentity&) = default;
};

} // namespace retka::platform
