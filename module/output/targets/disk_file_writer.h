// The export text into the export file: the disk file's layout of the export writer, each
// block through writeBlock with its write-error and full-disk prompts.
#pragma once

#include "module/output/export_writer.h"
#include "module/output/targets/target_file.h"

RETKA_MODULE_NAMESPACE_BEGIN

class DiskFileWriter final : public ByteExportWriter {
public:
    DiskFileWriter(Frame& frame, TargetFile& file)
        : ByteExportWriter(frame.console), frame_(frame), file_(file) {}

protected:
    Outcome writeBytes(std::string_view bytes) override {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        return writeBlock(frame_, file_, {data, bytes.size()}, TargetUse::Export).outcome;
    }

private:
    Frame& frame_;
    TargetFile& file_;
};

RETKA_MODULE_NAMESPACE_END
