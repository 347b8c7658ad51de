// A small model of an ANSI terminal for the renderer tests: it plays back the escape
// sequences the renderer writes (CUP, ED 2, SGR, DECTCEM) and keeps, per cell, the glyph and
// the SGR that drew it, so that tests can read rows as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace retka::terminal::testing {

class TerminalScreen {
public:
    TerminalScreen(int columns, int rows);

    void play(std::string_view bytes);

    // The glyphs of a row from a column on, as UTF-8.
    std::string text(int row, int column, int length) const;
    // The SGR parameters ("0;93;44") that drew the cell.
    const std::string& sgr(int row, int column) const { return cell(row, column).sgr; }
    // Cells written since the model was made, clears not counted.
    int cellsWritten() const { return cellsWritten_; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    // Sequences the model does not know; a test expects none.
    const std::vector<std::string>& unknown() const { return unknown_; }

private:
    struct Cell {
        std::string glyph = " ";
        std::string sgr = "0";
    };
    const Cell& cell(int row, int column) const { return cells_[row * columns_ + column]; }
    void control(std::string_view parameters, char final);
    void put(std::string_view glyph);

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    int row_ = 0;
    int column_ = 0;
    bool cursorVisible_ = true;
    std::string sgr_ = "0";
    int cellsWritten_ = 0;
    std::vector<std::string> unknown_;
};

// Escapes control bytes, for failure messages.
std::string printable(std::string_view bytes);

} // namespace retka::terminal::testing
