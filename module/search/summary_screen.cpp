/*
 * Shows the files a run processed, page by page, and either waits for a key that leaves the screen
 * or hands each page to the host in turn. Both entry points build the same page object from the
 * earlier files and the table, turn to a short message if there is nothing to show, and otherwise
 * draw the fixed texts once before the list rows of each page. Tables hold the texts and what each
 * key does; an optional text and its key depend on the same condition of the request.
 */
#include "module/search/summary_screen.h"
#include "module/files/file_list_screen.h"
#include "module/search/find_totals.h"
#include "module/search/summary_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// When a line of the screen is shown.
enum class Shown : uint8_t {
    Always,
    NotLocate,
    WithTotal,
    SubdirectoryFiles,
    OutputWritten,
    MenuFunction,
    UtilityFunction,
};

struct SummaryText {
    Shown when;
    ScreenText record;
};

// clang-format off
constexpr SummaryText SUMMARY_TEXTS[] = {
    {Shown::Always,            { 1, 32, "SUMMARY"}},
    {Shown::NotLocate,         {21,  0, "* = File Skipped, # = Partially Skipped"}},
    {Shown::WithTotal,         {21, 62, "Total Finds:"}},
    {Shown::SubdirectoryFiles, {23,  0, "S: Show files from Subdirectories"}},
    {Shown::OutputWritten,     {23, 58, "B: Browse Output File"}},
    {Shown::Always,            {24,  0, "R: Repeat Function"}},
    {Shown::MenuFunction,      {24, 65, "Esc: Main Menu"}},
    {Shown::UtilityFunction,   {24, 60, "Esc: Utilities Menu"}},
};
// clang-format on
static_assert(std::size(SUMMARY_TEXTS) == 8);

constexpr ScreenText PAGE_UP = {3, 75, "PgUp"};
constexpr ScreenText PAGE_DOWN = {20, 75, "PgDn"};
constexpr ScreenText NO_FILES_PROCESSED = {12, 0, "No files processed."};
constexpr ScreenText NO_SUCCESSFUL_FINDS = {12, 0, "No successful finds."};
constexpr ScreenText PRESS_ANY_KEY = {13, 0, " Press any key to continue."};

constexpr uint8_t NAME_FIELD_COLUMN = 32, NAME_FIELD_LAST = 43; // the run screen's file name
constexpr uint8_t LIST_TOP = 4, LIST_BOTTOM = 20, LAST_ROW = 24, LAST_COLUMN = 79;
constexpr uint8_t TOTAL_ROW = 21, TOTAL_COLUMN = 74;
constexpr uint32_t TOTAL_LIMIT = 999999; // six columns

enum class SummaryAction : uint8_t { None, Leave, PageUp, PageDown };
struct SummaryHandler {
    SummaryAction action;
    SummaryKey key; // for Leave
};

// Keys by twice their index: Esc, R r, B b, S s, then Alt-R F9, Alt-B F7, Alt-S F8, PgUp,
// PgDn.
// clang-format off
constexpr KeyTable SUMMARY_KEYS = {"\x1B" "rRbBsS", "\x13\x43\x30\x41\x1F\x42\x49\x51"};
using enum SummaryAction;
// Must keep the order of SUMMARY_KEYS, one place further on, as slot 0 does nothing. Esc is the
// first key, so its value 2 gives slot 1, and r with value 4 gives slot 2. The size check below
// catches a missing row but not two swapped ones.
constexpr SummaryHandler SUMMARY_HANDLERS[] = {
    {None, SummaryKey::Escape},
    {Leave, SummaryKey::Escape},
    {Leave, SummaryKey::Repeat},             {Leave, SummaryKey::Repeat},
    {Leave, SummaryKey::BrowseOutput},       {Leave, SummaryKey::BrowseOutput},
    {Leave, SummaryKey::ShowSubdirectories}, {Leave, SummaryKey::ShowSubdirectories},
    {Leave, SummaryKey::Repeat},             {Leave, SummaryKey::Repeat},
    {Leave, SummaryKey::BrowseOutput},       {Leave, SummaryKey::BrowseOutput},
    {Leave, SummaryKey::ShowSubdirectories}, {Leave, SummaryKey::ShowSubdirectories},
    {PageUp, SummaryKey::Escape},            {PageDown, SummaryKey::Escape},
};
// clang-format on
static_assert(std::size(SUMMARY_HANDLERS) == SUMMARY_KEYS.size() + 1);

// Tests a range, so a mode numbered between these two counts as a utility and gets the Utilities
// Menu text for Esc.
bool isUtility(uint8_t function) {
    return function >= MODE_COMPRESS && function <= MODE_RENAME;
}
// Decides both the label and the number of the total, so the two appear together.
bool hasTotal(uint8_t function) {
    return function == MODE_VIEW || function == MODE_SUMMARIZE || function == MODE_EXPORT;
}
// Shared by the B text and the B keys, so the keys work just when the text is on the screen. With
// HAS_EXPORT false neither is offered, whatever the request says.
bool browseOffered(const SummaryRequest& request) {
    return HAS_EXPORT && request.outputWritten;
}

// The last two cases are opposites, so just one Esc text is shown and both can use the right end
// of row 24.
bool isShown(Shown when, const SummaryRequest& request) {
    switch (when) {
    case Shown::Always: return true;
    case Shown::NotLocate: return request.function != MODE_LOCATE;
    case Shown::WithTotal: return hasTotal(request.function);
    case Shown::SubdirectoryFiles: return request.subdirectoryFiles;
    case Shown::OutputWritten: return browseOffered(request);
    case Shown::MenuFunction: return !isUtility(request.function);
    case Shown::UtilityFunction: return isUtility(request.function);
    }
    return false;
}

// A key the screen does not offer now is read and ignored.
bool offered(SummaryKey key, const SummaryRequest& request) {
    switch (key) {
    case SummaryKey::BrowseOutput: return browseOffered(request);
    case SummaryKey::ShowSubdirectories: return request.subdirectoryFiles;
    default: return true;
    }
}

std::vector<SummaryFile> listedFiles(const FileTable& table, std::span<const SummaryFile> earlier) {
    std::vector<SummaryFile> listed(earlier.begin(), earlier.end());
    appendSummaryFiles(table, listed);
    return listed;
}

// The size field of the Browse lines, as the file list has it, and wider when an earlier
// table-full needs it.
int sizeWidthOf(const FileTable& table, std::span<const SummaryFile> earlier) {
    uint32_t widest = 0;
    for (const SummaryFile& file : earlier) widest = std::max(widest, file.entry.size());
    // The one-argument sizeWidthOf is another overload, not this function. Taking the larger width
    // lets the earlier files and the table's share one size column.
    return std::max(sizeWidthOf(table), sizeWidthFor(widest));
}

// Clears the whole screen, unlike the summary itself. Returns Escape in both cases, so showSummary
// reports an empty run as left with Esc; which key was pressed is not looked at.
SummaryKey showNothingProcessed(Console& console, uint8_t function, bool waitForKey) {
    console.clearWindow(0, 0, LAST_ROW, LAST_COLUMN, ATTR_NORMAL);
    console.showRecord(function == MODE_BROWSE ? NO_FILES_PROCESSED : NO_SUCCESSFUL_FINDS);
    if (!waitForKey) {
        console.screenShown();
        return SummaryKey::Escape;
    }
    console.showRecord(PRESS_ANY_KEY);
    console.flushAndReadKey();
    return SummaryKey::Escape;
}

// The list's pages over the screen's texts.
class SummaryPages {
public:
    // The table and the earlier files are read just here, into a list of its own; the console is
    // held by reference and must outlive this object.
    SummaryPages(Console& console, const FileTable& table, uint8_t function,
                 std::span<const SummaryFile> earlier)
        : console_(console), function_(function), listed_(listedFiles(table, earlier)),
          layout_(listed_.size()), sizeWidth_(sizeWidthOf(table, earlier)) {}

    // Finds made only below the start directory are finds all the same.
    bool nothingProcessed(const SummaryRequest& request) const {
        return listed_.empty() && !request.subdirectoryFiles;
    }
    uint32_t total() const { return totalFinds(listed_); }
    const PageLayout& layout() const { return layout_; }

    // The PgDn text on row 20 lies inside the window cleared here, rows 4 to 20, so it must be
    // drawn again after each clearing.
    void draw(int page) {
        console_.clearWindow(LIST_TOP, 0, LIST_BOTTOM, LAST_COLUMN, console_.colours.interior);
        if (layout_.pageCount() > 1) {
            console_.showRecord(PAGE_UP);
            console_.showRecord(PAGE_DOWN);
        }
        drawSummaryPage(console_, listed_, layout_, page,
                        function_ == MODE_BROWSE ? SummaryColumns::SizeAndDate
                                                 : SummaryColumns::FindCounts,
                        sizeWidth_);
    }

private:
    Console& console_;
    uint8_t function_;
    // Must stay declared before layout_, which is built from its size: members are initialised in
    // the order of declaration, not of the initialiser list.
    std::vector<SummaryFile> listed_;
    PageLayout layout_;
    int sizeWidth_;
};

} // namespace

void drawSummaryScreen(Console& console, const SummaryRequest& request, uint32_t total) {
    // Clears all twelve columns of the name field, as SUMMARY covers seven of them and the end of
    // a longer name would remain.
    console.clearWindow(1, NAME_FIELD_COLUMN, 1, NAME_FIELD_LAST, console.colours.interior);
    console.clearWindow(LIST_TOP, 0, LAST_ROW, LAST_COLUMN, console.colours.interior);
    for (const auto& text : SUMMARY_TEXTS) {
        if (isShown(text.when, request)) console.showRecord(text.record);
    }
    if (hasTotal(request.function)) {
        // Six digits and the closing zero need seven bytes. The limit keeps the number in columns
        // 74 to 79: 1234567 finds show as 999999, and 42 is padded on the left.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%6u",
                      static_cast<unsigned>(std::min(total, TOTAL_LIMIT)));
        console.showRecord({TOTAL_ROW, TOTAL_COLUMN, digits});
    }
}

SummaryKey showSummary(Console& console, const FileTable& table, const SummaryRequest& request,
                       std::span<const SummaryFile> earlier) {
    SummaryPages pages(console, table, request.function, earlier);
    if (pages.nothingProcessed(request))
        return showNothingProcessed(console, request.function, true);

    drawSummaryScreen(console, request, pages.total());
    const PageLayout& layout = pages.layout();
    ListPosition at;
    pages.draw(at.page);
    for (;;) {
        const SummaryHandler& handler = SUMMARY_HANDLERS[console.chooseKey(SUMMARY_KEYS) / 2];
        switch (handler.action) {
        case SummaryAction::Leave:
            if (offered(handler.key, request)) return handler.key;
            break;
        case SummaryAction::PageUp:
        case SummaryAction::PageDown:
            if (layout.pageCount() == 1) break; // nothing to turn to
            at =
                layout.move(at, handler.action == SummaryAction::PageDown ? ListMove::NextPage
                                                                          : ListMove::PreviousPage);
            // Redraws the list rows alone; the texts and the total below row 20 stay from the
            // first drawing.
            pages.draw(at.page);
            break;
        case SummaryAction::None: break;
        }
    }
}

void showSummaryUnattended(Console& console, const FileTable& table, const SummaryRequest& request,
                           std::span<const SummaryFile> earlier) {
    SummaryPages pages(console, table, request.function, earlier);
    if (pages.nothingProcessed(request)) {
        showNothingProcessed(console, request.function, false);
        return;
    }
    drawSummaryScreen(console, request, pages.total());
    for (int page = 0; page < pages.layout().pageCount(); ++page) {
        pages.draw(page);
        // Must come before the next draw, which clears the list rows.
        console.screenShown();
    }
}

RETKA_MODULE_NAMESPACE_END
