#include "module/output/targets/disk_file_writer.h"

RETKA_MODULE_NAMESPACE_BEGIN

DiskFileWriter::DiskFileWriter(Frame& frame, TargetFile& file)
    : ByteExportWriter(frame.console), frame_(frame), file_(file) {
    pending_.reserve(DISK_BLOCK_BYTES);
}

Outcome DiskFileWriter::writeBytes(std::string_view bytes) {
    pending_ += bytes;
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
    pending_.clear();
    if (!written.done) {
        gaveUp_ = true;
    } else if (lastRecordEnd_ > file_.completeBytes && lastRecordEnd_ <= file_.bytesWritten) {
        file_.completeBytes = static_cast<uint32_t>(lastRecordEnd_);
    }
    return written;
}

RETKA_MODULE_NAMESPACE_END
