// Printing the export text: the " SEND TO PRINTER " box and the readiness check, every byte
// through the BIOS printer service with the not-ready prompt, context lines wrapped to the
// printer's width, and page breaks by the configured lines per page, with a prompt for a new
// sheet when the forms are not continuous.
#pragma once

#include "module/frame/module_state.h"
#include "module/frame/protected_dos.h"
#include "module/output/export_writer.h"

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint16_t PRINTER_HANDLE = 4; // the standard printer device

class PrinterWriter final : public ExportWriter {
public:
    // The settings are read as printing goes, so the configuration's values hold.
    PrinterWriter(Console& console, ProtectedDos& dos, const ModuleSettings& settings)
        : console_(console), dos_(dos), settings_(settings) {}

    // " SEND TO PRINTER ", then the printer's output status until it is ready: done, or
    // STOP when the user cancels.
    Outcome start();

    // Byte by byte through INT 17h; a printer that is not ready is asked about, and Enter
    // goes on with the byte that failed. STOP when the user gives up.
    Outcome printBytes(std::string_view bytes);

    // The printed lines of the current page.
    void countLines(uint8_t lines) { linesOnPage_ += lines; }
    uint16_t linesOnPage() const { return linesOnPage_; }
    // A form feed when the page is full (and the new-sheet prompt for single sheets).
    Outcome pageBreakIfFull();

    // A piece's lines are counted first; when they overfill the page the form feed comes
    // before the piece, which then starts the page without being counted.
    Outcome writePiece(std::string_view bytes, uint8_t lines) override;
    // Lines of at most the configured width, broken at the last blank; each ends with CR LF.
    Outcome writeContext(ContextLines& lines) override;
    Outcome finish() override { return pageBreakIfFull(); }
    using ExportWriter::writePiece;

private:
    bool readyAtStart();
    bool askToCorrect();
    Outcome pageBreak();
    Outcome printLine(std::string_view text);
    size_t lineWidth() const;

    Console& console_;
    ProtectedDos& dos_;
    const ModuleSettings& settings_;
    uint16_t linesOnPage_ = 0;
};

RETKA_MODULE_NAMESPACE_END
