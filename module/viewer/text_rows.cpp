/*
 * Turns the bytes of a file into rows of up to 80 cells and finds rows and line starts in both
 * directions. walkRow is the base: it reads forward from a row start and says where the next row
 * begins. Going back has no such direct way, so the code first finds the start of a text line and
 * then walks its rows forward, keeping the last ones. Line numbers travel inside the positions,
 * and a break adds to them only if the file's line-end rule counts it.
 */
#include "module/viewer/text_rows.h"

RETKA_MODULE_NAMESPACE_BEGIN

TextRows::TextRows(FileScan& scan) : scan_(scan), lineEndRule_(scan.conventions().lineEndRule) {}

// One place in the file can be written two ways, as the data end of a block or as the text start
// of the next. This picks the second, except in the last block, where there is no next one.
TextPosition TextRows::normalised(TextPosition at) const {
    if (at.offset >= scan_.dataEnd(at.block) && at.block < scan_.lastBlock()) {
        at.block += 1;
        at.offset = scan_.textBegin(at.block);
    }
    return at;
}

TextPosition TextRows::textStart() const {
    TextPosition start = scan_.textStart();
    start.line = 1;
    return normalised(start);
}

TextPosition TextRows::dataEnd() const {
    const uint32_t last = scan_.lastBlock();
    return {last, scan_.dataEnd(last), 1};
}

// For CR LF the LF is read too and both flags are set, so the pair is judged as one break; a lone
// CR or LF sets one flag. A break the rule does not count still ends the row but adds 0.
uint32_t TextRows::passBreak(TextWalker& walker, uint8_t first) {
    uint8_t second = 0;
    bool hasCr = first == WALK_CR, hasLf = first == WALK_LF;
    if (walker.peekForward(second) && isBreakPartner(first, second)) {
        walker.forward(second);
        hasCr = hasLf = true;
    }
    return breakCounts(lineEndRule_, hasCr, hasLf) ? 1 : 0;
}

RowWalk TextRows::walkRow(const TextPosition& start, uint8_t* cells, const TextPosition* find,
                          TextPosition* cellBytes) {
    RowWalk row;
    TextWalker walker(scan_, start);
    const uint64_t findOffset = find != nullptr ? offsetOf(*find) : 0;
    uint32_t line = start.line;
    uint8_t byte = 0;
    while (row.cells < ROW_CELLS) {
        // Tested before the byte is read: a find on a hidden byte takes the column of the next
        // cell shown.
        if (find != nullptr && row.findColumn < 0 && offsetOf(walker.position()) == findOffset) {
            row.findColumn = row.cells;
        }
        if (!walker.forward(byte)) {
            row.last = true;
            break;
        }
        const ByteDisplay shown = display()[byte];
        if (shown.kind == DisplayKind::LineEnd) {
            line += passBreak(walker, byte);
            row.lineEnded = true;
            // A line end that closes the data starts no further empty row.
            row.last = !walker.peekForward(byte);
            break;
        }
        if (shown.kind == DisplayKind::Hidden) continue;
        if (cells != nullptr) cells[2 * row.cells] = shown.glyph;
        if (cellBytes != nullptr) {
            cellBytes[row.cells] = walker.lastForward();
            cellBytes[row.cells].line = start.line;
        }
        ++row.cells;
    }
    // With 80 visible bytes and then CR LF, the row takes the line end along and the next row
    // starts on the next line. Without this step an empty row would follow every line of exactly
    // 80 or 160 cells.
    if (row.cells == ROW_CELLS) {
        // A line of exactly 80 cells ends with this row: bytes not shown before its line end
        // belong to it. Otherwise they start the next row.
        TextWalker ahead(scan_, walker.position());
        while (ahead.peekForward(byte) && display()[byte].kind == DisplayKind::Hidden) {
            ahead.forward(byte);
        }
        // Only hidden bytes were left: they go with this row, so no blank row is made for them.
        if (!ahead.peekForward(byte)) {
            walker.moveTo(ahead.position());
            row.last = true;
        } else if (display()[byte].kind == DisplayKind::LineEnd) {
            ahead.forward(byte);
            line += passBreak(ahead, byte);
            walker.moveTo(ahead.position());
            row.lineEnded = true;
            row.last = !walker.peekForward(byte);
        }
    }
    TextPosition next = walker.position();
    next.line = line;
    row.next = normalised(next);
    return row;
}

bool TextRows::isLineStart(const TextPosition& at) {
    TextWalker walker(scan_, at);
    uint8_t byte = 0;
    return !walker.peekBack(byte) || isBreakByte(byte);
}

// Walks back byte by byte until a line break or the top of the text. `here` is taken before each
// step, so when the step reads a break, `here` is the byte just after it.
TextPosition TextRows::lineStartOf(const TextPosition& at) {
    TextWalker walker(scan_, at);
    const uint32_t firstBlock = scan_.textStart().block;
    uint8_t byte = 0;
    for (;;) {
        TextPosition here = walker.position();
        // Stepping back into a block read before: its table entry tells where its last line
        // break lies, so a long line is passed without reading the block again.
        if (here.block > firstBlock && here.offset <= scan_.textBegin(here.block)) {
            const uint32_t previous = here.block - 1;
            const BlockEntry entry = scan_.blockEntry(previous);
            // The whole previous block belongs to this line: jump to its start, where the next
            // round looks at the block before it.
            if (entry.lineBreak == NO_LINE_BREAK) {
                walker.moveTo({previous, scan_.textBegin(previous), at.line});
                continue;
            }
            if (entry.lineBreak != LINE_BREAK_UNKNOWN && entry.lineBreak < FARTHEST_LINE_BREAK) {
                // The entry counts back from the block size: with size 1000 and entry 10 the break
                // is at 990 and the line starts at 991. Unknown or farthest entries fall through
                // to the byte walk.
                const uint32_t afterBreak = scan_.layout().size - entry.lineBreak + 1;
                return normalised({previous, afterBreak, at.line});
            }
        }
        // The line starts after a line end, or at the top of the text.
        if (!walker.back(byte) || isBreakByte(byte)) {
            if (walker.failed()) return textStart();
            here.line = at.line;
            return normalised(here);
        }
    }
}

// Backs over the whole run of line ends, then replays it forward, since only that direction pairs
// CR and LF as the line count does.
std::optional<TextPosition> TextRows::previousLineStart(const TextPosition& lineStart) {
    TextWalker walker(scan_, lineStart);
    uint8_t byte = 0;
    while (walker.peekBack(byte) && isBreakByte(byte)) walker.back(byte);
    const TextPosition runStart = walker.position();
    const uint64_t end = offsetOf(lineStart);
    if (offsetOf(runStart) >= end) return std::nullopt; // the top of the file

    // The run of line ends read forward, as the line count reads it: CR LF and LF CR are one
    // break. The break just before the line decides its number.
    TextPosition breakStart = runStart;
    uint32_t counted = 0;
    int breaks = 0;
    while (offsetOf(walker.position()) < end && walker.forward(byte)) {
        breakStart = walker.lastForward();
        uint8_t second = 0;
        bool hasCr = byte == WALK_CR, hasLf = byte == WALK_LF;
        // The partner must lie before the line start too, or the replay would run past the run it
        // is measuring.
        if (walker.peekForward(second) && isBreakPartner(byte, second) &&
            offsetOf(walker.position()) < end) {
            walker.forward(second);
            hasCr = hasLf = true;
        }
        counted = breakCounts(lineEndRule_, hasCr, hasLf) ? 1 : 0;
        ++breaks;
    }
    const uint32_t line = lineStart.line - counted;
    // In "a CR LF CR LF b", seen from b, the run holds two breaks: the line before b is empty and
    // starts at the second CR. With one break the line has text, and its start is searched from
    // the run's beginning.
    if (breaks >= 2) { // an empty line: it starts at its own line end
        breakStart.line = line;
        return normalised(breakStart);
    }
    TextPosition start = lineStartOf(runStart);
    start.line = line;
    return start;
}

std::optional<TextPosition> TextRows::nextLineStart(const TextPosition& at) {
    TextWalker walker(scan_, at);
    uint8_t byte = 0;
    while (walker.forward(byte)) {
        if (!isBreakByte(byte)) continue;
        const uint32_t counted = passBreak(walker, byte);
        // A break with nothing after it opens no new line.
        if (!walker.peekForward(byte)) return std::nullopt;
        TextPosition next = walker.position();
        next.line = at.line + counted;
        return normalised(next);
    }
    return std::nullopt;
}

// Works as a sliding window: a line of 500 cells has rows starting at cells 0, 80 and so on to
// 480, and with room for 2 only 400 and 480 remain. At least the row at `from` is walked, even if
// it reaches `end`.
void TextRows::rowsUpTo(TextPosition from, uint64_t end, size_t room,
                        std::deque<TextPosition>& rows) {
    for (;;) {
        rows.push_back(from);
        if (rows.size() > room) rows.pop_front();
        const RowWalk row = walkRow(from);
        if (row.last || offsetOf(row.next) >= end || failed()) return;
        from = row.next;
    }
}

// Goes back one text line per round and puts its rows in front of those found. A target inside a
// long line first takes the earlier rows of that same line; only a line start moves to the line
// before.
std::vector<TextPosition> TextRows::rowsBefore(const TextPosition& rowStart, uint32_t count) {
    std::deque<TextPosition> rows;
    TextPosition target = rowStart;
    while (rows.size() < count && !failed()) {
        TextPosition from;
        if (isLineStart(target)) {
            const std::optional<TextPosition> previous = previousLineStart(target);
            if (!previous) break;
            from = *previous;
        } else {
            from = lineStartOf(target);
        }
        std::deque<TextPosition> line;
        rowsUpTo(from, offsetOf(target), count - rows.size(), line);
        rows.insert(rows.begin(), line.begin(), line.end());
        target = from;
    }
    return {rows.begin(), rows.end()};
}

std::vector<TextPosition> TextRows::lastRows(uint32_t count) {
    const TextPosition end = dataEnd();
    TextWalker walker(scan_, end);
    uint8_t byte = 0;
    TextPosition from = textStart();
    // If the data ends with a line end, the last line is the one before that end; otherwise it is
    // the unfinished line the data stops in.
    if (walker.peekBack(byte) && isBreakByte(byte)) {
        from = previousLineStart(end).value_or(textStart());
    } else {
        from = lineStartOf(end);
    }
    std::deque<TextPosition> rows;
    rowsUpTo(from, offsetOf(end), count, rows);
    if (rows.size() < count) {
        const std::vector<TextPosition> before =
            rowsBefore(from, count - static_cast<uint32_t>(rows.size()));
        rows.insert(rows.begin(), before.begin(), before.end());
    }
    return {rows.begin(), rows.end()};
}

// Adds the counted breaks between the two places to the number in `from`; with `from.line` set to
// 0 the result is the difference alone.
uint32_t TextRows::lineAt(const TextPosition& from, const TextPosition& to) {
    TextWalker walker(scan_, from);
    const uint64_t end = offsetOf(to);
    uint32_t line = from.line;
    uint8_t byte = 0;
    while (offsetOf(walker.position()) < end && walker.forward(byte)) {
        if (isBreakByte(byte)) line += passBreak(walker, byte);
    }
    return line;
}

RETKA_MODULE_NAMESPACE_END
