// Where the export text goes: the disk file, the printer or the interrupted program. The
// pieces of the header and the records are written byte for byte by every target; the
// context lines each target lays out in its own way.
#pragma once

#include "module/frame/console.h"
#include "module/frame/outcome.h"
#include "module/output/export_pieces.h"
#include "module/output/line_formatter.h"

#include <cstddef>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// The longest line written to a disk file; a longer line goes in pieces of this length.
inline constexpr size_t DISK_LINE_WIDTH = 250;

// Not done: the target gave up (skip or stop, as its prompts answered); the export stops.
class ExportWriter {
public:
    virtual ~ExportWriter() = default;

    // `lines`: the printer lines the piece counts as.
    virtual Outcome writePiece(std::string_view bytes, uint8_t lines) = 0;
    // The text around one find, or a marked block. Esc typed between its lines stops it.
    virtual Outcome writeContext(ContextLines& lines) = 0;
    // The end of the export text.
    virtual Outcome finish() { return OUTCOME_DONE; }
    // The header or a record is complete: a file added to that cannot be completed is cut
    // back to here.
    virtual void recordEnds() {}

    Outcome writePiece(const PieceText& piece) { return writePiece(piece.bytes, piece.lines); }
};

// Between the lines of a context: all waiting keys are read, the last one counts; Esc stops.
bool stopRequested(Console& console);

// The disk file's layout, for a target that takes the text as bytes: lines of at most 250
// characters, CR LF at a paragraph end, CR alone inside a paragraph and a last LF when the
// context ends inside one; a longer line goes in pieces with nothing between them, and a
// form feed becomes a blank.
class ByteExportWriter : public ExportWriter {
public:
    explicit ByteExportWriter(Console& console) : console_(console) {}

    Outcome writePiece(std::string_view bytes, uint8_t lines) final;
    Outcome writeContext(ContextLines& lines) final;
    using ExportWriter::writePiece;

protected:
    // One block of the text (the disk target's writeBlock).
    virtual Outcome writeBytes(std::string_view bytes) = 0;

private:
    Console& console_;
};

// Keeps the text in memory. A failure can be planted: after `writesBeforeFailure` more
// blocks, every write answers `failure` and keeps nothing.
class MemoryExportWriter final : public ByteExportWriter {
public:
    using ByteExportWriter::ByteExportWriter;

    std::string text;
    size_t writesBeforeFailure = SIZE_MAX;
    Outcome failure = OUTCOME_STOP;

protected:
    Outcome writeBytes(std::string_view bytes) override;
};

RETKA_MODULE_NAMESPACE_END
