/*
 * Plays terminal output on a grid of cells, so that tests can ask what a terminal would show.
 * play() cuts the bytes into control sequences for control() and characters for put(); position,
 * colours and cursor state carry over from one call to the next. What it does not know is
 * collected in unknown_ instead of being skipped silently.
 */
#include "tests/terminal/terminal_screen.h"

#include <cstdio>

namespace retka::terminal::testing {

TerminalScreen::TerminalScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}

void TerminalScreen::play(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            size_t end = i + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
            // A sequence cut off by the end of the bytes is not continued by the next call, so
            // each call needs whole sequences.
            if (end == bytes.size()) {
                unknown_.push_back(std::string(bytes.substr(i)));
                return;
            }
            control(bytes.substr(i + 2, end - i - 2), bytes[end]);
            i = end + 1;
        } else if (byte < 0x20 || byte == 0x7F) {
            unknown_.push_back(std::string(1, static_cast<char>(byte)));
            ++i;
        } else {
            // The first byte gives the length in UTF-8: 0xE2 means 3, so a box-drawing glyph fills
            // one cell.
            size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            put(bytes.substr(i, length));
            i += length;
        }
    }
}

void TerminalScreen::control(std::string_view parameters, char final) {
    if (final == 'H') {
        // Numbers that are left out keep the value 1.
        int row = 1;
        int column = 1;
        if (!parameters.empty())
            std::sscanf(std::string(parameters).c_str(), "%d;%d", &row, &column);
        row_ = row - 1;
        column_ = column - 1;
    } else if (final == 'J' && parameters == "2") {
        for (Cell& cell : cells_) cell = Cell{" ", sgr_};
    } else if (final == 'm') {
        // The parameters replace the old ones and are not merged, so a sequence that does not
        // begin with a reset loses what came before.
        sgr_ = parameters.empty() ? "0" : std::string(parameters);
    } else if (final == 'h' && parameters == "?25") {
        cursorVisible_ = true;
    } else if (final == 'l' && parameters == "?25") {
        cursorVisible_ = false;
    } else {
        unknown_.push_back(std::string(parameters) + final);
    }
}

void TerminalScreen::put(std::string_view glyph) {
    if (row_ >= 0 && row_ < rows_ && column_ >= 0 && column_ < columns_) {
        cells_[row_ * columns_ + column_] = Cell{std::string(glyph), sgr_};
        ++cellsWritten_;
    }
    // Like a terminal at the right margin, the cursor stays on the last column.
    if (column_ < columns_ - 1) ++column_;
}

std::string TerminalScreen::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c < columns_; ++c) out += cell(row, c).glyph;
    return out;
}

std::string printable(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte == 0x1B) {
            out += "\\e";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace retka::terminal::testing
