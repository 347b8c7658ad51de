// The subdirectory files list: what a walk through subdirectories reported, kept as packed
// records of variable length in the work area. Each record starts with 00h and its length:
//   directory  00h, L, the L characters of the full path ("C:\DOCS\")
//   file       00h, L, 0Fh, the L characters of NAME.EXT, then the find count as five
//              characters when the file had finds
//   end        00h, 00h
// The list has a byte limit; the record that crosses it is followed by "<OTHERS>", which
// from then on counts every further file.
#pragma once

#include "module/frame/memory_layout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr size_t LIST_ROOM_ABOVE = 1470; // the list ends this far below the work area's top
inline constexpr uint8_t FILE_RECORD_MARK = 0x0F;
inline constexpr size_t COUNT_FIELD = 5;

// The part of the work area beside its fixed variables: the list grows up from its start,
// the file table and the directory tree use what is above the list's end.
size_t tableRoom(const MemoryLayout& memory);
// Where the list must end, counted from its start.
size_t subdirectoryListLimit(const MemoryLayout& memory);

// One line of the list as its screen shows it.
struct SubdirectoryLine {
    bool directory = false;
    std::string text;  // the path, or NAME.EXT
    std::string count; // five characters, or empty when the file had no finds
};

class SubdirectoryFiles {
public:
    // Emptied when a walk through subdirectories starts, and when the end-of-function screen
    // is left.
    void clear(size_t limit);
    void listDirectory(const std::string& path);
    void listFile(const std::string& name, uint16_t finds);

    uint16_t filesReported() const { return reported_; }
    size_t bytesUsed() const { return records_.size(); }
    // The records as they lie in the work area, the end record included.
    std::vector<uint8_t> packed() const;
    // The lines to show; a directory that no file followed has none.
    std::vector<SubdirectoryLine> lines() const;

private:
    void append(const std::vector<uint8_t>& record);
    void addToOthers(uint16_t amount);

    std::vector<uint8_t> records_; // without the end record
    size_t limit_ = 0;
    size_t pendingDirectory_ = NONE; // a directory record that no file has followed yet
    size_t othersCount_ = NONE;      // where the count of "<OTHERS>" stands, once it is there
    uint16_t others_ = 0;
    uint16_t reported_ = 0;

    static constexpr size_t NONE = static_cast<size_t>(-1);
};

RETKA_MODULE_NAMESPACE_END
