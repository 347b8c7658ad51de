// Draws the displayed video page on the terminal. It keeps a copy of what the terminal shows
// and writes only the cells that changed, with plain cursor-position and SGR sequences.
#pragma once

#include "platform/video.h"
#include "terminal/fd_output.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace retka::terminal {

inline constexpr std::string_view TERMINAL_TOO_SMALL =
    "Retka needs a terminal of at least 80 x 25 characters.";

class Renderer {
public:
    explicit Renderer(OutputSink sink, int columns = platform::Video::COLUMNS,
                      int rows = platform::Video::ROWS);

    // The terminal's size changed (or may have): the next frame draws everything again.
    void resize(int columns, int rows);
    // Forget what the terminal shows, after someone else wrote to it.
    void invalidate();
    // Brings the terminal up to date with the video page on display and its cursor.
    void render(const platform::Video& video);
    // The terminal holds the 80 x 25 screen; when not, it shows TERMINAL_TOO_SMALL instead.
    bool fits() const;

private:
    struct Cell {
        uint8_t ch = 0;
        uint8_t attribute = 0;
        bool operator==(const Cell&) const = default;
    };
    enum class CursorShown { Unknown, Visible, Hidden };

    void drawTooSmall(std::string& out);
    void drawCells(const platform::Video& video, std::string& out);
    void drawCursor(const platform::Video& video, std::string& out);
    void moveTo(std::string& out, int row, int column);
    void showCursor(std::string& out, bool visible);

    OutputSink sink_;
    int columns_;
    int rows_;
    std::array<Cell, platform::Video::ROWS * platform::Video::COLUMNS> shown_{};
    bool shownValid_ = false; // the terminal shows shown_
    bool shownMonochrome_ = false;
    bool tooSmallShown_ = false;
    std::string sgr_;    // the SGR in effect; empty when unknown
    int cursorRow_ = -1; // where the terminal's cursor is; -1 when unknown
    int cursorColumn_ = -1;
    CursorShown cursorShown_ = CursorShown::Unknown;
};

} // namespace retka::terminal
