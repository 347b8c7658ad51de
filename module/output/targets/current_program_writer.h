// The export text for the interrupted program, handed over through the call block: lines of
// at most 80 characters, a carriage return alone where a paragraph ends (the program takes it
// as Enter), a blank where a line ends inside a paragraph. A chunk that reaches the transfer
// limit leaves the module with result 1 and the text goes on at the next call.
#pragma once

#include "module/frame/frame.h"
#include "module/output/export_writer.h"

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr size_t PROGRAM_LINE_WIDTH = 80;

class CurrentProgramWriter final : public ExportWriter {
public:
    explicit CurrentProgramWriter(Frame& frame) : frame_(frame) {}

    // The pieces' line ends become the carriage return alone.
    Outcome writePiece(std::string_view bytes, uint8_t lines) override;
    // A longer source line goes in pieces of 80 with nothing between them; tabs are kept and
    // a form feed becomes a blank. Esc typed between lines stops.
    Outcome writeContext(ContextLines& lines) override;
    // Hands out the last chunk with `finalCode`; the function goes on when it is resumed.
    // Nothing is handed out when nothing was written since the last chunk went.
    Outcome finish() override;
    using ExportWriter::writePiece;

    // 2: the next activation asks whether to resume; 15: it resumes at once.
    uint16_t finalCode = RESULT_LAST_TEXT;

private:
    void transfer(std::string_view text);

    Frame& frame_;
    bool transferring_ = false;
};

RETKA_MODULE_NAMESPACE_END
