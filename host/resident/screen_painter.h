// Draws on the real terminal what libvterm keeps of the child's screen, with the module's
// page over its top-left 80 x 25 cells where the module changed them. It keeps what the
// terminal shows and writes only the cells that differ.
#pragma once

#include "host/resident/child_screen.h"
#include "host/resident/terminal_modes.h"
#include "platform/video.h"
#include "terminal/fd_output.h"

#include <array>
#include <string>
#include <vector>

namespace retka::host {

// The module's page as it was made from the child's screen: cells still equal to it show the
// child's own cells.
using PageBaseline = std::array<uint8_t, platform::Video::ROWS * platform::Video::COLUMNS * 2>;

// The child's top-left 80 x 25 cells as PC characters and the nearest PC attributes.
PageBaseline pageFromChild(const ChildScreen& child);
// The PC attribute nearest to a cell's colours and attributes.
uint8_t nearestAttribute(const ChildScreen& child, const VTermScreenCell& cell);

class ScreenPainter {
public:
    explicit ScreenPainter(terminal::OutputSink sink) : sink_(std::move(sink)) {}

    // The terminal shows the child's screen as the child drew it there.
    void assumeShowsChild(const ChildScreen& child);
    // Nothing is known of what the terminal shows: the next paint draws every cell.
    void invalidate() { shown_.clear(); }
    // The module's page over the child; the module's cursor.
    void paintModule(const ChildScreen& child, const platform::Video& video,
                     const PageBaseline& baseline);
    // A one-line notice at the top-left over the child.
    void paintNotice(const ChildScreen& child, std::string_view text);
    // The child's screen alone, with its cursor, pen and modes, ready for its output to go on.
    // shown: the modes the terminal is in; the cells are drawn in forDrawing(shown).
    void paintChild(const ChildScreen& child, const TerminalModes& shown,
                    const TerminalModes& childModes);

private:
    struct Cell {
        std::string text; // UTF-8; empty for the right half of a wide character
        std::string sgr;
        bool erased = false; // never written since it was cleared
        bool used = false;   // a cell of the row's own, written once (see usedColumns)
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> childCells(const ChildScreen& child) const;
    // newRows: a row that changed is cleared whole and written again, so that the terminal
    // (tmux among them) holds only what the child wrote on it and not cleared blanks.
    void draw(const std::vector<Cell>& target, int columns, std::string& out, bool newRows = false);
    void moveTo(std::string& out, int row, int column);

    terminal::OutputSink sink_;
    std::vector<Cell> shown_;
    int columns_ = 0;
    std::string sgr_;
    int cursorRow_ = -1;
    int cursorColumn_ = -1;
};

} // namespace retka::host
