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
#include <vector>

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
    Left, // scrolls as Up does, but for the marking cursor
    Right,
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
    Export,   // E: mark for export, or export the find
    Redefine, // R: another export target; while marking, mark and return
    FileName, // N: mark with the file name
    Skip,     // X: skip the find
};
inline constexpr size_t VIEWER_COMMANDS = static_cast<size_t>(ViewerCommand::Skip) + 1;

ViewerCommand viewerCommandOf(KeyCode key);

// One row of the page as drawn: where it starts and where the byte of each cell lies.
struct PageRow {
    TextPosition start;
    uint8_t cells = 0;
    std::array<TextPosition, ROW_CELLS> bytes{};

    // The byte under a column of the row's text (its last cell beyond the text); an empty
    // row is its line end.
    TextPosition at(uint8_t column) const {
        if (cells == 0) return start;
        return bytes[column < cells ? column : cells - 1];
    }
};

// A stretch of the text from one byte to another, both included, in file order.
struct TextSpan {
    TextPosition first, last;
};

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
    // Go To Line: the number asked for on rows 21-24, then the page moved so that the line
    // is its first, or with lineAtBottom its last (the page starts 16 lines before it). The
    // caller draws the help and the page again.
    void askGoToLine(bool lineAtBottom = false);
    // The arrows, PageUp, PageDown, Home and End as the viewer's keys move the page; true when
    // its top moved (the page is not drawn).
    bool scroll(ViewerCommand command);
    void showPage();
    // The whole screen again: rows 4-24 cleared, the help, the page; after the screen was
    // left, the run's rows too.
    void redraw(bool afterLeaving);
    // Gives the marked cell and a highlighted span their colours back (the find is no longer
    // shown).
    void removeMark();
    // The cells of the span get the attribute, at once and whenever the page shows them (an
    // empty row in the span: its first cell); nothing takes the highlight away.
    void highlight(std::optional<TextSpan> span, uint8_t attribute);

    // The rows of text on the page last drawn (fewer than 17 at the end of a short file).
    uint8_t shownRows() const { return shownRows_; }
    const PageRow& pageRow(uint8_t row) const { return page_[row]; }
    // Positions compare by their place in the file.
    uint64_t offsetOf(const TextPosition& at) const { return rows_.offsetOf(at); }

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
    void applyHighlight(uint8_t* screen);
    void removeHighlight(uint8_t* screen);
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
    std::vector<PageRow> page_;
    uint8_t shownRows_ = 0;
    std::optional<TextSpan> highlight_;
    uint8_t highlightAttribute_ = 0;
    std::vector<MarkedCell> highlighted_; // with the colours they had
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
