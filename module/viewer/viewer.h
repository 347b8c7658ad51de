// The file viewer: 17 rows of the current file's text on screen rows 4 to 20, written straight
// into the character bytes of the video buffer, paged through the file scan's blocks. It
// serves Browse (a whole file from its first line) and the find review (a page around each
// find, whose first character is marked). The keys are the viewer's own for scrolling and
// Go To Line; the others are handed to the handlers its user gives it.
#pragma once

#include "module/frame/frame.h"
#include "module/viewer/text_rows.h"

#include <array>
#include <functional>
#include <optional>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t TEXT_TOP_ROW = 4;
inline constexpr uint8_t PAGE_ROWS = 17;
inline constexpr uint8_t FIND_MARK = 0xF0; // black on white, blinking

// How the user leaves the page.
enum class ViewerExit : uint8_t { NextFind, NextFile, SkipDirectory, Stop };

// What a key asks of the viewer.
enum class ViewerCommand : uint8_t {
    Refused,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    GoToLine,
    // handled by the viewer's user
    FileManagement,
    Pause,
    SkipDirectory,
    NextFile,
    Stop,
    Enter,
};
inline constexpr size_t VIEWER_COMMANDS = static_cast<size_t>(ViewerCommand::Enter) + 1;

ViewerCommand viewerCommandOf(KeyCode key);

class Viewer;
// A handler stays on the page (nothing) or leaves it.
using ViewerHandler = std::function<std::optional<ViewerExit>(Viewer&)>;
using ViewerHandlers = std::array<ViewerHandler, VIEWER_COMMANDS>;

// What its user draws around the text area.
struct ViewerScreen {
    std::function<void()> drawHelp;      // rows 21-24 (and row 3's "PgUp")
    std::function<void()> drawRunScreen; // rows 0-3, after the screen was left (pause, utility)
};

class Viewer {
public:
    Viewer(Frame& frame, FileScan& scan, ViewerScreen screen);

    Frame& frame() { return frame_; }
    FileScan& scan() { return scan_; }

    // --- the page ---
    void home();
    void end();
    // Moves the top by n rows; true when the start or the end stopped the move first. Forward,
    // the top stops once the page shows the file's last row; with fillLastPage a page that
    // would not be full becomes the last page.
    bool lineForward(uint32_t rows, bool fillLastPage = false);
    bool lineBackward(uint32_t rows);
    // The row of the find third on the page, or the file's first or last page near its ends;
    // the find's first character is marked whenever the page shows it.
    void positionAtFind(const TextPosition& find);
    // Moves to a text line (Go To Line after the number is read).
    void goToLine(uint32_t line);
    void showPage();
    // The whole screen again: rows 4-24 cleared, the help, the page; after the screen was
    // left, the run's rows too.
    void redraw(bool afterLeaving);
    // Gives the marked cell its colour back (the find is no longer shown).
    void removeMark();

    const TextPosition& top() const { return top_; }
    bool atTop() const { return atTop_; }
    bool atEnd() const { return atEnd_; }
    // The line number of the top (counted when not known yet).
    uint32_t topLine();

    // The key loop: scrolling and Go To Line here, every other key to its handler. A failure
    // of the file scan leaves the page as the failure says.
    ViewerExit run(const ViewerHandlers& handlers);

private:
    struct MarkedCell {
        uint8_t row = 0, column = 0, attribute = 0;
    };

    void setTop(const TextPosition& top, bool lineKnown);
    void showLastPageFrom(TextPosition lastRow, bool lineKnown);
    TextPosition rowsBack(TextPosition from, uint32_t rows, bool* reachedTop = nullptr);
    std::optional<ViewerExit> failureExit() const;

    Frame& frame_;
    FileScan& scan_;
    TextRows rows_;
    ViewerScreen screen_;

    TextPosition top_;
    bool topLineKnown_ = true;
    TextPosition anchor_; // a row start whose line number is known
    bool atTop_ = true;
    bool atEnd_ = false;
    std::optional<TextPosition> find_;
    std::optional<MarkedCell> marked_;
};

// The handlers Browse starts from: F the next file, D the rest of the directory, Esc stop,
// P pause (when the resident program allows it), M the file-management box (full build);
// Enter is refused.
ViewerHandlers browseHandlers(std::function<void(Frame&, uint8_t utility)> fileManagement,
                              bool compressedFile);

// P: the search is kept and the module returns to the resident program; when the user goes
// on, the file is opened again and the screen drawn again. Nothing when pausing is not
// allowed.
std::optional<ViewerExit> pauseFromViewer(Viewer& viewer);

RETKA_MODULE_NAMESPACE_END
