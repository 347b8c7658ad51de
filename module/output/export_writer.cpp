/*
 * Lays out context lines as bytes for a disk-style target, pulling pieces from ContextLines and
 * passing each to writeBytes, which the derived class supplies.
 */
#include "module/output/export_writer.h"

#include "module/search/scan_keys.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

bool stopRequested(Console& console) {
    return pollScanKeys(console) == KeyPoll::Stop;
}

Outcome ByteExportWriter::writePiece(std::string_view bytes, uint8_t) {
    return writeBytes(bytes);
}

Outcome ByteExportWriter::writeContext(ContextLines& lines) {
    std::string piece;
    PieceEnd end = PieceEnd::Paragraph;
    bool lineOpen = false;
    bool first = true;
    for (;;) {
        // Esc is polled only between whole lines: a line of 600 cells goes out as 250, 250 and 100
        // without a poll.
        if (!lineOpen && !first && stopRequested(console_)) return OUTCOME_STOP;
        if (!lines.next(piece, DISK_LINE_WIDTH, end)) break;
        first = false;
        std::replace(piece.begin(), piece.end(), static_cast<char>(FORM_FEED), ' ');
        lineOpen = end == PieceEnd::Continues;
        if (end == PieceEnd::InParagraph) piece += '\r';
        if (end == PieceEnd::Paragraph) piece += "\r\n";
        const Outcome written = writeBytes(piece);
        if (!written.done) return written;
    }
    // The last line already ended in CR, so this LF completes the pair.
    if (!first && end == PieceEnd::InParagraph) return writeBytes("\n");
    return OUTCOME_DONE;
}

Outcome MemoryExportWriter::writeBytes(std::string_view bytes) {
    if (writesBeforeFailure == 0) return failure;
    // SIZE_MAX means no planted failure and is not counted down; with 2, two blocks are kept and
    // the third fails.
    if (writesBeforeFailure != SIZE_MAX) --writesBeforeFailure;
    text += bytes;
    return OUTCOME_DONE;
}

RETKA_MODULE_NAMESPACE_END
