/*
 * Lets the user set the range of a text export and switch the viewing of each match, writing the
 * choices straight into the caller's options. The main loop turns keys into actions through a
 * table; a change of range opens a question over part of the box, and the whole box is drawn again
 * afterwards. There is one question for each kind of range, and each can end the change or name
 * another kind to ask about. A small loop follows those answers until one says the change is done.
 */
#include "module/output/text_output_box.h"

#include "module/frame/line_input.h"
#include "module/frame/number_entry.h"
#include "module/output/output_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// An Alt key brings no character, so it is told by its scan code once keyCharacter() has given 0.
constexpr uint8_t SCAN_ALT_I = 0x17, SCAN_ALT_D = 0x20, SCAN_ALT_L = 0x26;
constexpr uint8_t LINE_COUNT_CAPACITY = 3; // two digits

enum class BoxAction : uint8_t { None, Change, ToggleView, Accept, Cancel };
// clang-format off
constexpr KeyTable BOX_KEYS = {"cCvV\x0D\x1B", ""};
// Indexed by half of what chooseKey returns, with entry 0 for no key; the rest must keep the order
// of BOX_KEYS, in which each letter stands in both cases.
constexpr BoxAction BOX_ACTIONS[] = {
    BoxAction::None,
    BoxAction::Change, BoxAction::Change,         // c C
    BoxAction::ToggleView, BoxAction::ToggleView, // v V
    BoxAction::Accept, BoxAction::Cancel,         // Enter Esc
};
// clang-format on
static_assert(std::size(BOX_ACTIONS) == BOX_KEYS.size() + 1);

// Where a change of the range goes next: done (the box is drawn again), or another kind.
enum class ChangeStep : uint8_t { Done, ToIndex, ToLines, ToDelimiter };

// The index-only question: Enter or Esc keep it, Alt-L and Alt-D switch.
// clang-format off
constexpr KeyTable INDEX_KEYS = {"\x0D\x1B", "\x26\x20"};
// The same scheme as BOX_ACTIONS: the two character keys come first, then the two Alt keys in the
// order of the extended string.
constexpr ChangeStep INDEX_STEPS[] = {
    ChangeStep::Done,
    ChangeStep::Done, ChangeStep::Done,        // Enter Esc
    ChangeStep::ToLines, ChangeStep::ToDelimiter, // Alt-L Alt-D
};
// clang-format on
static_assert(std::size(INDEX_STEPS) == INDEX_KEYS.size() + 1);
static_assert(INDEX_KEYS.extended[0] == SCAN_ALT_L && INDEX_KEYS.extended[1] == SCAN_ALT_D);

void showViewAnswer(Console& console, bool yes) {
    for (size_t answer = 0; answer < std::size(VIEW_ANSWERS); ++answer) {
        const ScreenText& text = VIEW_ANSWERS[answer];
        // Entry 1 of VIEW_ANSWERS is the yes answer and entry 0 the no. With yes false, entry 0
        // gives false == false and is highlighted, while entry 1 gives true == false and is drawn
        // plain. Both are drawn each time, so the former highlight goes.
        const uint8_t attribute =
            (answer == 1) == yes ? console.colours.highlight : console.colours.interior;
        console.setCursor(text.row, text.column);
        for (const char* p = text.text; *p != 0; ++p) {
            console.putCharacterWithAttribute(static_cast<uint8_t>(*p), attribute);
        }
    }
}

void drawTextOutputBox(Console& console, const ExportOptions& options) {
    console.drawBox(TEXT_OUTPUT_TOP, TEXT_OUTPUT_LEFT, TEXT_OUTPUT_BOTTOM, TEXT_OUTPUT_RIGHT);
    console.showRecord(TEXT_OUTPUT_TITLE);
    console.showRecord(OUTPUT_INCLUDING);
    // Held in a local because the screen record takes just a pointer to the characters, which must
    // stay valid while it is shown.
    const std::string range = rangeText(options);
    console.showRecord({RANGE_ROW, RANGE_COLUMN, range.c_str()});
    console.showHelpLine(CHANGE_RANGE);
    console.showHelpLine(VIEW_EACH_MATCH);
    showViewAnswer(console, options.viewEachMatch);
    for (const ScreenText& help : TEXT_OUTPUT_HELP) console.showHelpLine(help);
}

void showQuestion(Console& console, const ScreenText& question, const ScreenText& firstHelp,
                  const ScreenText& secondHelp) {
    // Clears from one column inside the left border to one column inside the right, so the frame
    // of the box stays while the earlier question or range lines go.
    console.clearWindow(CHANGE_TOP, TEXT_OUTPUT_LEFT + 1, CHANGE_BOTTOM, TEXT_OUTPUT_RIGHT - 1,
                        console.colours.interior);
    console.showRecord(question);
    console.showHelpLine(firstHelp);
    console.showHelpLine(secondHelp);
}

// Puts a key back in front of the ones typed ahead, so that the line input takes it first.
void keyBack(Console& console, KeyCode key) {
    platform::Keyboard& keyboard = console.machine().keyboard;
    KeyCode waiting[platform::Keyboard::BUFFER_KEYS - 1]; // one key of the buffer was taken
    size_t count = 0;
    while (keyboard.waiting() > 0 && count < std::size(waiting)) waiting[count++] = keyboard.read();
    // The keys waiting were drained first so that this one can go in ahead of them. If "1" was
    // read and "5" typed since, the buffer then holds 1, 5; pushing without the drain would give
    // 5, 1.
    keyboard.push(key);
    for (size_t i = 0; i < count; ++i) keyboard.push(waiting[i]);
}

ChangeStep changeIndexOnly(Console& console, ExportOptions& options) {
    // Applied before the question is shown, so Enter and Esc both leave with index-only already
    // chosen.
    useIndexOnly(options);
    showQuestion(console, INDEX_ONLY_TEXT, USE_LINE_COUNT_14, USE_DELIMITER_15);
    return INDEX_STEPS[console.chooseKey(INDEX_KEYS) / 2];
}

// Alt-D and Alt-I switch before anything is typed; the first character starts the entry of
// two digits. Nothing typed, or Esc, keeps the count.
ChangeStep changeLineCount(Console& console, ExportOptions& options) {
    // The kind changes on entry, not on acceptance: Esc keeps the old count, but the range is now
    // counted in lines.
    options.range.kind = ContextKind::Lines;
    for (;;) {
        showQuestion(console, ENTER_NEW_RANGE, USE_DELIMITER_14, USE_INDEX_ONLY_15);
        console.setCursor(ENTER_NEW_RANGE.row, NEW_RANGE_COLUMN);
        console.showCursor();
        const KeyCode key = console.flushAndReadKey();
        const uint8_t character = keyCharacter(key);
        if (character == ASCII_ENTER || character == ASCII_ESC) break;
        if (character == 0) {
            if (keyScan(key) == SCAN_ALT_D) return ChangeStep::ToDelimiter;
            if (keyScan(key) == SCAN_ALT_I) return ChangeStep::ToIndex;
            console.beep();
            continue;
        }
        // The key was read here only to see whether it switches or leaves. As it does neither, the
        // line input gets it back and sees the whole entry, first digit included.
        keyBack(console, key);
        LineInputBuffer buffer(LINE_COUNT_CAPACITY);
        if (lineInput(console, buffer) == LineInputResult::Cancelled || buffer.count() == 0) break;
        // An entry that fails the check starts the round again with the question redrawn, so the
        // count in the options changes only for a number that passed.
        if (!checkNumber(console, buffer, {INVALID_RANGE_ROW, INVALID_RANGE_COLUMN})) continue;
        useLineCount(options, buffer.characters());
        break;
    }
    console.hideCursor();
    return ChangeStep::Done;
}

// Each character typed replaces the delimiter shown; Enter takes it, Esc keeps the old one.
ChangeStep changeDelimiter(Console& console, ExportOptions& options) {
    // As with the line count, the kind is set at once; Esc keeps the old delimiter character but
    // not the old kind.
    options.range.kind = ContextKind::Delimited;
    showQuestion(console, ENTER_DELIMITER, USE_LINE_COUNT_14, USE_INDEX_ONLY_15);
    // A working copy: Enter alone stores it, so leaving by Esc, Alt-L or Alt-I drops whatever was
    // typed.
    uint8_t pending = options.range.delimiter;
    console.showCursor();
    ChangeStep step = ChangeStep::Done;
    for (bool asking = true; asking;) {
        console.setCursor(ENTER_DELIMITER.row, NEW_DELIMITER_COLUMN);
        console.putCharacter(pending);
        // Set again after the character is put, so that the cursor stands on the delimiter itself
        // and the next one typed appears in the same cell.
        console.setCursor(ENTER_DELIMITER.row, NEW_DELIMITER_COLUMN);
        const KeyCode key = console.readKey();
        const uint8_t character = keyCharacter(key);
        if (character == ASCII_ENTER) {
            useDelimiter(options, pending);
            asking = false;
        } else if (character == ASCII_ESC) {
            asking = false;
        } else if (character != 0) {
            // Any character other than Enter and Esc is taken, control characters such as Tab
            // included. Nothing is stored yet, so a wrong key is mended by typing another.
            pending = character;
        } else if (keyScan(key) == SCAN_ALT_L) {
            step = ChangeStep::ToLines;
            asking = false;
        } else if (keyScan(key) == SCAN_ALT_I) {
            step = ChangeStep::ToIndex;
            asking = false;
        } else {
            console.beep();
        }
    }
    console.hideCursor();
    return step;
}

ChangeStep changeFrom(Console& console, ExportOptions& options, ContextKind kind) {
    switch (kind) {
    case ContextKind::IndexOnly: return changeIndexOnly(console, options);
    case ContextKind::Lines: return changeLineCount(console, options);
    case ContextKind::Delimited: return changeDelimiter(console, options);
    }
    // Reached only if the kind holds a value outside the enumeration; the change then ends without
    // a question.
    return ChangeStep::Done;
}

void changeRange(Console& console, ExportOptions& options) {
    // Starts with the question for the kind now in force. From Lines, Alt-D returns ToDelimiter,
    // the loop asks for the delimiter, and Enter there returns Done. Switching back and forth runs
    // in this loop, so the questions never call one another.
    ChangeStep step = changeFrom(console, options, options.range.kind);
    while (step != ChangeStep::Done) {
        const ContextKind next = step == ChangeStep::ToIndex   ? ContextKind::IndexOnly
                                 : step == ChangeStep::ToLines ? ContextKind::Lines
                                                               : ContextKind::Delimited;
        step = changeFrom(console, options, next);
    }
}

} // namespace

BoxAnswer runTextOutputBox(Console& console, ExportOptions& options) {
    // In a build without export the answer is the same as for Esc, given before the screen is
    // touched.
    if constexpr (!HAS_EXPORT) return BoxAnswer::Cancelled;
    // Saved once for the whole stay, so each way out must restore exactly once; the redrawing in
    // between does not save again.
    console.saveRegion(TEXT_OUTPUT_TOP, TEXT_OUTPUT_LEFT, TEXT_OUTPUT_BOTTOM, TEXT_OUTPUT_RIGHT);
    console.hideCursor();
    drawTextOutputBox(console, options);
    for (;;) {
        switch (BOX_ACTIONS[console.chooseKey(BOX_KEYS) / 2]) {
        case BoxAction::Change:
            changeRange(console, options);
            // The question has wiped some rows of the box, and the range text may be different
            // now, so everything is drawn afresh.
            drawTextOutputBox(console, options);
            break;
        case BoxAction::ToggleView:
            options.viewEachMatch = !options.viewEachMatch;
            // Only the two answers change here, so the rest of the box is left as it stands.
            showViewAnswer(console, options.viewEachMatch);
            break;
        case BoxAction::Accept: console.restoreRegion(); return BoxAnswer::Accepted;
        case BoxAction::Cancel: console.restoreRegion(); return BoxAnswer::Cancelled;
        case BoxAction::None: break;
        }
    }
}

RETKA_MODULE_NAMESPACE_END
