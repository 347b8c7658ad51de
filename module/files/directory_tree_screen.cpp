/*
 * Lets the user pick a directory from a drive's tree in a scrolling window. The tree is built
 * first; a drive that cannot be read gets an error message and an unchosen result. Otherwise a
 * loop turns keys into actions that move a highlight and a window top over the entries, redrawing
 * just the two changed lines where it can, until Enter returns the highlighted path or Esc returns
 * nothing chosen.
 */
#include "module/files/directory_tree_screen.h"
#include "module/files/directory_scan.h"
#include "module/frame/dialogs.h"

#include <algorithm>
#include <cctype>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BOX_TOP = 4, BOX_LEFT = 0, BOX_BOTTOM = 23, BOX_RIGHT = 72;
constexpr uint8_t WINDOW_TOP = 5, WINDOW_BOTTOM = 18, WINDOW_LEFT = 1, WINDOW_RIGHT = 71;
constexpr uint8_t TREE_COLUMN = 2;
constexpr size_t WINDOW_ROWS = WINDOW_BOTTOM - WINDOW_TOP + 1;
static_assert(WINDOW_ROWS == 14);

// clang-format off
constexpr ScreenText TREE_HELP   = {20,  7, "Use Arrow or Page keys to highlight desired subdirectory."};
constexpr ScreenText TREE_CANCEL = {22,  2, "Esc: Cancel"};
constexpr ScreenText TREE_ACCEPT = {22, 45, "Enter: Accept Subdirectory"};

enum class TreeAction : uint8_t { None, Accept, Cancel, Next, Previous, PageDown, PageUp };
// Keys by twice their index: the characters, then the extended keys by scan code.
constexpr KeyTable TREE_KEYS = {"\x0D\x1B", "\x50\x4D\x48\x4B\x51\x49"};
// The order must follow TREE_KEYS, since the assertion below compares only the counts. Down is the
// third key, so chooseKey gives 6, and half of that selects entry 3, Next.
constexpr TreeAction TREE_ACTIONS[] = {
    /* not in the table */ TreeAction::None,
    /* Enter            */ TreeAction::Accept,
    /* Esc              */ TreeAction::Cancel,
    /* Down, Right      */ TreeAction::Next,     TreeAction::Next,
    /* Up, Left         */ TreeAction::Previous, TreeAction::Previous,
    /* PgDn             */ TreeAction::PageDown,
    /* PgUp             */ TreeAction::PageUp,
};
// clang-format on
static_assert(std::size(TREE_ACTIONS) == TREE_KEYS.size() + 1);

// Needs a tree with at least one entry, because last() subtracts one from its size. Between
// actions the highlight stays inside the window: top_ <= highlight_ <= windowEnd().
class TreeScreen {
public:
    TreeScreen(Console& console, const DirectoryTree& tree) : console_(console), tree_(tree) {}

    // A full table is said inside the box, which the tree then covers again.
    TreeChoice run(bool exceeded) {
        // Both ways out of the loop lead to restoreRegion, which pairs with this save.
        console_.saveRegion(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
        console_.drawBox(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
        console_.showRecord(TREE_HELP);
        console_.showHelpLine(TREE_CANCEL);
        console_.showHelpLine(TREE_ACCEPT);
        if (exceeded) showEntriesExceeded(console_);
        showWindow();
        TreeChoice choice;
        for (;;) {
            const TreeAction action = TREE_ACTIONS[console_.chooseKey(TREE_KEYS) / 2];
            if (action == TreeAction::Cancel) break;
            if (action == TreeAction::Accept) {
                choice = {true, tree_.pathOf(highlight_)};
                break;
            }
            move(action);
        }
        console_.restoreRegion();
        return choice;
    }

private:
    size_t last() const { return tree_.size() - 1; }
    // May lie past the last entry when the tree is shorter than the window, so showWindow tests
    // the tree's size too.
    size_t windowEnd() const { return top_ + WINDOW_ROWS - 1; }

    void showWindow() {
        console_.clearWindow(WINDOW_TOP, WINDOW_LEFT, WINDOW_BOTTOM, WINDOW_RIGHT,
                             console_.colours.interior);
        for (size_t entry = top_; entry < tree_.size() && entry <= windowEnd(); ++entry) {
            showLine(entry);
        }
    }

    // The tree lines in the interior colour, the name highlighted when it is the choice.
    void showLine(size_t entry) {
        // The entry must lie within the window: with top_ at 3, entry 5 goes to row 7.
        const auto row = static_cast<uint8_t>(WINDOW_TOP + (entry - top_));
        const std::string line = tree_.lineOf(entry);
        // name() ends with a backslash that lineOf drops, hence the 1. For DOCS below the root the
        // line has 6 characters and the name 4, so the name starts at 2.
        const size_t nameAt = line.size() - (tree_.entries[entry].name().size() - 1);
        // 70 columns, beyond which a line is cut. At depth 30 the tree lines take 60 of them.
        const size_t room = WINDOW_RIGHT - TREE_COLUMN + 1;
        console_.setCursor(row, TREE_COLUMN);
        for (size_t i = 0; i < line.size() && i < room; ++i) {
            const bool name = entry == highlight_ && i >= nameAt;
            console_.putCharacterWithAttribute(static_cast<uint8_t>(line[i]),
                                               name ? console_.colours.highlight
                                                    : console_.colours.interior);
        }
    }

    // Arrows scroll the window a line when the highlight leaves it; the page keys move the
    // window with the highlight.
    void move(TreeAction action) {
        const size_t previous = highlight_;
        // The highest top that still fills the window: 6 for 20 entries, 0 when all of them fit.
        const size_t lastTop = tree_.size() > WINDOW_ROWS ? tree_.size() - WINDOW_ROWS : 0;
        switch (action) {
        case TreeAction::Next:
            if (highlight_ == last()) return;
            ++highlight_;
            if (highlight_ > windowEnd()) return scrollUp(previous);
            break;
        case TreeAction::Previous:
            if (highlight_ == 0) return;
            --highlight_;
            if (highlight_ < top_) return scrollDown(previous);
            break;
        case TreeAction::PageDown:
            // With 20 entries, top_ 0 and highlight_ 3, the highlight goes to 17 and the top to 6,
            // so the window shows 6 to 19. Clamping both keeps the highlight visible.
            highlight_ = std::min(highlight_ + WINDOW_ROWS, last());
            top_ = std::min(top_ + WINDOW_ROWS, lastTop);
            return showWindow();
        case TreeAction::PageUp:
            highlight_ = highlight_ > WINDOW_ROWS ? highlight_ - WINDOW_ROWS : 0;
            top_ = top_ > WINDOW_ROWS ? top_ - WINDOW_ROWS : 0;
            return showWindow();
        default: return;
        }
        // The highlight has already moved, so this draws the old line plain.
        showLine(previous);
        showLine(highlight_);
    }

    // INT 10h 06h and 07h on the window, one line.
    void scrollUp(size_t previous) {
        // Drawn before top_ changes, because showLine derives the row from it. Going from entry 13
        // to 14 with top_ at 0, entry 13 is made plain on row 18, the rows move up, and entry 14
        // fills row 18.
        showLine(previous);
        ++top_;
        console_.machine().video.scrollUp(1, console_.colours.interior, WINDOW_TOP, WINDOW_LEFT,
                                          WINDOW_BOTTOM, WINDOW_RIGHT);
        showLine(highlight_);
    }
    void scrollDown(size_t previous) {
        showLine(previous);
        // Cannot wrap: move comes here only when the highlight has dropped below top_, so top_ is
        // at least 1.
        --top_;
        console_.machine().video.scrollDown(1, console_.colours.interior, WINDOW_TOP, WINDOW_LEFT,
                                            WINDOW_BOTTOM, WINDOW_RIGHT);
        showLine(highlight_);
    }

    Console& console_;
    const DirectoryTree& tree_;
    size_t top_ = 0;
    size_t highlight_ = 0;
};

} // namespace

TreeChoice showDirectoryTree(Frame& frame, const std::string& dialogPath, size_t listBytes) {
    const char drive = dialogPath.empty() ? '\0' : static_cast<char>(std::toupper(dialogPath[0]));
    DirectoryTree tree;
    TreeBuild build = TreeBuild::DiskError;
    // A drive missing from the survey is never read; build keeps DiskError and the message below
    // appears.
    if (frame.survey.find(drive) != nullptr) {
        build = buildDirectoryTree(frame, drive, treeCapacity(frame.memory, listBytes), tree);
    }
    // With a capacity of 0 the build reports Exceeded and holds no entries, which TreeScreen
    // cannot show.
    if (build == TreeBuild::DiskError || tree.size() == 0) {
        showBoxMessage(frame.console, MSG_DISK_ACCESS_ERROR);
        return {};
    }
    return TreeScreen(frame.console, tree).run(build == TreeBuild::Exceeded);
}

RETKA_MODULE_NAMESPACE_END
