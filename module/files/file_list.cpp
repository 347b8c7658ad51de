/*
 * Shows a table's files as a full-screen list and lets the user mark, sort, page and browse them
 * until a key ends the loop. run() sorts and draws, then turns each key into a ListAction; act()
 * picks a handler, whose Step says whether to stay or leave. Marks, sort order and the
 * subdirectory flag go straight into the caller's objects, so the outcome tells just how the list
 * was left. A position becomes an entry in two steps: PageLayout gives the place in the sorted
 * order, displayOrder the index into entries.
 */
#include "module/files/file_list.h"
#include "module/files/directory_scan.h"
#include "module/files/disk_facts.h"
#include "module/frame/dialogs.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t SCREEN_BOTTOM = 24, SCREEN_RIGHT = 79;

// clang-format off
enum class ListAction : uint8_t {
    None, Toggle, ToggleAll, Accept, Leave, BackToPath, Browse, ToggleSubdirectories,
    SortUnsorted, SortByName, SortByExtension, SortByDate,
    Down, Up, Across, NextPage, PreviousPage, LastPage, FirstPage,
};

// Keys by twice their index: the characters, then the extended keys by scan code.
constexpr KeyTable LIST_KEYS = {" AaUuNnEeDdBb\x0D\x1B\x04",
                                "\x30\x1E\x50\x48\x4B\x4D\x51\x49\x4F\x47"};
using enum ListAction;
// Indexed by half of what chooseKey returns, so the rows must follow LIST_KEYS in order: Enter is
// the 14th character, giving 28 and row 14. The assertion below compares lengths alone; two
// swapped rows would still build.
constexpr ListAction LIST_ACTIONS[] = {
    /* not in the table */ None,
    /* Space            */ Toggle,
    /* A, a             */ ToggleAll,       ToggleAll,
    /* U, u             */ SortUnsorted,    SortUnsorted,
    /* N, n             */ SortByName,      SortByName,
    /* E, e             */ SortByExtension, SortByExtension,
    /* D, d             */ SortByDate,      SortByDate,
    /* B, b             */ Browse,          Browse,
    /* Enter            */ Accept,
    /* Esc              */ Leave,
    /* Ctrl-D           */ BackToPath,
    /* Alt-B            */ Browse,
    /* Alt-A            */ ToggleSubdirectories,
    /* Down             */ Down,
    /* Up               */ Up,
    /* Left, Right      */ Across,          Across,
    /* PgDn             */ NextPage,
    /* PgUp             */ PreviousPage,
    /* End              */ LastPage,
    /* Home             */ FirstPage,
};
// clang-format on
static_assert(std::size(LIST_ACTIONS) == LIST_KEYS.size() + 1);

struct SortKey {
    ListAction action;
    SortOrder order;
};
struct MoveKey {
    ListAction action;
    ListMove move;
};
// clang-format off
constexpr SortKey SORT_KEYS[] = {
    {SortUnsorted,    SortOrder::Unsorted},
    {SortByName,      SortOrder::ByName},
    {SortByExtension, SortOrder::ByExtension},
    {SortByDate,      SortOrder::ByDate},
};
constexpr MoveKey MOVE_KEYS[] = {
    {Down,         ListMove::Down},
    {Up,           ListMove::Up},
    {Across,       ListMove::Across},
    {NextPage,     ListMove::NextPage},
    {PreviousPage, ListMove::PreviousPage},
    {LastPage,     ListMove::LastPage},
    {FirstPage,    ListMove::FirstPage},
};
constexpr ScreenText SCRATCH_QUESTION = {12, 10, "Browse scratch file (Y/N)? Y"};
// Column 37 is 10 + 27, the place of the closing Y in the question, which this record paints over
// with the highlight.
constexpr ScreenText SCRATCH_DEFAULT  = {12, 37, "Y"};
// clang-format on

enum class Step : uint8_t { Stay, Accepted, Cancelled, BackToPath };

// Serves one showing of the list. Page layout and abilities are worked out once from the table's
// size, so no entry may be added or removed while it runs.
class FileList {
public:
    FileList(Frame& frame, FileTable& table, SortOrder& sortOrder, const FileListRequest& request,
             const FileListBrowser& browser)
        : frame_(frame), console_(frame.console), table_(table), sortOrder_(sortOrder),
          request_(request), browser_(browser), layout_(table.size()),
          abilities_(abilitiesOf(request.kind, table.size() == 0)) {}

    FileListOutcome run() {
        table_.allSubdirectories = false;
        sortFileList(table_, sortOrder_);
        // The disk facts of the path's drive (1 = A; 0, the default drive, without a path).
        const auto drive =
            static_cast<uint8_t>(request_.path.empty() ? 0 : request_.path[0] - 'A' + 1);
        screen_.kind = request_.kind;
        screen_.volume = volumeLabel(frame_, drive);
        screen_.path = request_.path;
        screen_.fileSpec = request_.fileSpec;
        screen_.bytesFree = freeBytes(frame_, drive);
        screen_.showDates = request_.showDates;
        // Saved before drawAll() clears the screen; each way out of the loop passes the matching
        // restoreRegion() below.
        console_.saveRegion(0, 0, SCREEN_BOTTOM, SCREEN_RIGHT);
        drawAll();
        Step step = Step::Stay;
        while (step == Step::Stay) {
            placeCursor();
            step = act(LIST_ACTIONS[console_.chooseKey(LIST_KEYS) / 2]);
        }
        console_.hideCursor();
        console_.restoreRegion();
        switch (step) {
        case Step::Accepted: return FileListOutcome::Accepted;
        case Step::BackToPath: return FileListOutcome::BackToPath;
        default: return FileListOutcome::Cancelled;
        }
    }

private:
    void drawAll() {
        drawFileListFrame(console_, screen_, table_.size(), layout_.pageCount(), abilities_);
        // Must follow the frame, whose Alt-A help line would otherwise overwrite the highlighted
        // answer.
        if (abilities_.subdirectoryFlag) showSubdirectoryFlag(console_, table_.allSubdirectories);
        showCurrentPage();
    }

    void showCurrentPage() {
        showPageNumber(console_, position_.page, layout_.pageCount());
        showPage(console_, table_, layout_, position_.page, screen_.showDates);
    }

    // The highlighted entry is where the cursor stands.
    void placeCursor() {
        // An empty list has no displayOrder[0] for current() to read.
        if (table_.size() == 0) {
            console_.hideCursor();
            return;
        }
        const EntryCell cell = layout_.cellOf(position_);
        console_.setCursor(cell.row, cell.column);
        console_.showCursor();
        console_.showingFile(request_.path + table_.entries[current()].name());
    }

    // Sorting and moving work in lists of every kind; handlers that depend on the kind check the
    // abilities themselves. None ends in the default.
    Step act(ListAction action) {
        for (const auto& key : SORT_KEYS) {
            if (key.action == action) return sort(key.order);
        }
        for (const auto& key : MOVE_KEYS) {
            if (key.action == action) return moveTo(layout_.move(position_, key.move));
        }
        switch (action) {
        case Toggle: return toggle();
        case ToggleAll: return toggleAll();
        case Accept: return accept();
        case Leave: return Step::Cancelled;
        // A target directory is looked at from inside the dialog: Esc and Enter go back.
        case BackToPath: return abilities_.acceptsUnselected ? refuse() : Step::BackToPath;
        case Browse: return browse();
        case ToggleSubdirectories: return toggleSubdirectories();
        default: return Step::Stay;
        }
    }

    Step refuse() {
        console_.beep();
        return Step::Stay;
    }

    // Page 1, slot 3 is place 35 in the sorted order. Needs a list with entries: placeCursor()
    // tests the size, toggle() and browse() rely on selecting being false for an empty one.
    size_t current() const { return table_.displayOrder[layout_.indexOf(position_)]; }

    // Within a page nothing is redrawn, as the loop's next placeCursor() moves the cursor to the
    // new entry.
    Step moveTo(ListPosition position) {
        const bool newPage = position.page != position_.page;
        position_ = position;
        if (newPage) showCurrentPage();
        return Step::Stay;
    }

    Step toggle() {
        if (!abilities_.selecting) return refuse();
        setSelected(table_, current(), !isSelected(table_, current()));
        // Repaint before moving, while position_ still names the changed entry. The step down can
        // turn the page, or wrap to the top after the last entry.
        showEntry(console_, table_, layout_, position_, screen_.showDates);
        return moveTo(layout_.move(position_, ListMove::Down));
    }

    // All pages: everything selected is deselected, anything less becomes everything.
    Step toggleAll() {
        if (!abilities_.selecting) return refuse();
        // With 3 of 10 selected the test is true and all 10 become selected; with 10 of 10 it is
        // false and all are cleared.
        selectAll(table_, table_.selectedCount != table_.size());
        showPage(console_, table_, layout_, position_.page, screen_.showDates);
        return Step::Stay;
    }

    // Choosing the order already in force keeps selection and position; a new one drops the
    // selection and returns to the first page. The subdirectory flag is kept either way.
    Step sort(SortOrder order) {
        if (order == sortOrder_) return Step::Stay;
        selectAll(table_, false);
        sortOrder_ = order;
        sortFileList(table_, order);
        position_ = {};
        showCurrentPage();
        return Step::Stay;
    }

    Step accept() {
        if (abilities_.acceptsUnselected) return Step::Accepted;
        if (table_.selectedCount > 0 || table_.allSubdirectories) return Step::Accepted;
        return refuse();
    }

    Step toggleSubdirectories() {
        if (!abilities_.subdirectoryFlag) return refuse();
        table_.allSubdirectories = !table_.allSubdirectories;
        showSubdirectoryFlag(console_, table_.allSubdirectories);
        return Step::Stay;
    }

    // As the Browse function; an export written while viewing can be browsed at once.
    Step browse() {
        // selecting is false for an empty list too, so current() below has an entry to return.
        if (!abilities_.selecting || !browser_.browseFile) return refuse();
        PersistentState& state = frame_.state;
        // The mode is shared state; it stays MODE_BROWSE through both viewings and is put back
        // before the final redraw.
        const uint8_t previousMode = state.output_mode;
        state.output_mode = MODE_BROWSE;
        console_.hideCursor();
        const uint32_t written =
            browser_.browseFile(frame_, request_.path + table_.entries[current()].name());
        // Nothing exported means no question. Otherwise the list is drawn first, so that the
        // question stands on it.
        if (written > 0) {
            drawAll();
            const ScreenText& q = SCRATCH_QUESTION;
            console_.clearWindow(q.row, q.column, q.row, SCRATCH_DEFAULT.column,
                                 console_.colours.interior);
            console_.showRecord(q);
            console_.showHighlightedRecord(SCRATCH_DEFAULT);
            if (askYesNo(console_) && browser_.browseOutputFile) browser_.browseOutputFile(frame_);
        }
        state.output_mode = previousMode;
        drawAll();
        return Step::Stay;
    }

    Frame& frame_;
    FileListFrame screen_;
    Console& console_;
    FileTable& table_;
    SortOrder& sortOrder_;
    const FileListRequest& request_;
    const FileListBrowser& browser_;
    PageLayout layout_;
    ListAbilities abilities_;
    ListPosition position_;
};

} // namespace

FileListOutcome runFileList(Frame& frame, FileSelection& selection, const FileListRequest& request,
                            const FileListBrowser& browser) {
    if constexpr (HAS_FILE_LIST) {
        return FileList(frame, selection.table, selection.sortOrder, request, browser).run();
    } else {
        // Without a screen the answer is Accepted even for an empty table; the outcome does not
        // tell whether files were found.
        selection.table.allSubdirectories = false;
        selectAll(selection.table, true);
        return FileListOutcome::Accepted;
    }
}

bool viewTargetDirectory(Frame& frame, FileSelection& selection, const std::string& targetPath) {
    if constexpr (HAS_FILE_LIST) {
        FileTable files;
        FilterContext everything;
        everything.targetDirectory = true;
        // The path must end in a backslash, as the pattern is simply appended. A failed scan
        // returns before the list is drawn.
        if (!scanDirectory(frame, targetPath + "*.*", everything, files, true).done) return false;
        const FileListRequest request = {FileListKind::TargetDirectory, targetPath, "All Files"};
        // The outcome is dropped, since nothing was there to choose. The {} browser is a temporary
        // that lives to the end of this statement, so run() has to be called within it.
        FileList(frame, files, selection.sortOrder, request, {}).run();
        return true;
    } else {
        return false;
    }
}

RETKA_MODULE_NAMESPACE_END
