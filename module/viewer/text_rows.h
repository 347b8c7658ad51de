// The text of the current file as display rows: a text line takes one row per 80 cells, and
// a row is found from a line start by walking its bytes. Line starts are found backwards
// through the file scan's blocks: the run of line ends before a line is parsed forward as the
// line count parses it, and a block whose table entry is known is passed at once.
//
// Every position handed out is a row start carrying the line number of its text line, counted
// as the file scan counts lines; it is only as good as the number it was counted from.
#pragma once

#include "module/search/text_walker.h"
#include "module/viewer/byte_display.h"

#include <deque>
#include <optional>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t ROW_CELLS = 80;

struct RowWalk {
    TextPosition next;       // where the following row starts, with its line number
    uint8_t cells = 0;       // the cells this row shows
    int16_t findColumn = -1; // the cell of the find, when it lies in this row
    bool lineEnded = false;  // the row ends its text line
    bool last = false;       // the data ends with this row
};

class TextRows {
public:
    explicit TextRows(FileScan& scan);

    TextPosition textStart() const;
    // Positions compare by their place in the file; a block's data end is the next block's start.
    uint64_t offsetOf(const TextPosition& at) const { return scan_.layout().fileOffset(at); }
    bool same(const TextPosition& a, const TextPosition& b) const {
        return offsetOf(a) == offsetOf(b);
    }
    bool failed() const { return scan_.failure() != ScanFailure::None; }

    // One row from a row start. With `cells`, its glyphs go to every second byte from there
    // (the character bytes of a video row); the rest of the row is not touched. With
    // `cellBytes`, where the byte of each cell shown lies (ROW_CELLS entries).
    RowWalk walkRow(const TextPosition& start, uint8_t* cells = nullptr,
                    const TextPosition* find = nullptr, TextPosition* cellBytes = nullptr);

    bool isLineStart(const TextPosition& at);
    // The start of the text line that holds the byte at `at` (same line number).
    TextPosition lineStartOf(const TextPosition& at);
    // The start of the text line before the one starting at `lineStart`; nothing at the top.
    std::optional<TextPosition> previousLineStart(const TextPosition& lineStart);
    // The start of the text line after the one holding `at`; nothing on the last line.
    std::optional<TextPosition> nextLineStart(const TextPosition& at);
    // Up to `count` rows just before a row start, in file order: fewer at the top of the
    // file. A long line is walked once for all the rows wanted of it.
    std::vector<TextPosition> rowsBefore(const TextPosition& rowStart, uint32_t count);
    // The file's last `count` rows, in file order (their line numbers are not known).
    std::vector<TextPosition> lastRows(uint32_t count);
    // The line number at `to`, counted forward from `from` (both row starts).
    uint32_t lineAt(const TextPosition& from, const TextPosition& to);

private:
    TextPosition normalised(TextPosition at) const;
    TextPosition dataEnd() const;
    // The row starts of [from, end), only the last `room` of them kept.
    void rowsUpTo(TextPosition from, uint64_t end, size_t room, std::deque<TextPosition>& rows);
    // After the first byte of a line end: its partner, if any, and whether the break counts.
    uint32_t passBreak(TextWalker& walker, uint8_t first);

    FileScan& scan_;
    // Looked up at each use: a plain file turns out to be UTF-8 only when the scan meets its
    // first non-ASCII byte.
    const DisplayTable& display() const { return displayTableFor(scan_.conventions().controlMode); }
    uint8_t lineEndRule_;
};

RETKA_MODULE_NAMESPACE_END
