#include "module/output/targets/export_target.h"

#include "module/output/targets/target_name_dialog.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

std::string withBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

} // namespace

ExportTarget::ExportTarget(Frame& frame)
    : frame_(frame), disk_(frame, file_),
      printer_(frame.console, frame.protectedDos, frame.settings), program_(frame) {
    // Before a pause closes the file: what is gathered goes, or the file is given up.
    frame_.beforeSuspending = [this] {
        if (target_ == TARGET_DISK_FILE && file_.isOpen()) abandonIfGivenUp(disk_.flush());
    };
}

ExportTarget::~ExportTarget() {
    frame_.beforeSuspending = {};
}

void ExportTarget::forgetFileClosedByFrame() {
    if (file_.isOpen() && frame_.state.output_handle != file_.handle) {
        file_.handle = HANDLE_NONE;
        disk_.discard();
    }
}

Outcome ExportTarget::ready(ExportDialogMemory& memory, uint8_t exportKind) {
    PersistentState& state = frame_.state;
    if (target_ != TARGET_NONE && state.export_target == target_) return OUTCOME_DONE;
    forgetFileClosedByFrame();
    target_ = TARGET_NONE;
    // The smallest build hands marked text to the interrupted program and nothing else.
    if constexpr (!HAS_EXPORT) state.export_target = TARGET_CURRENT_PROGRAM;
    if (state.export_target == TARGET_CURRENT_PROGRAM) {
        target_ = TARGET_CURRENT_PROGRAM;
        return OUTCOME_DONE;
    }
    if (state.export_target == TARGET_DISK_FILE && state.output_handle != HANDLE_NONE) {
        file_ = {};
        file_.handle = state.output_handle;
        file_.name = frame_.presetOutputName; // as typed: the path for a deletion
        file_.created = frame_.presetOutputCreated;
        // Added to at its end: the bytes there are complete records of their own.
        uint32_t end = 0;
        frame_.dos().seek(file_.handle, 0, platform::SEEK_FROM_CURRENT, end);
        file_.bytesWritten = file_.completeBytes = end;
        target_ = TARGET_DISK_FILE;
        return OUTCOME_DONE;
    }
    const uint16_t chosen = chooseExportTarget(frame_, memory, exportKind);
    if (chosen == TARGET_NONE) return OUTCOME_STOP;
    const Outcome opened = open(chosen);
    if (!opened.done) return opened;
    target_ = state.export_target = chosen;
    ++openings_;
    return OUTCOME_DONE;
}

Outcome ExportTarget::open(uint16_t chosen) {
    switch (chosen) {
    case TARGET_PRINTER: {
        const Outcome started = printer_.start();
        if (started.done) frame_.state.output_handle = PRINTER_HANDLE;
        return started;
    }
    case TARGET_DISK_FILE: {
        const std::optional<TargetName> name = nameTargetFile(frame_, NamePreset::Qvd);
        if (!name) return OUTCOME_STOP;
        file_ = {};
        file_.directory = name->directory;
        file_.name = name->name;
        const Outcome opened = openTarget(frame_, file_, TargetUse::Export);
        if (opened.done) frame_.state.output_handle = file_.handle;
        return opened;
    }
    default: return OUTCOME_DONE; // the current program: nothing to open
    }
}

// A block given up at a write prompt leaves the file incomplete: one this function created is
// deleted, an appended one kept as it is. The target is gone; a later export asks again.
Outcome ExportTarget::abandonIfGivenUp(Outcome written) {
    if (written.done || target_ != TARGET_DISK_FILE || !disk_.gaveUp()) return written;
    disk_.discard();
    abandonTarget(frame_, file_);
    frame_.state.output_handle = HANDLE_NONE;
    frame_.state.export_target = TARGET_NONE;
    target_ = TARGET_NONE;
    return written;
}

ExportWriter& ExportTarget::writer() {
    switch (target_) {
    case TARGET_DISK_FILE: return disk_;
    case TARGET_PRINTER: return printer_;
    default: return program_;
    }
}

Outcome ExportTarget::writePiece(std::string_view bytes, uint8_t lines) {
    return target_ == TARGET_NONE ? OUTCOME_STOP
                                  : abandonIfGivenUp(writer().writePiece(bytes, lines));
}

Outcome ExportTarget::writeContext(ContextLines& lines) {
    return target_ == TARGET_NONE ? OUTCOME_STOP : abandonIfGivenUp(writer().writeContext(lines));
}

Outcome ExportTarget::finish() {
    return target_ == TARGET_NONE ? OUTCOME_STOP : abandonIfGivenUp(writer().finish());
}

void ExportTarget::close() {
    PersistentState& state = frame_.state;
    if (target_ == TARGET_DISK_FILE) {
        forgetFileClosedByFrame();
        abandonIfGivenUp(disk_.flush());
    }
    if (target_ == TARGET_DISK_FILE) {
        closeTarget(frame_, file_, TargetUse::Export);
        if (!file_.directory.empty() && file_.directory == withBackslash(frame_.sourcePath)) {
            state.selection_state = SELECTION_ASK_PATH;
        }
    }
    if (target_ == TARGET_DISK_FILE || target_ == TARGET_PRINTER) state.output_handle = HANDLE_NONE;
    if (target_ != TARGET_NONE) state.export_target = TARGET_NONE;
    target_ = TARGET_NONE;
}

RETKA_MODULE_NAMESPACE_END
