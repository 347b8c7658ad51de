// UTF-8 text files in the scan: the verdict taken from the whole file when the first byte of
// 80h or more turns up, and the state of a block read out of order from the bytes before it.
#include "module/search/file_scan.h"

#include <memory>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// The verdict looks at the file where the host keeps it, a window at a time, and reads it
// only where it cannot (a fault injected on the drive or the file, a host that does not map).
constexpr uint32_t VERDICT_WINDOW = 128 * 1024;
constexpr uint32_t VERDICT_CHUNK = 64 * 1024;
} // namespace

// A file that cannot be read through here is not taken for UTF-8: its blocks are read and
// their failures reported as for any other file. A file that fits in its first block is
// judged from the bytes just read into it, as they came from the disk: a second look would
// cost every small file a call.
bool FileScan::fileIsUtf8Text(const Buffer& buffer) {
    Utf8Validator validator;
    if (!compressed_ && layout_.lastBlock == 0 && buffer.block == 0) {
        const uint32_t begin = layout_.begin(0);
        return validator.feed(
                   std::span<const uint8_t>(buffer.bytes + begin, layout_.size - begin)) &&
               validator.isUtf8Text();
    }
    std::unique_ptr<uint8_t[]> chunk; // only when a window cannot be had
    for (uint32_t offset = 0; offset < setup_.size;) {
        std::span<const uint8_t> bytes =
            frame_.dos().viewFile(handle_, offset, std::min(VERDICT_WINDOW, setup_.size - offset));
        if (bytes.empty()) {
            // Every byte is read into before it is looked at: no need to clear it.
            if (!chunk) chunk = std::make_unique_for_overwrite<uint8_t[]>(VERDICT_CHUNK);
            const uint32_t wanted = std::min(VERDICT_CHUNK, setup_.size - offset);
            uint32_t done = 0;
            if (!readSourceQuietly(frame_, handle_, offset, chunk.get(), wanted, done) ||
                done != wanted) {
                return false;
            }
            bytes = std::span<const uint8_t>(chunk.get(), done);
        }
        if (!validator.feed(bytes)) return false;
        offset += static_cast<uint32_t>(bytes.size());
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
