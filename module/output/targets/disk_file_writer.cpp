/*
 * Converts export bytes to the chosen encoding, collects them in pending_ and writes them as a
 * block once enough are there or flush is called. A record's end is noted as a file offset while
 * its bytes may still be pending. A successful flush moves completeBytes up to that offset, and
 * abandonTarget cuts an appended file back to it.
 */
#include "module/output/targets/disk_file_writer.h"

#include "platform/code_page_437.h"

RETKA_MODULE_NAMESPACE_BEGIN

DiskFileWriter::DiskFileWriter(Frame& frame, TargetFile& file)
    : ByteExportWriter(frame.console), frame_(frame), file_(file) {
    pending_.reserve(DISK_BLOCK_BYTES);
}

namespace {
// Line ends, tabs, form feeds and the end-of-file mark stay bytes; every other byte goes as
// the character the PC shows for it.
bool staysAByte(uint8_t byte) {
    return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D || byte == 0x1A ||
           (byte >= 0x20 && byte < 0x7F);
}
} // namespace

Outcome DiskFileWriter::writeBytes(std::string_view bytes) {
    if (frame_.exportEncoding() == ExportEncoding::Utf8) {
        for (const char ch : bytes) {
            const auto byte = static_cast<uint8_t>(ch);
            if (staysAByte(byte)) {
                pending_ += ch;
            } else if (byte != 0x00) {
                platform::appendUtf8(pending_, platform::cp437Glyph(byte));
            }
        }
    } else {
        pending_ += bytes;
    }
    // Tested after appending, so a block may exceed DISK_BLOCK_BYTES.
    return pending_.size() < DISK_BLOCK_BYTES ? OUTCOME_DONE : flush();
}

Outcome DiskFileWriter::flush() {
    if (pending_.empty() || !file_.isOpen()) {
        pending_.clear();
        return OUTCOME_DONE;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(pending_.data());
    const Outcome written =
        writeBlock(frame_, file_, {data, pending_.size()}, TargetUse::Export).outcome;
    // Cleared after a failure too, so a later flush does not repeat the block.
    pending_.clear();
    if (!written.done) {
        gaveUp_ = true;
    } else if (lastRecordEnd_ > file_.completeBytes && lastRecordEnd_ <= file_.bytesWritten) {
        // With 5000 bytes written and the last record ending at 4900, completeBytes becomes 4900;
        // the other 100 belong to an unfinished record.
        file_.completeBytes = static_cast<uint32_t>(lastRecordEnd_);
    }
    return written;
}

RETKA_MODULE_NAMESPACE_END
