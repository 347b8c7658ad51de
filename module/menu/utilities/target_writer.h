// A utility's target: opened with openTarget just before its first block, every block through
// writeBlock, abandoned on a skip or stop, and given the source's date and time at the end.
#pragma once

#include "module/menu/utilities/utility_run.h"
#include "module/output/targets/target_file.h"

RETKA_MODULE_NAMESPACE_BEGIN

class TargetWriter {
public:
    TargetWriter(Frame& frame, const UtilityFile& file, std::string name, TargetUse use);
    ~TargetWriter();

    // False: the file ends here with failure(); a target that was being written is abandoned.
    bool write(std::span<const uint8_t> block);
    // Opens the target when no block has opened it (an empty file is copied as one).
    bool ensureOpen();
    // 3 bytes at `offset`, then back at the end: the compressed length in the header.
    bool writeAt(uint32_t offset, std::span<const uint8_t> bytes);
    // Date and time, closed: the target is complete.
    void complete(uint16_t time, uint16_t date);
    // Closed and, when this run made it, deleted.
    void abandon();

    UtilityEnd failure() const { return failure_; }
    bool newDisk() const { return newDisk_; }
    uint32_t bytesWritten() const { return target_.bytesWritten; }

private:
    bool fail(Outcome outcome, bool newDisk = false);

    Frame& frame_;
    TargetFile target_;
    TargetUse use_;
    UtilityEnd failure_ = UtilityEnd::Done;
    bool newDisk_ = false;
    uint32_t appendedFrom_ = 0; // the byte count when it was opened: old text of an append
};

inline UtilityEnd endOf(Outcome outcome) {
    if (outcome.done) return UtilityEnd::Done;
    return outcome.reason == REASON_SKIP ? UtilityEnd::Skipped : UtilityEnd::Stopped;
}

RETKA_MODULE_NAMESPACE_END
