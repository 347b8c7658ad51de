/*
 * Each frame is gathered in one string and handed to the sink in a single call, or not at all when
 * nothing changed. The drawing steps compare what they want with a model of the terminal (cells,
 * SGR, cursor place and visibility) and update it as they append, so the model holds only while
 * nobody else writes to the terminal. Cells come first and the cursor last, because drawing moves
 * it.
 */
#include "terminal/renderer.h"

#include "terminal/attribute_sgr.h"
#include "terminal/cp437.h"

#include <algorithm>
#include <utility>

namespace retka::terminal {

namespace {

using platform::Video;

constexpr std::string_view RESET_ATTRIBUTES = "\x1b[0m";
constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";

} // namespace

Renderer::Renderer(OutputSink sink, int columns, int rows)
    : sink_(std::move(sink)), columns_(columns), rows_(rows) {}

void Renderer::resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // Terminals rearrange or lose their contents when resized.
    invalidate();
}

// No row is -1 and no wanted state is Unknown, so the next moveTo() and showCursor() write their
// sequences in full.
void Renderer::invalidate() {
    shownValid_ = false;
    tooSmallShown_ = false;
    sgr_.clear();
    cursorRow_ = cursorColumn_ = -1;
    cursorShown_ = CursorShown::Unknown;
}

bool Renderer::fits() const {
    return columns_ >= Video::COLUMNS && rows_ >= Video::ROWS;
}

void Renderer::render(const Video& video) {
    std::string out;
    if (!fits()) {
        // Written once; the message then stays until resize() or invalidate() clears the flag.
        if (!tooSmallShown_) drawTooSmall(out);
    } else {
        drawCells(video, out);
        drawCursor(video, out);
    }
    if (!out.empty()) sink_(out);
}

void Renderer::drawTooSmall(std::string& out) {
    out += RESET_ATTRIBUTES;
    out += HIDE_CURSOR;
    out += CLEAR_SCREEN;
    out += "\x1b[H";
    // Cut to the width so that it does not wrap; max() keeps a negative width from becoming a huge
    // size_t.
    out += TERMINAL_TOO_SMALL.substr(0, static_cast<size_t>(std::max(columns_, 0)));
    // Clears both fields set below, so it has to come before them.
    invalidate();
    tooSmallShown_ = true;
    cursorShown_ = CursorShown::Hidden;
}

void Renderer::drawCells(const Video& video, std::string& out) {
    bool monochrome = video.mode() == 7;
    // The mode takes part in choosing the SGR, so cells with unchanged bytes may still need
    // drawing.
    if (monochrome != shownMonochrome_) shownValid_ = false;
    if (!shownValid_) {
        // The margins of a larger terminal stay in its own colours.
        out += RESET_ATTRIBUTES;
        out += CLEAR_SCREEN;
        sgr_ = RESET_ATTRIBUTES;
    }
    const uint8_t* page = video.at(video.displaySegment());
    for (int row = 0; row < Video::ROWS; ++row) {
        for (int column = 0; column < Video::COLUMNS; ++column) {
            // Two bytes a cell, character then attribute: row 1, column 2 is index 82, bytes 164
            // and 165.
            int index = row * Video::COLUMNS + column;
            Cell cell{page[2 * index], page[2 * index + 1]};
            if (shownValid_ && shown_[index] == cell) continue;
            // The cursor would flicker across the screen while the cells are drawn.
            if (cursorShown_ != CursorShown::Hidden) showCursor(out, false);
            moveTo(out, row, column);
            std::string sgr = attributeSgr(cell.attribute, monochrome);
            if (sgr != sgr_) {
                out += sgr;
                sgr_ = std::move(sgr);
            }
            size_t before = out.size();
            appendCp437Utf8(out, cell.ch);
            // A terminal may count a glyph outside ASCII as wide, or as nothing; and after the
            // last column the cursor waits to wrap. Either way its place is not known.
            bool ascii = out.size() - before == 1;
            cursorColumn_ = ascii && column + 1 < Video::COLUMNS ? column + 1 : -1;
            shown_[index] = cell;
        }
    }
    // While this was false no cell was skipped, so shown_ is now complete.
    shownValid_ = true;
    shownMonochrome_ = monochrome;
}

void Renderer::drawCursor(const Video& video, std::string& out) {
    platform::CursorState cursor = video.cursor(video.activePage());
    // A cursor outside the page, say at row 25, counts as hidden and is not moved to.
    bool visible =
        !video.cursorHidden() && cursor.row < Video::ROWS && cursor.column < Video::COLUMNS;
    if (visible) moveTo(out, cursor.row, cursor.column);
    showCursor(out, visible);
}

void Renderer::moveTo(std::string& out, int row, int column) {
    // Neighbouring cells cost no move: after an ASCII cell at column 5 the cursor already stands
    // at column 6.
    if (row == cursorRow_ && column == cursorColumn_) return;
    // CUP: rows and columns count from 1.
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Renderer::showCursor(std::string& out, bool visible) {
    CursorShown wanted = visible ? CursorShown::Visible : CursorShown::Hidden;
    if (cursorShown_ == wanted) return;
    out += visible ? SHOW_CURSOR : HIDE_CURSOR;
    cursorShown_ = wanted;
}

} // namespace retka::terminal
