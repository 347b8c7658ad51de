/*
 * Shows the subdirectory files list in a boxed window of 17 rows, either scrolled by keys or run
 * through window by window without reading a key here. The lines are unpacked once, when the
 * screen object is made, and top_ is the index of the line in the first row. Drawing and scrolling
 * both work from top_, so a move changes it before it touches the screen. The region beneath is
 * saved before the box is drawn and put back at the end.
 */
#include "module/files/subdirectory_files_screen.h"

#include <algorithm>
#include <cstdio>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BOX_TOP = 3, BOX_LEFT = 0, BOX_BOTTOM = 24, BOX_RIGHT = 72;
constexpr uint8_t RULE_ROW = 21, RULE_COLUMN = 1, RULE_LENGTH = 71;
constexpr uint8_t WINDOW_TOP = 4, WINDOW_BOTTOM = 20, WINDOW_LEFT = 1, WINDOW_RIGHT = 71;
constexpr size_t WINDOW_ROWS = WINDOW_BOTTOM - WINDOW_TOP + 1;
static_assert(WINDOW_ROWS == 17);
// A 12-character name starting at column 6 ends at 17, which leaves a blank column before the
// count.
constexpr uint8_t DIRECTORY_COLUMN = 3, FILE_COLUMN = 6, COUNT_COLUMN = 19;
constexpr uint8_t FILE_COUNT_ROW = 22, FILE_COUNT_COLUMN = 60;

// clang-format off
constexpr ScreenText EXIT_HELP   = {22,  3, "Esc: Exit"};
constexpr ScreenText FILES_WORD  = {22, 66, "Files"};
constexpr ScreenText SCROLL_HELP = {23,  3, "Arrows, PgUp, PgDn: Scroll through File List"};

enum class ListAction : uint8_t { None, Leave, Next, Previous, PageDown, PageUp };
// Keys by twice their index: Esc, then the extended keys by scan code.
constexpr KeyTable LIST_KEYS = {"\x1B", "\x50\x4D\x48\x4B\x51\x49"};
// The order follows LIST_KEYS key by key, with one extra entry in front for keys not found there.
constexpr ListAction LIST_ACTIONS[] = {
    /* not in the table */ ListAction::None,
    /* Esc              */ ListAction::Leave,
    /* Down, Right      */ ListAction::Next,     ListAction::Next,
    /* Up, Left         */ ListAction::Previous, ListAction::Previous,
    /* PgDn             */ ListAction::PageDown,
    /* PgUp             */ ListAction::PageUp,
};
// clang-format on
static_assert(std::size(LIST_ACTIONS) == LIST_KEYS.size() + 1);

class SubdirectoryScreen {
public:
    SubdirectoryScreen(Console& console, const SubdirectoryFiles& list)
        : console_(console), list_(list), lines_(list.lines()) {}

    void run(bool watched) {
        console_.resetScreenColours();
        console_.saveRegion(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
        console_.drawBox(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
        console_.drawHorizontalRule(RULE_ROW, RULE_COLUMN, RULE_LENGTH);
        console_.showHelpLine(EXIT_HELP);
        // Five digits hold any 16-bit count, so with the terminator six of the eight bytes are
        // used.
        char count[8];
        std::snprintf(count, sizeof count, "%5u", static_cast<unsigned>(list_.filesReported()));
        console_.showRecord({FILE_COUNT_ROW, FILE_COUNT_COLUMN, count});
        console_.showRecord(FILES_WORD);
        console_.showHelpLine(SCROLL_HELP);
        showWindow();
        if (watched) {
            for (ListAction action = ListAction::None; action != ListAction::Leave;) {
                // chooseKey gives twice the key's index, so Down, the second key, arrives as 4 and
                // picks entry 2.
                action = LIST_ACTIONS[console_.chooseKey(LIST_KEYS) / 2];
                move(action);
            }
        } else {
            // Window after window, without the overlap of the last full one.
            for (;;) {
                console_.screenShown();
                // With 40 lines the windows start at 0, 17 and 34; the last shows six lines, as 34
                // + 17 passes the end. An empty list is shown once.
                if (top_ + WINDOW_ROWS >= lines_.size()) break;
                top_ += WINDOW_ROWS;
                showWindow();
            }
        }
        console_.restoreRegion();
    }

private:
    size_t count() const { return lines_.size(); }
    // The highest start that still fills the window: 40 lines give 23, and a list of 17 or fewer
    // stays at 0.
    size_t lastTop() const { return count() > WINDOW_ROWS ? count() - WINDOW_ROWS : 0; }

    void showLine(size_t line, uint8_t row) {
        const SubdirectoryLine& record = lines_[line];
        if (record.directory) {
            console_.showRecord({row, DIRECTORY_COLUMN, record.text.c_str()});
            return;
        }
        console_.showRecord({row, FILE_COLUMN, record.text.c_str()});
        if (!record.count.empty()) console_.showRecord({row, COUNT_COLUMN, record.count.c_str()});
    }

    void showWindow() {
        console_.clearWindow(WINDOW_TOP, WINDOW_LEFT, WINDOW_BOTTOM, WINDOW_RIGHT,
                             console_.colours.interior);
        for (size_t line = top_; line < count() && line < top_ + WINDOW_ROWS; ++line) {
            showLine(line, static_cast<uint8_t>(WINDOW_TOP + (line - top_)));
        }
    }

    // A line at a time by scrolling the window; a page at a time by drawing it again, the
    // last page always full.
    void move(ListAction action) {
        switch (action) {
        case ListAction::Next:
            if (top_ + WINDOW_ROWS >= count()) return;
            ++top_;
            console_.scrollListWindowUp();
            // The scroll leaves the bottom row for one new line, which is 16 below the new top.
            showLine(top_ + WINDOW_ROWS - 1, WINDOW_BOTTOM);
            return;
        case ListAction::Previous:
            if (top_ == 0) return;
            --top_;
            console_.scrollListWindowDown();
            showLine(top_, WINDOW_TOP);
            return;
        case ListAction::PageDown:
            // From 17 in a list of 40 this gives min(34, 23) = 23.
            top_ = std::min(top_ + WINDOW_ROWS, lastTop());
            return showWindow();
        case ListAction::PageUp:
            // Tested before subtracting because size_t cannot go below zero: from 10 the window
            // goes to 0.
            top_ = top_ > WINDOW_ROWS ? top_ - WINDOW_ROWS : 0;
            return showWindow();
        default: return;
        }
    }

    Console& console_;
    const SubdirectoryFiles& list_;
    std::vector<SubdirectoryLine> lines_;
    size_t top_ = 0;
};

} // namespace

void showSubdirectoryFiles(Console& console, const SubdirectoryFiles& list) {
    SubdirectoryScreen(console, list).run(true);
}

void showSubdirectoryFilesUnattended(Console& console, const SubdirectoryFiles& list) {
    SubdirectoryScreen(console, list).run(false);
}

RETKA_MODULE_NAMESPACE_END
