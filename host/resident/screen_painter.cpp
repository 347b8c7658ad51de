/*
 * Turns the child's screen into a grid of cells, lays the module's page or a notice over it where
 * asked, and writes the terminal the difference from the grid it last drew. Each paint method
 * takes its target from childCells, lets draw append the needed sequences to one string, then
 * hands that string to sink_. The members shown_, sgr_, cursorRow_ and cursorColumn_ carry the
 * terminal's cells, pen and cursor from one paint to the next; an empty sgr_ or a cursor of -1
 * means unknown. That record goes stale once other output reaches the terminal, so
 * assumeShowsChild or invalidate must come before the next paint.
 */
#include "host/resident/screen_painter.h"

#include "platform/code_page_437.h"

#include "terminal/attribute_sgr.h"
#include "terminal/cp437.h"

#include <algorithm>
#include <climits>

namespace retka::host {

namespace {

constexpr int ROWS = platform::Video::ROWS;
constexpr int COLUMNS = platform::Video::COLUMNS;

// The sixteen colours of the PC's colour text modes, in PC order (blue in bit 0).
constexpr uint8_t PC_RGB[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// ANSI numbers keep red in bit 0 and blue in bit 2, the PC the other way round; green and
// brightness stay in place. ANSI 1 (red) gives 4, and 3 (red and green) gives 2 | 4 = 6.
uint8_t swapRedBlue(int ansi) {
    return static_cast<uint8_t>((ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2));
}

// An indexed colour below choices is mapped by its bits; any other goes through RGB to the closest
// table entry. With choices 8, index 9 fails the first test and is matched by distance against the
// eight dark colours.
uint8_t nearestPcColour(const ChildScreen& child, VTermColor colour, int choices) {
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < choices)
        return swapRedBlue(colour.indexed.idx);
    // This rewrites colour in place, which is a copy, so the caller's cell keeps its own form.
    vterm_state_convert_color_to_rgb(child.state(), &colour);
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < choices; ++i) {
        int dr = colour.rgb.red - PC_RGB[i][0], dg = colour.rgb.green - PC_RGB[i][1],
            db = colour.rgb.blue - PC_RGB[i][2];
        int distance = dr * dr + dg * dg + db * db;
        // The strict comparison leaves a tie with the lower PC number.
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return static_cast<uint8_t>(best);
}

} // namespace

uint8_t nearestAttribute(const ChildScreen& child, const VTermScreenCell& cell) {
    uint8_t foreground =
        VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? 7 : nearestPcColour(child, cell.fg, 16);
    uint8_t background =
        VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? 0 : nearestPcColour(child, cell.bg, 8);
    // Brightness is added before the swap, so in a reversed cell it moves to the background and is
    // masked off. Bold default text is 0x0F; bold and reversed it becomes foreground 0, background
    // 15 & 7, hence 0x70.
    if (cell.attrs.bold) foreground |= 0x08;
    if (cell.attrs.reverse) std::swap(foreground, background);
    return static_cast<uint8_t>(((background & 7) << 4) | (foreground & 0x0F));
}

// The result has the layout of PC text memory, a character byte and then its attribute: row 1,
// column 2 starts at (80 + 2) * 2 = 164. Places beyond a smaller child screen stay blanks in
// attribute 0x07.
PageBaseline pageFromChild(const ChildScreen& child) {
    PageBaseline page{};
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            uint8_t ch = ' ', attribute = 0x07;
            if (row < child.rows() && column < child.columns()) {
                VTermScreenCell cell = child.cell(row, column);
                uint32_t cp = cell.chars[0];
                // Zero marks an empty cell and -1 the right half of a wide character. Both stay a
                // blank but still take the cell's colours; a character that code page 437 lacks
                // becomes '?'.
                if (cp != 0 && cp != static_cast<uint32_t>(-1)) {
                    ch = terminal::cp437FromUnicode(static_cast<char32_t>(cp)).value_or('?');
                }
                attribute = nearestAttribute(child, cell);
            }
            page[(row * COLUMNS + column) * 2] = ch;
            page[(row * COLUMNS + column) * 2 + 1] = attribute;
        }
    }
    return page;
}

std::vector<ScreenPainter::Cell> ScreenPainter::childCells(const ChildScreen& child) const {
    std::vector<Cell> cells(static_cast<size_t>(child.rows() * child.columns()));
    for (int row = 0; row < child.rows(); ++row) {
        for (int column = 0; column < child.columns(); ++column) {
            VTermScreenCell at = child.cell(row, column);
            Cell& cell = cells[static_cast<size_t>(row * child.columns() + column)];
            cell.used = column < child.usedColumns(row);
            // The right half keeps an empty text, the mark by which draw and the overlays
            // recognise a wide character.
            if (at.chars[0] == static_cast<uint32_t>(-1)) continue;
            if (at.chars[0] == 0) {
                cell.text = " ";
                cell.erased = true;
                // A terminal clears a cell to its background alone.
                VTermScreenCell blank{};
                blank.fg.type = VTERM_COLOR_DEFAULT_FG;
                blank.bg = at.bg;
                cell.sgr = cellSgr(blank);
            } else {
                // A cell can hold a base character with combining marks, so its code points are
                // joined into one text.
                for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && at.chars[i] != 0; ++i)
                    platform::appendUtf8(cell.text, at.chars[i]);
                cell.sgr = cellSgr(at);
            }
        }
    }
    return cells;
}

// The child's own output has moved the cursor and changed the pen, so both are forgotten and the
// next draw sends them afresh.
void ScreenPainter::assumeShowsChild(const ChildScreen& child) {
    shown_ = childCells(child);
    columns_ = child.columns();
    sgr_.clear();
    cursorRow_ = cursorColumn_ = -1;
}

// Rows and columns count from 0 here and from 1 in the sequence, so 0, 0 is sent as 1;1. An
// unknown position of -1 equals no real target and so forces the move.
void ScreenPainter::moveTo(std::string& out, int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    cursorRow_ = row;
    cursorColumn_ = column;
}

// The target is row by row, columns cells to a row. Each cell sent is copied into shown_ in the
// same step; if the two parted, a later paint would skip a cell that is wrong on the terminal.
void ScreenPainter::draw(const std::vector<Cell>& target, int columns, std::string& out,
                         bool newRows) {
    if (shown_.size() != target.size() || columns_ != columns) {
        shown_.assign(target.size(), Cell{"\x01", "", false}); // matches nothing: all drawn
        columns_ = columns;
    }
    const int rows = columns > 0 ? static_cast<int>(target.size()) / columns : 0;
    for (int row = 0; row < rows; ++row) {
        const size_t rowStart = static_cast<size_t>(row * columns);
        // A changed row is cleared and shown_ is set to match, so the column loop below then
        // writes the cells that differ from a cleared default blank.
        if (newRows && !std::equal(target.begin() + static_cast<long>(rowStart),
                                   target.begin() + static_cast<long>(rowStart + columns),
                                   shown_.begin() + static_cast<long>(rowStart))) {
            moveTo(out, row, 0);
            // Clearing fills with the current background, so the pen is reset first.
            if (sgr_ != "0") out += "\x1b[0m";
            sgr_ = "0";
            out += "\x1b[2K";
            std::fill(shown_.begin() + static_cast<long>(rowStart),
                      shown_.begin() + static_cast<long>(rowStart + columns),
                      Cell{" ", "0", true, false});
        }
        // Cleared cells at the end of a row, past what the child wrote on it, are cleared
        // again (EL), not written as blanks, so that the row ends where the child's row ended.
        int erasedFrom = columns;
        // One EL fills with one background, so the walk back stops where the sgr differs from the
        // last cell's. If the child wrote 10 of 80 cells and the rest were cleared alike,
        // erasedFrom is 10.
        while (erasedFrom > 0 && target[rowStart + erasedFrom - 1].erased &&
               !target[rowStart + erasedFrom - 1].used &&
               target[rowStart + erasedFrom - 1].sgr == target[rowStart + columns - 1].sgr)
            --erasedFrom;
        for (int column = 0; column < columns; ++column) {
            size_t index = static_cast<size_t>(row * columns + column);
            if (target[index] == shown_[index]) continue;
            if (column >= erasedFrom) {
                moveTo(out, row, column);
                if (target[index].sgr != sgr_) {
                    out += "\x1b[" + target[index].sgr + "m";
                    sgr_ = target[index].sgr;
                }
                // EL clears through the row's end and leaves the cursor where it is, so the rest
                // of the row is recorded as shown and the recorded cursor still holds.
                out += "\x1b[K";
                std::copy(target.begin() + static_cast<long>(index),
                          target.begin() + static_cast<long>(rowStart + columns),
                          shown_.begin() + static_cast<long>(index));
                break;
            }
            // The right half of a wide character is drawn with its left half.
            int start = column;
            if (target[index].text.empty() && column > 0) --start;
            size_t at = static_cast<size_t>(row * columns + start);
            const Cell& cell = target[at];
            // An empty cell with no left half before it has nothing to print; recording it keeps
            // it from being looked at again on each paint.
            if (cell.text.empty()) {
                shown_[index] = target[index];
                continue;
            }
            moveTo(out, row, start);
            if (cell.sgr != sgr_) {
                out += "\x1b[" + cell.sgr + "m";
                sgr_ = cell.sgr;
            }
            out += cell.text;
            shown_[at] = cell;
            bool wide = start + 1 < columns && target[at + 1].text.empty();
            if (wide) shown_[at + 1] = target[at + 1];
            // With 80 columns, a wide character at 78 gives next 80 and the cursor becomes
            // unknown; a narrow one at 10 gives 11.
            int next = start + (wide ? 2 : 1);
            // At the last column the terminal waits to wrap: its column is no longer known.
            cursorColumn_ = next < columns ? next : -1;
            // The right half went out with its left half, so the loop goes on after it.
            if (wide) column = start + 1;
        }
    }
}

// The page has rows of COLUMNS cells, while the target has the child's width: in a child 100
// columns wide, row 1, column 0 is page offset 160 but target index 100.
void ScreenPainter::paintModule(const ChildScreen& child, const platform::Video& video,
                                const PageBaseline& baseline) {
    std::vector<Cell> target = childCells(child);
    const int columns = child.columns();
    const uint8_t* page = video.at(video.displaySegment());
    const bool monochrome = video.mode() == 7;
    for (int row = 0; row < ROWS && row < child.rows(); ++row) {
        for (int column = 0; column < COLUMNS && column < columns; ++column) {
            size_t offset = static_cast<size_t>((row * COLUMNS + column) * 2);
            // A cell equal to the baseline in both bytes keeps the child's own text and colours,
            // which the PC page can hold only approximately.
            if (page[offset] == baseline[offset] && page[offset + 1] == baseline[offset + 1])
                continue;
            size_t index = static_cast<size_t>(row * columns + column);
            // A wide character of the child cut by the module's cell loses its other half.
            if (target[index].text.empty() && column > 0) target[index - 1].text = " ";
            if (column + 1 < columns && target[index + 1].text.empty())
                target[index + 1].text = " ";
            Cell& cell = target[index];
            // Marked as written, so that draw does not take a module's blank for a cleared end of
            // row.
            cell.erased = false;
            cell.used = true;
            cell.text.clear();
            terminal::appendCp437Utf8(cell.text, page[offset]);
            // A sequence of ESC [ 0;7 m is six bytes long, and the cut below keeps the three of
            // 0;7.
            std::string sgr = terminal::attributeSgr(page[offset + 1], monochrome);
            // attributeSgr gives a whole sequence; the painter keeps parameters only.
            if (sgr.size() > 3 && sgr.compare(0, 2, "\x1b[") == 0 && sgr.back() == 'm')
                sgr = sgr.substr(2, sgr.size() - 3);
            cell.sgr = sgr;
        }
    }
    std::string out;
    draw(target, columns, out);
    platform::CursorState cursor = video.cursor(video.activePage());
    bool visible = !video.cursorHidden() && cursor.row < ROWS && cursor.column < COLUMNS &&
                   cursor.row < child.rows() && cursor.column < columns;
    // Drawing leaves the cursor after the last cell written, so it is placed once all cells are
    // out.
    if (visible) moveTo(out, cursor.row, cursor.column);
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    sink_(out);
}

// Each byte of the text fills one cell of the top row, so the text has to be of single-byte
// characters; what passes the last column is cut off.
void ScreenPainter::paintNotice(const ChildScreen& child, std::string_view text) {
    std::vector<Cell> target = childCells(child);
    const int columns = child.columns();
    for (int column = 0; column < static_cast<int>(text.size()) && column < columns; ++column) {
        size_t index = static_cast<size_t>(column);
        if (column + 1 < columns && target[index + 1].text.empty()) target[index + 1].text = " ";
        target[index] = {std::string(1, text[static_cast<size_t>(column)]), "0;7", false, true};
    }
    std::string out;
    draw(target, columns, out);
    out += "\x1b[?25l";
    sink_(out);
}

// The order matters: drawing modes, cells, the child's modes, then cursor and pen. Modes set after
// the cursor could move it again.
void ScreenPainter::paintChild(const ChildScreen& child, const TerminalModes& shown,
                               const TerminalModes& childModes) {
    const TerminalModes drawing = forDrawing(shown);
    std::string out = modeChanges(shown, drawing);
    draw(childCells(child), child.columns(), out, true);
    // Origin mode homes the cursor when it is set, and counts rows from the top margin.
    out += modeChanges(drawing, childModes);
    VTermPos cursor = child.cursor();
    // In origin mode rows count from the scroll region's top: cursor row 7 with scrollTop 5 gives
    // 2, sent as 3.
    const int row = childModes.originMode() ? cursor.row - childModes.scrollTop : cursor.row;
    // Sent directly and not through moveTo, whose record may no longer be true after the mode
    // changes and could suppress the move.
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(cursor.col + 1) + "H";
    out += "\x1b[" + child.penSgr() + "m";
    out += child.cursorVisible() ? "\x1b[?25h" : "\x1b[?25l";
    sink_(out);
    // From here on the child's own output draws: what the terminal shows is not followed.
    sgr_.clear();
    cursorRow_ = cursorColumn_ = -1;
}

} // namespace retka::host
