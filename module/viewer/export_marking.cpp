#include "module/viewer/export_marking.h"

#include "module/viewer/find_review.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t LAST_PAGE_ROW = PAGE_ROWS - 1;

// What a key does while a block is marked.
enum class MarkKey : uint8_t {
    Refused, // beeps
    Ignored, // M, D and P: nothing at all
    Cursor,  // the arrows
    Page,    // PgUp, PgDn, Home, End
    GoToLine,
    Mark,      // E
    WithName,  // N: at the end step, not for the current program
    AndReturn, // R: at the end step, for the current program only
    Cancel,    // Esc
};

// clang-format off
constexpr MarkKey MARK_KEYS[] = {
    /* Refused        */ MarkKey::Refused,
    /* Up             */ MarkKey::Cursor,
    /* Down           */ MarkKey::Cursor,
    /* Left           */ MarkKey::Cursor,
    /* Right          */ MarkKey::Cursor,
    /* PageUp         */ MarkKey::Page,
    /* PageDown       */ MarkKey::Page,
    /* Home           */ MarkKey::Page,
    /* End            */ MarkKey::Page,
    /* GoToLine       */ MarkKey::GoToLine,
    /* FileManagement */ MarkKey::Ignored,
    /* Pause          */ MarkKey::Ignored,
    /* SkipDirectory  */ MarkKey::Ignored,
    /* NextFile       */ MarkKey::Refused,
    /* Stop           */ MarkKey::Cancel,
    /* Enter          */ MarkKey::Refused,
    /* Export         */ MarkKey::Mark,
    /* Redefine       */ MarkKey::AndReturn,
    /* FileName       */ MarkKey::WithName,
    /* Skip           */ MarkKey::Refused,
};
// clang-format on
static_assert(std::size(MARK_KEYS) == VIEWER_COMMANDS);

class Marking {
public:
    Marking(Viewer& viewer, ReviewExport& exporting, const ViewingHooks& hooks)
        : viewer_(viewer), console_(viewer.frame().console), exporting_(exporting), hooks_(hooks) {}

    MarkingEnd run();

private:
    TextPosition cursorByte() const { return viewer_.pageRow(row_).at(column_); }
    uint8_t lastColumn() const {
        const uint8_t cells = viewer_.pageRow(row_).cells;
        return cells == 0 ? 0 : static_cast<uint8_t>(cells - 1);
    }
    // From the beginning mark to the cursor, whichever comes first in the file.
    TextSpan block() const;

    void drawHelp() { showMarkingHelp(console_, endStep_, exporting_.toCurrentProgram()); }
    // The page again, the cursor kept on the text, the block highlighted at the end step.
    void show();
    void moveCursor(ViewerCommand command);
    void left();
    void right();
    void up();
    void down();
    MarkingEnd exportBlock(bool withName, uint16_t finalCode);

    Viewer& viewer_;
    Console& console_;
    ReviewExport& exporting_;
    const ViewingHooks& hooks_;
    bool endStep_ = false;
    uint8_t row_ = 0, column_ = 0; // in the text area
    TextPosition beginning_;
};

TextSpan Marking::block() const {
    const TextPosition cursor = cursorByte();
    if (viewer_.offsetOf(cursor) < viewer_.offsetOf(beginning_)) return {cursor, beginning_};
    return {beginning_, cursor};
}

void Marking::show() {
    viewer_.showPage();
    const uint8_t rows = viewer_.shownRows();
    if (row_ >= rows) row_ = rows == 0 ? 0 : static_cast<uint8_t>(rows - 1);
    if (column_ > lastColumn()) column_ = lastColumn();
    if (endStep_) viewer_.highlight(block(), console_.colours.highlight);
    console_.setCursor(static_cast<uint8_t>(TEXT_TOP_ROW + row_), column_);
    console_.showCursor();
}

// Left and Right stay within the row; past its ends they go on to the row above (at its
// start) or the row below, the page scrolling at the edges of the text area.
void Marking::left() {
    if (column_ > 0) {
        --column_;
    } else if (row_ > 0) {
        --row_;
    } else if (!viewer_.atTop()) {
        viewer_.lineBackward(1);
    }
}

void Marking::right() {
    if (column_ < lastColumn()) {
        ++column_;
        return;
    }
    if (row_ + 1 < viewer_.shownRows()) {
        ++row_;
    } else if (row_ == LAST_PAGE_ROW && !viewer_.atEnd()) {
        viewer_.lineForward(1);
    } else {
        console_.beep(); // the end of the file
        return;
    }
    column_ = 0;
}

void Marking::up() {
    if (row_ > 0) {
        --row_;
    } else if (!viewer_.atTop()) {
        viewer_.lineBackward(1);
    }
}

void Marking::down() {
    if (row_ + 1 < viewer_.shownRows()) {
        ++row_;
    } else if (row_ == LAST_PAGE_ROW && !viewer_.atEnd()) {
        viewer_.lineForward(1);
    }
}

void Marking::moveCursor(ViewerCommand command) {
    switch (command) {
    case ViewerCommand::Left: left(); break;
    case ViewerCommand::Right: right(); break;
    case ViewerCommand::Up: up(); break;
    default: down(); break;
    }
}

MarkingEnd Marking::exportBlock(bool withName, uint16_t finalCode) {
    const TextSpan span = block();
    viewer_.highlight(std::nullopt, 0);
    console_.hideCursor();
    const Outcome written = exporting_.writeMarkedText(
        viewer_.scan(), hooks_.codes, span,
        withName ? std::string_view(hooks_.path) : std::string_view(), finalCode);
    return written.done ? MarkingEnd::Exported : MarkingEnd::Failed;
}

MarkingEnd Marking::run() {
    drawHelp();
    show();
    for (;;) {
        if (viewer_.scan().failure() != ScanFailure::None) return MarkingEnd::Failed;
        const ViewerCommand command = viewerCommandOf(console_.readKey());
        const bool toProgram = exporting_.toCurrentProgram();
        switch (MARK_KEYS[static_cast<size_t>(command)]) {
        case MarkKey::Refused: console_.beep(); continue;
        case MarkKey::Ignored: continue;
        case MarkKey::Cancel: return MarkingEnd::Cancelled;
        case MarkKey::Cursor: moveCursor(command); break;
        case MarkKey::Page: viewer_.scroll(command); break;
        case MarkKey::GoToLine:
            // At the end step the line asked for is the page's last: the end is marked there.
            viewer_.askGoToLine(endStep_);
            drawHelp();
            break;
        case MarkKey::Mark:
            if (endStep_) return exportBlock(false, RESULT_LAST_TEXT);
            beginning_ = cursorByte();
            endStep_ = true;
            drawHelp();
            break;
        case MarkKey::WithName:
            if (!endStep_ || toProgram || !HAS_EXPORT) {
                console_.beep();
                continue;
            }
            return exportBlock(true, RESULT_LAST_TEXT);
        case MarkKey::AndReturn:
            if (!endStep_ || !toProgram) {
                console_.beep();
                continue;
            }
            return exportBlock(false, RESULT_LAST_RETURN);
        }
        show();
    }
}

} // namespace

void showMarkingHelp(Console& console, bool endStep, bool toCurrentProgram) {
    showViewerHelp(console, true);
    if (!endStep) {
        console.showRecord(MARK_BEGINNING_RULE);
        console.showHelpLine(MARK_BEGINNING_HELP);
    } else {
        console.showRecord(MARK_END_RULE);
        console.showHelpLine(MARK_END_HELP);
        if (toCurrentProgram) {
            console.showHelpLine(MARK_AND_RETURN_HELP);
        } else if constexpr (HAS_EXPORT) {
            console.showHelpLine(MARK_WITH_NAME_HELP);
        }
    }
    console.showHelpLine(MARK_CANCEL_HELP);
}

MarkingEnd markForExport(Viewer& viewer, ReviewExport& exporting, const ViewingHooks& hooks) {
    Marking marking(viewer, exporting, hooks);
    const MarkingEnd end = marking.run();
    viewer.highlight(std::nullopt, 0);
    viewer.frame().console.hideCursor();
    return end;
}

RETKA_MODULE_NAMESPACE_END
