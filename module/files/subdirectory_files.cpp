/*
 * Builds the packed list of what a subdirectory walk reports and unpacks it again into lines for
 * display. A walk calls clear with the limit, then listDirectory and listFile in the order things
 * are found. One offset marks a directory still without files, so that the next directory can
 * replace it; a second marks the "<OTHERS>" count once the list is closed. After that the list no
 * longer grows and only that count changes.
 */
#include "module/files/subdirectory_files.h"

#include <algorithm>
#include <cstdio>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr char OTHERS_NAME[] = "<OTHERS>";
constexpr size_t FILE_HEADER = 3; // 00h, length, 0Fh

// Right-aligned in five characters, leading blanks.
std::string countField(uint16_t count) {
    char text[COUNT_FIELD + 1];
    std::snprintf(text, sizeof text, "%5u", static_cast<unsigned>(count));
    return text;
}

std::vector<uint8_t> directoryRecord(const std::string& path) {
    std::vector<uint8_t> record = {0x00, static_cast<uint8_t>(path.size())};
    record.insert(record.end(), path.begin(), path.end());
    return record;
}

std::vector<uint8_t> fileRecord(const std::string& name, const std::string& count) {
    // For README.TXT with 7 finds this makes 3 + 10 + 5 = 18 bytes, the count being four blanks
    // and a 7.
    std::vector<uint8_t> record = {0x00, static_cast<uint8_t>(name.size()), FILE_RECORD_MARK};
    record.insert(record.end(), name.begin(), name.end());
    record.insert(record.end(), count.begin(), count.end());
    return record;
}

} // namespace

size_t tableRoom(const MemoryLayout& memory) {
    // The comparison keeps the unsigned subtraction from wrapping when the area is too small.
    return memory.workAreaBytes > WORK_AREA_FIXED ? memory.workAreaBytes - WORK_AREA_FIXED : 0;
}

size_t subdirectoryListLimit(const MemoryLayout& memory) {
    const size_t room = tableRoom(memory);
    return room > LIST_ROOM_ABOVE ? room - LIST_ROOM_ABOVE : 0;
}

void SubdirectoryFiles::clear(size_t limit) {
    records_.clear();
    limit_ = limit;
    pendingDirectory_ = NONE;
    othersCount_ = NONE;
    others_ = 0;
    reported_ = 0;
}

// A directory record that no file followed gives its place to the next one.
void SubdirectoryFiles::listDirectory(const std::string& path) {
    if (othersCount_ != NONE) return;
    if (pendingDirectory_ != NONE) records_.resize(pendingDirectory_);
    // Set before the append, which resets it when this very record crosses the limit.
    pendingDirectory_ = records_.size();
    append(directoryRecord(path));
}

void SubdirectoryFiles::listFile(const std::string& name, uint16_t finds) {
    ++reported_;
    if (othersCount_ != NONE) {
        // Finds are added up here, and a file without finds adds 1: after files with 12 and 0
        // finds the count has grown by 13.
        addToOthers(finds != 0 ? finds : 1);
        return;
    }
    // From here the directory has a file; were it left pending, the next listDirectory would cut
    // both records off.
    pendingDirectory_ = NONE;
    append(fileRecord(name, finds != 0 ? countField(finds) : std::string()));
}

// The record that crosses the limit is kept; "<OTHERS>" follows it and closes the list. The
// crossing file is not counted in "<OTHERS>" as well.
void SubdirectoryFiles::append(const std::vector<uint8_t>& record) {
    records_.insert(records_.end(), record.begin(), record.end());
    if (records_.size() <= limit_ || othersCount_ != NONE) return;
    pendingDirectory_ = NONE;
    // The count starts 3 + 8 = 11 bytes past the present end, so its place is worked out before
    // the record is inserted.
    othersCount_ = records_.size() + FILE_HEADER + (sizeof OTHERS_NAME - 1);
    const std::vector<uint8_t> others = fileRecord(OTHERS_NAME, std::string(COUNT_FIELD, ' '));
    records_.insert(records_.end(), others.begin(), others.end());
}

void SubdirectoryFiles::addToOthers(uint16_t amount) {
    others_ = static_cast<uint16_t>(others_ + amount);
    const std::string field = countField(others_);
    std::copy(field.begin(), field.end(), records_.begin() + static_cast<ptrdiff_t>(othersCount_));
}

std::vector<uint8_t> SubdirectoryFiles::packed() const {
    std::vector<uint8_t> bytes = records_;
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    return bytes;
}

std::vector<SubdirectoryLine> SubdirectoryFiles::lines() const {
    // The end record stops the loop and gives the look-ahead after the last file a 00h to read.
    const std::vector<uint8_t> bytes = packed();
    std::vector<SubdirectoryLine> result;
    auto text = [&](size_t from, size_t length) {
        return std::string(bytes.begin() + static_cast<ptrdiff_t>(from),
                           bytes.begin() + static_cast<ptrdiff_t>(from + length));
    };
    for (size_t at = 0; bytes[at + 1] != 0;) {
        const size_t length = bytes[at + 1];
        SubdirectoryLine line;
        if (bytes[at + 2] == FILE_RECORD_MARK) {
            line.text = text(at + FILE_HEADER, length);
            at += FILE_HEADER + length;
            if (bytes[at] != 0x00) { // a count field: records always start with 00h
                line.count = text(at, COUNT_FIELD);
                at += COUNT_FIELD;
            }
        } else {
            line.directory = true;
            line.text = text(at + 2, length);
            at += 2 + length;
        }
        result.push_back(std::move(line));
    }
    // Only the last directory can still be waiting for a file: the next one would have
    // taken its place.
    if (!result.empty() && result.back().directory) result.pop_back();
    return result;
}

RETKA_MODULE_NAMESPACE_END
