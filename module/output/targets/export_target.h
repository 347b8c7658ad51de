// The export target of one function, from its first export to the function's end: chosen in
// the EXPORT dialog (or given by the OUTPUT box), then the disk file named and opened, the
// printer started, or nothing opened for the interrupted program. It is itself the writer the
// export records go through: each piece goes on to the target chosen, so the records need not
// know when the target is chosen again.
#pragma once

#include "module/output/printer_output.h"
#include "module/output/targets/current_program_writer.h"
#include "module/output/targets/disk_file_writer.h"
#include "module/output/targets/export_target_dialog.h"

RETKA_MODULE_NAMESPACE_BEGIN

class ExportTarget final : public ExportWriter {
public:
    explicit ExportTarget(Frame& frame);
    ~ExportTarget() override;
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    // Before each export of the function. The first one chooses and opens the target and sets
    // export_target and output_handle; later ones find it ready. A target the frame dropped
    // (a pause closes the export file) is chosen again; one set before the function (the
    // command line's output file) is taken as it is. Not done: no export (cancelled, or the
    // file's name conflict was answered with skip or stop).
    Outcome ready(ExportDialogMemory& memory, uint8_t exportKind = 0);

    uint16_t target() const { return target_; }
    // Targets chosen and opened so far: a new one since the last export is a new file.
    uint32_t openings() const { return openings_; }

    // To the chosen target; stop while none is ready.
    Outcome writePiece(std::string_view bytes, uint8_t lines) override;
    Outcome writeContext(ContextLines& lines) override;
    Outcome finish() override;
    void recordEnds() override { writer().recordEnds(); }
    using ExportWriter::writePiece;
    // The transfer to the current program; its final code is the caller's (2 or 15).
    CurrentProgramWriter& program() { return program_; }

    // At the end of the function: a disk file is closed (kept as written, also when the user
    // stopped the export) and its byte count kept; the printer and the current program are
    // only let go. export_target returns to none. A file written into the source files'
    // directory makes the next run ask for the drive and path again, so it can appear in the
    // list. A disk file whose block was given up at a write prompt has already been abandoned.
    void close();

    // The disk file, also after close: "B: Browse Output File" and the summary use them.
    std::string filePath() const { return file_.path(); }
    uint32_t bytesWritten() const { return file_.bytesWritten; }

private:
    ExportWriter& writer();
    Outcome open(uint16_t chosen);
    void forgetFileClosedByFrame();
    Outcome abandonIfGivenUp(Outcome written);

    Frame& frame_;
    uint16_t target_ = TARGET_NONE;
    uint32_t openings_ = 0;
    TargetFile file_;
    DiskFileWriter disk_;
    PrinterWriter printer_;
    CurrentProgramWriter program_;
};

RETKA_MODULE_NAMESPACE_END
