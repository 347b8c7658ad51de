// UTF-8 text files in the scan: the verdict taken from the whole file when the first byte of
// 80h or more turns up, and the state of a block read out of order from the bytes before it.
#include "module/search/file_scan.h"

#include <memory>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint32_t VERDICT_CHUNK = 64 * 1024;
} // namespace

// A file that cannot be read through here is not taken for UTF-8: its blocks are read and
// their failures reported as for any other file. A file that fits in its first block is
// judged from the bytes just read into it, as they came from the disk: reading it again
// would cost a second read of every small file.
bool FileScan::fileIsUtf8Text(const Buffer& buffer) {
    Utf8Validator validator;
    if (!compressed_ && layout_.lastBlock == 0 && buffer.block == 0) {
        const uint32_t begin = layout_.begin(0);
        return validator.feed(
                   std::span<const uint8_t>(buffer.bytes + begin, layout_.size - begin)) &&
               validator.isUtf8Text();
    }
    // Every byte is read into before it is looked at: no need to clear 64K for each file.
    const uint32_t chunkSize = std::min(VERDICT_CHUNK, setup_.size);
    const auto chunk = std::make_unique_for_overwrite<uint8_t[]>(chunkSize);
    for (uint32_t offset = 0; offset < setup_.size;) {
        const uint32_t wanted = std::min(chunkSize, setup_.size - offset);
        uint32_t done = 0;
        if (!readSourceQuietly(frame_, handle_, offset, chunk.get(), wanted, done) ||
            done != wanted) {
            return false;
        }
        if (!validator.feed(std::span<const uint8_t>(chunk.get(), done))) return false;
        offset += done;
    }
    return validator.isUtf8Text();
}

void FileScan::takeUtf8Verdict(const Buffer& buffer, std::span<const uint8_t> text) {
    if (!conversion_.awaitsUtf8Verdict(text)) return;
    conversion_.takeUtf8Verdict(fileIsUtf8Text(buffer));
    conventions_ = conversion_.conventions();
}

ConverterState FileScan::utf8StateAt(uint32_t block) {
    const auto start = static_cast<uint32_t>(layout_.fileOffset(block, textBegin(block)));
    uint8_t before[3] = {};
    const uint32_t length = std::min<uint32_t>(start, sizeof before);
    uint32_t done = 0;
    if (!readSourceQuietly(frame_, handle_, start - length, before, length, done)) return {};
    return utf8StateAfter(std::span(before, done));
}

RETKA_MODULE_NAMESPACE_END
