/*
 * Shows a page of the file's text in video memory and moves it by keys. The state is top_, the
 * first row shown: scrolling, going to a line and positioning at a find only change it, and
 * showPage then draws from it. run() reads keys, handles movement itself and passes other commands
 * to the caller's handlers until one returns an exit or the scan fails. Colours are changed in
 * place with the old attribute saved, so marks must be taken off before the cells are drawn anew.
 */
#include "module/viewer/viewer.h"

#include "module/viewer/go_to_line.h"

#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t BLANK = 0x20;
constexpr uint32_t CONTEXT_ROWS = 2;    // rows of text above a find
constexpr uint32_t ROWS_AFTER_FIND = 7; // fewer after the find: the file's last page
} // namespace

Viewer::Viewer(Frame& frame, FileScan& scan, ViewerScreen screen)
    : frame_(frame), scan_(scan), rows_(scan), screen_(std::move(screen)), top_(rows_.textStart()),
      anchor_(top_), page_(PAGE_ROWS) {}

// anchor_ is the last top whose line number was known. It stays behind when the number is unknown,
// so topLine() has a place to count from.
void Viewer::setTop(const TextPosition& top, bool lineKnown) {
    top_ = top;
    topLineKnown_ = lineKnown;
    if (lineKnown) anchor_ = top;
}

uint32_t Viewer::topLine() {
    if (!topLineKnown_) {
        if (rows_.offsetOf(anchor_) <= rows_.offsetOf(top_)) {
            top_.line = rows_.lineAt(anchor_, top_);
        } else {
            TextPosition from = top_;
            from.line = 0;
            top_.line = anchor_.line - rows_.lineAt(from, anchor_);
        }
        setTop(top_, true);
    }
    return top_.line;
}

void Viewer::home() {
    setTop(rows_.textStart(), true);
}

// Gives the earliest of up to `rows` rows before `from`, or `from` itself when there are none.
// `reachedTop` is set only when fewer were found, so the caller must start it as false.
TextPosition Viewer::rowsBack(TextPosition from, uint32_t rows, bool* reachedTop) {
    const std::vector<TextPosition> before = rows_.rowsBefore(from, rows);
    if (before.size() < rows && reachedTop != nullptr) *reachedTop = true;
    return before.empty() ? from : before.front();
}

// One row less than a page goes back, so `lastRow` itself fills the bottom row.
void Viewer::showLastPageFrom(TextPosition lastRow, bool lineKnown) {
    setTop(rowsBack(lastRow, PAGE_ROWS - 1), lineKnown);
}

// The last page is found from the end of the data; its line number is counted only when
// needed.
void Viewer::end() {
    setTop(rows_.lastRows(PAGE_ROWS).front(), false);
}

// Collects row starts from the top until there are enough for the new page. If the data ends
// first, the top stops where the last row sits at the bottom: with exactly one page left it does
// not move. True means the full distance was not available.
bool Viewer::lineForward(uint32_t rows, bool fillLastPage) {
    std::vector<TextPosition> starts{top_};
    while (starts.size() < rows + PAGE_ROWS) {
        const RowWalk row = rows_.walkRow(starts.back());
        if (row.last || rows_.failed()) break;
        starts.push_back(row.next);
    }
    if (starts.size() >= rows + PAGE_ROWS) {
        setTop(starts[rows], topLineKnown_);
        return false;
    }
    if (starts.size() >= PAGE_ROWS) {
        setTop(starts[starts.size() - PAGE_ROWS], topLineKnown_);
    } else if (fillLastPage) {
        // Less than a page was on screen: only a caller that asks for it gets the page filled from
        // above, otherwise the top stays.
        showLastPageFrom(starts.back(), topLineKnown_);
    }
    return true;
}

bool Viewer::lineBackward(uint32_t rows) {
    bool reachedTop = false;
    setTop(rowsBack(top_, rows, &reachedTop), topLineKnown_);
    return reachedTop;
}

// Leaves find_ set, so showPage marks the cell whenever its row is on the page. A find 200 visible
// cells into its line lies on the line's third row, at column 40.
void Viewer::positionAtFind(const TextPosition& find) {
    find_ = find;
    // The find's row: its line from the start, 80 cells a row.
    TextPosition findRow = rows_.lineStartOf(find);
    for (;;) {
        const RowWalk row = rows_.walkRow(findRow, nullptr, &find);
        // The last test stops at a find that has no column, such as the LF of a CR LF: the row
        // that passes over it is taken.
        if (row.findColumn >= 0 || row.last || rows_.failed() ||
            rows_.offsetOf(row.next) > rows_.offsetOf(find)) {
            break;
        }
        findRow = row.next;
    }
    TextPosition after = findRow;
    uint32_t following = 0;
    for (; following < ROWS_AFTER_FIND; ++following) {
        const RowWalk row = rows_.walkRow(after);
        if (row.last || rows_.failed()) break;
        after = row.next;
    }
    // Near the end `after` has stopped on the last row, so the last page is shown; otherwise the
    // find gets its context rows above it, or fewer at the top of the file.
    if (following < ROWS_AFTER_FIND) {
        showLastPageFrom(after, true);
    } else {
        setTop(rowsBack(findRow, CONTEXT_ROWS), true);
    }
}

void Viewer::goToLine(uint32_t line) {
    if (line <= 1) {
        home();
        return;
    }
    // topLine() also stores the number in top_, and both searches below start from it.
    const uint32_t current = topLine();
    if (line == current) return;
    if (line < current) {
        // Back past every line of that number, then forward to the first of them.
        TextPosition at = rows_.lineStartOf(top_);
        while (at.line >= line) {
            const std::optional<TextPosition> previous = rows_.previousLineStart(at);
            if (!previous || rows_.failed()) break;
            at = *previous;
        }
        while (at.line < line) {
            const std::optional<TextPosition> next = rows_.nextLineStart(at);
            if (!next || rows_.failed()) break;
            at = *next;
        }
        setTop(at, true);
        return;
    }
    TextPosition at = top_;
    while (at.line < line) {
        const std::optional<TextPosition> next = rows_.nextLineStart(at);
        if (!next || rows_.failed()) {
            // The end of the file came first: the last page.
            for (;;) {
                const RowWalk row = rows_.walkRow(at);
                if (row.last || rows_.failed()) break;
                at = row.next;
            }
            showLastPageFrom(at, true);
            return;
        }
        at = *next;
    }
    setTop(at, true);
}

void Viewer::askGoToLine(bool lineAtBottom) {
    const std::optional<uint32_t> line = askLineNumber(frame_.console);
    if (!line) return;
    if (!lineAtBottom) {
        goToLine(*line);
    } else if (*line <= PAGE_ROWS) {
        home();
    } else {
        goToLine(*line - (PAGE_ROWS - 1));
    }
}

// Reports whether the top really moved, so that a key with no effect causes no drawing.
bool Viewer::scroll(ViewerCommand command) {
    const uint64_t before = rows_.offsetOf(top_);
    switch (command) {
    case ViewerCommand::Up:
    case ViewerCommand::Left: lineBackward(1); break;
    case ViewerCommand::Down:
    case ViewerCommand::Right: lineForward(1); break;
    case ViewerCommand::PageUp:
        // atTop_ is from the last showPage.
        if (!atTop_) lineBackward(PAGE_ROWS);
        break;
    case ViewerCommand::PageDown: lineForward(PAGE_ROWS, true); break;
    case ViewerCommand::Home: home(); break;
    case ViewerCommand::End: end(); break;
    default: break;
    }
    return rows_.offsetOf(top_) != before;
}

namespace {
// A cell is two bytes, character then attribute: with 80 columns, row 4 and column 10 give (4 * 80
// + 10) * 2 + 1 = 661.
uint8_t& attributeAt(uint8_t* screen, uint8_t row, uint8_t column) {
    return screen[(row * platform::Video::COLUMNS + column) * 2 + 1];
}
} // namespace

void Viewer::removeMark() {
    platform::Video& video = frame_.machine().video;
    uint8_t* screen = video.at(frame_.console.video().screen_segment);
    // The highlight went on after the mark: it comes off first.
    removeHighlight(screen);
    if (marked_) attributeAt(screen, marked_->row, marked_->column) = marked_->attribute;
    marked_.reset();
    video.touch();
}

// Replaces the earlier highlight; an empty `span` just takes it off. The span is kept, so showPage
// puts it back on the rows in view after each scroll.
void Viewer::highlight(std::optional<TextSpan> span, uint8_t attribute) {
    platform::Video& video = frame_.machine().video;
    uint8_t* screen = video.at(frame_.console.video().screen_segment);
    removeHighlight(screen);
    highlight_ = span;
    highlightAttribute_ = attribute;
    applyHighlight(screen);
    video.touch();
}

// Goes from the newest entry to the oldest, so the attribute saved first for a cell is the one
// that remains.
void Viewer::removeHighlight(uint8_t* screen) {
    for (auto cell = highlighted_.rbegin(); cell != highlighted_.rend(); ++cell) {
        attributeAt(screen, cell->row, cell->column) = cell->attribute;
    }
    highlighted_.clear();
}

void Viewer::applyHighlight(uint8_t* screen) {
    if (!highlight_) return;
    const uint64_t first = rows_.offsetOf(highlight_->first);
    const uint64_t last = rows_.offsetOf(highlight_->last);
    auto inSpan = [&](const TextPosition& at) {
        const uint64_t offset = rows_.offsetOf(at);
        return offset >= first && offset <= last;
    };
    for (uint8_t r = 0; r < shownRows_; ++r) {
        const PageRow& row = page_[r];
        const auto screenRow = static_cast<uint8_t>(TEXT_TOP_ROW + r);
        // A row without cells is treated as having one, so an empty line inside the span can still
        // be seen as marked.
        const uint8_t cells = row.cells == 0 ? 1 : row.cells;
        for (uint8_t c = 0; c < cells; ++c) {
            if (!inSpan(row.at(c))) continue;
            uint8_t& attribute = attributeAt(screen, screenRow, c);
            // The saved attribute may be the find's mark, which is why the highlight must come off
            // before the mark does.
            highlighted_.push_back({screenRow, c, attribute});
            attribute = highlightAttribute_;
        }
    }
}

// Straight into the video buffer: the character byte of every cell, the attributes left as
// they are but for the find's cell.
void Viewer::showPage() {
    // Must come before top_ is drawn: only characters are rewritten below, and old colours would
    // stay on the new text.
    removeMark();
    platform::Video& video = frame_.machine().video;
    uint8_t* screen = video.at(frame_.console.video().screen_segment);
    const TextPosition* find = find_ ? &*find_ : nullptr;
    TextPosition at = top_;
    bool ended = false;
    shownRows_ = 0;
    for (uint8_t r = 0; r < PAGE_ROWS; ++r) {
        const auto screenRow = static_cast<uint8_t>(TEXT_TOP_ROW + r);
        uint8_t* cells = screen + screenRow * platform::Video::COLUMNS * 2;
        uint8_t shown = 0;
        if (!ended) {
            PageRow& pageRow = page_[r];
            pageRow.start = at;
            const RowWalk row = rows_.walkRow(at, cells, find, pageRow.bytes.data());
            shown = pageRow.cells = row.cells;
            ++shownRows_;
            if (row.findColumn >= 0) {
                const auto column = static_cast<uint8_t>(row.findColumn);
                // The attribute is saved before it is overwritten; removeMark() needs it.
                marked_ = MarkedCell{screenRow, column, cells[column * 2 + 1]};
                cells[column * 2 + 1] = FIND_MARK;
            }
            ended = row.last || rows_.failed();
            at = row.next;
        }
        // Blanks what the walk did not write: the rest of a short row, or a whole row past the end
        // of the data.
        for (uint8_t c = shown; c < ROW_CELLS; ++c) cells[c * 2] = BLANK;
    }
    atTop_ = rows_.same(top_, rows_.textStart());
    atEnd_ = ended;
    // Comes last because it needs the page's cell positions and the find's mark already in place.
    applyHighlight(screen);
    video.touch();
}

// The marks go before the window is cleared; restored later, their saved attributes would land on
// the fresh screen.
void Viewer::redraw(bool afterLeaving) {
    removeMark();
    Console& console = frame_.console;
    console.clearWindow(TEXT_TOP_ROW, 0, 24, 79, console.colours.interior);
    if (afterLeaving && screen_.drawRunScreen) screen_.drawRunScreen();
    if (screen_.drawHelp) screen_.drawHelp();
    showPage();
}

std::optional<ViewerExit> Viewer::failureExit() const {
    switch (scan_.failure()) {
    case ScanFailure::None: return std::nullopt;
    case ScanFailure::SkipFile: return ViewerExit::NextFile;
    case ScanFailure::Stop:
    case ScanFailure::LeaveFunction: break;
    }
    return ViewerExit::Stop;
}

// The failure test stands before each key, so a read that failed while scrolling or drawing ends
// the viewer without waiting for another one.
ViewerExit Viewer::run(const ViewerHandlers& handlers) {
    Console& console = frame_.console;
    for (;;) {
        if (const std::optional<ViewerExit> failed = failureExit()) return *failed;
        const ViewerCommand command = viewerCommandOf(console.readKey());
        switch (command) {
        case ViewerCommand::Refused: console.beep(); break;
        case ViewerCommand::Up:
        case ViewerCommand::Down:
        case ViewerCommand::Left:
        case ViewerCommand::Right:
        case ViewerCommand::PageUp:
        case ViewerCommand::PageDown:
        case ViewerCommand::Home:
        case ViewerCommand::End:
            if (scroll(command)) showPage();
            break;
        case ViewerCommand::GoToLine:
            askGoToLine();
            // The prompt has overwritten the help rows, even if it was cancelled.
            if (screen_.drawHelp) screen_.drawHelp();
            showPage();
            break;
        default: {
            const ViewerHandler& handler = handlers[static_cast<size_t>(command)];
            // A command the caller gave no handler is refused with a beep; a handler that returns
            // nothing keeps the viewer running.
            if (!handler) {
                console.beep();
                break;
            }
            if (const std::optional<ViewerExit> exit = handler(*this)) return *exit;
            break;
        }
        }
    }
}

RETKA_MODULE_NAMESPACE_END
