/*
 * Writes one target file for a utility, opening it at the first write rather than in the
 * constructor. A failed open, seek or block write goes through fail(), which gives up an open
 * target, records the reason and returns false for the caller to pass on. A finished file needs
 * complete(); a target still open at destruction is abandoned.
 */
#include "module/menu/utilities/target_writer.h"

#include "module/frame/device_prompt.h"

RETKA_MODULE_NAMESPACE_BEGIN

TargetWriter::TargetWriter(Frame& frame, const UtilityFile& file, std::string name, TargetUse use)
    : frame_(frame), use_(use) {
    target_.directory = file.targetDirectory;
    target_.name = std::move(name);
    target_.source = file.sourceDirectory + file.entry.name();
}

TargetWriter::~TargetWriter() {
    if (target_.isOpen()) abandonTarget(frame_, target_);
}

bool TargetWriter::fail(Outcome outcome, bool newDisk) {
    // Worked out before abandonTarget runs, since it depends on isOpen(). If appending began with
    // bytesWritten at 500 and it is now 700, the user is warned; still at 500, nothing was added
    // and no warning comes.
    const bool partlyAppended =
        target_.isOpen() && !target_.created && target_.bytesWritten > appendedFrom_;
    if (target_.isOpen()) abandonTarget(frame_, target_);
    // An existing file added to stays with part of the new text: it must not pass for whole.
    if (partlyAppended) warnPartiallyWritten(frame_, target_);
    failure_ = endOf(outcome);
    newDisk_ = newDisk;
    return false;
}

bool TargetWriter::ensureOpen() {
    if (target_.isOpen()) return true;
    const Outcome opened = openTarget(frame_, target_, use_);
    // The baseline for the partial-append test in fail(), taken before this class writes a block.
    // It is set even when the open failed, so fail() then sees no growth.
    appendedFrom_ = target_.bytesWritten;
    return opened.done || fail(opened);
}

bool TargetWriter::write(std::span<const uint8_t> block) {
    if (!ensureOpen()) return false;
    const BlockWritten written = writeBlock(frame_, target_, block, use_);
    return written.outcome.done || fail(written.outcome, written.newDisk);
}

bool TargetWriter::writeAt(uint32_t offset, std::span<const uint8_t> bytes) {
    if (!ensureOpen()) return false;
    platform::Dos& dos = frame_.dos();
    uint32_t position = 0;
    // INT 21h AX=4200h
    const platform::DosError error =
        callWithDevicePrompt(frame_.protectedDos, frame_.console, DeviceVariant::Files, [&] {
            return dos.seek(target_.handle, static_cast<int32_t>(offset), platform::SEEK_FROM_START,
                            position);
        });
    if (error != platform::DOS_OK) return fail(OUTCOME_STOP);
    return write(bytes);
}

// Needs a target that is already open, as nothing here opens one.
void TargetWriter::complete(uint16_t time, uint16_t date) {
    // INT 21h AX=5701h, before the close that would stamp the time of writing.
    frame_.dos().setFileTime(target_.handle, time, date);
    closeTarget(frame_, target_, use_);
}

void TargetWriter::abandon() {
    // The skip is recorded even when no target was opened yet.
    fail(OUTCOME_SKIP);
}

RETKA_MODULE_NAMESPACE_END
