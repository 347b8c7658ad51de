// The export text into the export file: the disk file's layout of the export writer. The
// pieces are gathered into blocks of a cluster's size, and each block goes through writeBlock
// with its write-error and full-disk prompts; a record of a few bytes is not a DOS call of
// its own. What is gathered is written at the end of the text, when the file is closed, and
// before the module leaves in the middle of the function (a pause closes the export file).
#pragma once

#include "module/output/export_writer.h"
#include "module/output/targets/target_file.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr size_t DISK_BLOCK_BYTES = 4096;

class DiskFileWriter final : public ByteExportWriter {
public:
    DiskFileWriter(Frame& frame, TargetFile& file);

    // Writes what is gathered. Not done: the block was given up at a prompt, and is dropped.
    Outcome flush();
    Outcome finish() override { return flush(); }
    // Where the record ends in the file; it is complete there once its block is written.
    void recordEnds() override { lastRecordEnd_ = file_.bytesWritten + pending_.size(); }
    // The file went away without its text (abandoned, or closed by the frame).
    void discard() {
        pending_.clear();
        lastRecordEnd_ = 0;
        gaveUp_ = false;
    }
    // A block was given up at a prompt of writeBlock: the file cannot be completed.
    bool gaveUp() const { return gaveUp_; }

protected:
    Outcome writeBytes(std::string_view bytes) override;

private:
    Frame& frame_;
    TargetFile& file_;
    std::string pending_;
    size_t lastRecordEnd_ = 0;
    bool gaveUp_ = false;
};

RETKA_MODULE_NAMESPACE_END
