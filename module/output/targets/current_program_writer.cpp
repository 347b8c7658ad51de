/*
 * Feeds export text into the frame's transfer. Both ways of writing end in transfer, which begins
 * the frame's transfer at the first text and sets transferring_; finish ends it with `finalCode`
 * and clears the flag. Text written after a finish therefore begins a new transfer.
 */
#include "module/output/targets/current_program_writer.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr char CARRIAGE_RETURN = '\r', LINE_FEED = '\n', BLANK = ' ';
} // namespace

void CurrentProgramWriter::transfer(std::string_view text) {
    if (!transferring_) {
        frame_.beginTransfer();
        transferring_ = true;
    }
    frame_.transferText(text);
}

Outcome CurrentProgramWriter::writePiece(std::string_view bytes, uint8_t) {
    std::string typed(bytes);
    // A CR LF pair shrinks to its CR, and a piece of line feeds alone begins no transfer.
    std::erase(typed, LINE_FEED);
    if (!typed.empty()) transfer(typed);
    return OUTCOME_DONE;
}

Outcome CurrentProgramWriter::writeContext(ContextLines& lines) {
    std::string piece;
    PieceEnd end = PieceEnd::Paragraph;
    bool lineOpen = false;
    bool first = true;
    for (;;) {
        // Asked only between source lines, so a stop cannot fall between two pieces of one line.
        if (!lineOpen && !first && stopRequested(frame_.console)) return OUTCOME_STOP;
        if (!lines.next(piece, PROGRAM_LINE_WIDTH, end)) return OUTCOME_DONE;
        first = false;
        std::replace(piece.begin(), piece.end(), static_cast<char>(FORM_FEED), BLANK);
        lineOpen = end == PieceEnd::Continues;
        if (end == PieceEnd::Paragraph) piece += CARRIAGE_RETURN;
        // A form feed at the end has already become a blank and is not followed by a second one.
        if (end == PieceEnd::InParagraph && (piece.empty() || piece.back() != BLANK)) {
            piece += BLANK;
        }
        transfer(piece);
    }
}

Outcome CurrentProgramWriter::finish() {
    if (!transferring_) return OUTCOME_DONE;
    transferring_ = false;
    frame_.endTransfer(finalCode);
    return OUTCOME_DONE;
}

RETKA_MODULE_NAMESPACE_END
