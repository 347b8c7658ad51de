/*
 * Walks the scan's text from the first position to the last and cuts it into pieces of at most the
 * requested cells. next() gathers the visible glyphs, and endLine() joins two-byte line ends and
 * runs the paragraph test. That test also sets how many blanks the following call drops, so the
 * calls depend on each other through lineStart_ and blanksToSkip_.
 */
#include "module/output/line_formatter.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BLANK = 0x20;

constexpr bool isBlankOrTab(int byte) {
    return byte == BLANK || byte == TAB;
}

// The text on both sides of the position just after a line break, for the paragraph test.
class TextAroundBreak final : public TextAround {
public:
    TextAroundBreak(FileScan& scan, TextPosition at) : scan_(scan), at_(at) {}

    int byteAt(int32_t distance) const override {
        // A fresh walker for each question leaves the formatter's own position alone. Distance 0
        // is the byte after the break and -1 the byte before it; -1 as a result means no byte
        // could be read there.
        TextWalker walk(scan_, at_);
        uint8_t byte = 0;
        if (distance >= 0) {
            for (int32_t i = 0; i <= distance; ++i) {
                if (!walk.forward(byte)) return -1;
            }
            return byte;
        }
        for (int32_t i = 0; i < -distance; ++i) {
            if (!walk.back(byte)) return -1;
        }
        return byte;
    }

private:
    FileScan& scan_;
    TextPosition at_;
};

} // namespace

ContextFormatter::ContextFormatter(FileScan& scan, const LineCodes& codes, TextPosition first,
                                   TextPosition last)
    : scan_(scan), codes_(codes), walker_(scan, first), end_(scan.layout().fileOffset(last) + 1) {}

bool ContextFormatter::more() const {
    return scan_.layout().fileOffset(walker_.position()) < end_;
}

bool ContextFormatter::read(uint8_t& byte) {
    return more() && walker_.forward(byte);
}

bool ContextFormatter::peek(uint8_t& byte) {
    return more() && walker_.peekForward(byte);
}

// After the first byte of a line end: CR LF and LF CR are one line end.
PieceEnd ContextFormatter::endLine(uint8_t first) {
    uint8_t second = 0;
    if (peek(second) && isBreakPartner(first, second)) read(second);
    lineStart_ = true;
    // The test walks the scan itself, not read() or peek(), so it can look past end_.
    const ParagraphTest test = testParagraphEnd(codes_, TextAroundBreak(scan_, walker_.position()));
    if (test.endsParagraph) return PieceEnd::Paragraph;
    blanksToSkip_ = test.blanksSkipped;
    return PieceEnd::InParagraph;
}

bool ContextFormatter::next(std::string& text, size_t maxCells, PieceEnd& end) {
    text.clear();
    // With 0 cells the loop below would take no byte, and the caller would get empty pieces
    // without end.
    if (maxCells == 0) maxCells = 1;
    uint8_t byte = 0;
    if (lineStart_) {
        for (; blanksToSkip_ > 0 && peek(byte) && isBlankOrTab(byte); --blanksToSkip_) read(byte);
        blanksToSkip_ = 0;
        if (!more()) return false;
        lineStart_ = false;
    }
    while (text.size() < maxCells) {
        if (!read(byte)) {
            lineStart_ = true;
            end = PieceEnd::Paragraph;
            return true;
        }
        const ByteDisplay shown = display()[byte];
        if (shown.kind == DisplayKind::LineEnd) {
            end = endLine(byte);
            return true;
        }
        if (shown.kind == DisplayKind::Hidden) continue;
        text.push_back(static_cast<char>(byte == FORM_FEED ? FORM_FEED : shown.glyph));
    }
    // A full piece: the line may still end here, after bytes that are not shown.
    while (peek(byte) && display()[byte].kind == DisplayKind::Hidden) read(byte);
    // Looking ahead spares an empty extra piece: "abc" before CR LF, asked for 3 cells, comes back
    // once with its line end, not as Continues.
    if (!peek(byte)) {
        lineStart_ = true;
        end = PieceEnd::Paragraph;
    } else if (display()[byte].kind == DisplayKind::LineEnd) {
        read(byte);
        end = endLine(byte);
    } else {
        end = PieceEnd::Continues;
    }
    return true;
}

RETKA_MODULE_NAMESPACE_END
