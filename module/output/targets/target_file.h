// A target file on disk: opening it (with the conflict prompt when its name is taken),
// writing blocks with recovery from a failing or full disk, and closing or abandoning it.
// Every DOS call goes through the protected call; a drive that is not ready or a write-
// protected disk is asked about at the device prompt first, and Esc there stops.
#pragma once

#include "module/frame/frame.h"
#include "module/output/targets/name_conflict.h"

#include <span>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t END_OF_FILE_MARK = 0x1A;

struct TargetFile {
    std::string directory; // the target drive\path, "X:\DIR\"
    std::string name;      // "NAME.EXT"; a new name at a conflict replaces it
    uint16_t handle = HANDLE_NONE;
    bool created = false;       // by this operation: deleted when abandoned
    uint32_t blockStart = 0;    // where the block being written began
    uint32_t bytesWritten = 0;  // appended files count their old bytes too
    uint32_t completeBytes = 0; // up to the end of the last complete record
    std::string source = {};    // the file the target is made from: never over-written

    std::string path() const { return directory + name; }
    bool isOpen() const { return handle != HANDLE_NONE; }
};

// Opens the file for reading and writing, or creates it. Done: open, positioned for the first
// block. Skip: this file is to be passed over; stop: the function ends. Nothing is left open
// unless done.
Outcome openTarget(Frame& frame, TargetFile& file, TargetUse use);

struct BlockWritten {
    Outcome outcome;
    bool newDisk = false; // with skip: a new disk is in, the current file starts again on it
};

// Writes the block at the current position; the byte count goes up when all of it went.
BlockWritten writeBlock(Frame& frame, TargetFile& file, std::span<const uint8_t> bytes,
                        TargetUse use);

// After a skip or stop while writing: closed, and deleted when this operation created it (its
// byte count is then 0); a file that cannot be deleted is named in a warning. A file added to
// is cut back to the end of its last complete record, with a notice.
void abandonTarget(Frame& frame, TargetFile& file);

// Beep, "Warning the target file" with its name, the advice to delete it, for a moment.
void warnPartiallyWritten(Frame& frame, const TargetFile& file);

// The target is complete: closed, its byte count kept. A close that reports a failed write
// asks as a write error does; stop abandons the file.
void closeTarget(Frame& frame, TargetFile& file, TargetUse use);

RETKA_MODULE_NAMESPACE_END
