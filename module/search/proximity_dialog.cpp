/*
 * Edits a Proximity in place from a box drawn over the screen. An outer loop draws the text of the
 * current mode and runs that mode's key loop, which answers with a step: a switch of mode brings
 * the loop round to draw again, while acceptance or cancelling ends it. A switch writes the mode
 * straight away, so it outlasts a cancel, whereas the line count and the delimiter are written
 * only on acceptance. The screen region saved at the start is restored on either outcome.
 */
#include "module/search/proximity_dialog.h"
#include "module/frame/line_input.h"
#include "module/frame/number_entry.h"
#include "module/search/search_texts.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr KeyCode KEY_ALT_D = 0x2000, KEY_ALT_L = 0x2600;
constexpr uint8_t LINE_COUNT_CAPACITY = 3; // two digits
constexpr uint8_t BLANK = ' ';

enum class Step : uint8_t { Accepted, Cancelled, SwitchMode, Again };

void showModeText(Console& console, const Proximity& proximity) {
    // The two texts differ in length: the row is cleared before either is drawn.
    console.clearWindow(LINE_COUNT_TEXT.row, PROXIMITY_LEFT + 1, LINE_COUNT_TEXT.row,
                        PROXIMITY_RIGHT - 1, console.colours.interior);
    if (proximity.mode == ProximityMode::LineCount) {
        std::string text = LINE_COUNT_TEXT.text;
        // Turns screen columns into an index in the text: with the text at column 10 and its
        // digits at column 25, the first digit would be at index 15.
        const size_t digits = LINE_COUNT_DIGITS_COLUMN - LINE_COUNT_TEXT.column;
        text[digits] = proximity.digits[0];
        text[digits + 1] = proximity.digits[1];
        console.showRecord({LINE_COUNT_TEXT.row, LINE_COUNT_TEXT.column, text.c_str()});
        console.showHelpLine(USE_DELIMITER);
    } else {
        std::string text = DELIMITER_TEXT.text;
        // The delimiter replaces the last character of the text, which therefore must not be
        // empty.
        text.back() = static_cast<char>(proximity.delimiter);
        console.showRecord({DELIMITER_TEXT.row, DELIMITER_TEXT.column, text.c_str()});
        console.showHelpLine(USE_LINE_COUNT);
    }
}

// Puts a key back in front of the ones typed ahead, so the line input takes it first.
void keyBack(Console& console, KeyCode key) {
    platform::Keyboard& keyboard = console.machine().keyboard;
    KeyCode waiting[platform::Keyboard::BUFFER_KEYS - 1]; // one key of the buffer was taken
    // A pushed key goes behind those waiting, so the buffer is emptied first and refilled in
    // order: with 2 and Enter waiting and 1 put back, the line input reads 1, 2, Enter.
    size_t count = 0;
    while (keyboard.waiting() > 0 && count < std::size(waiting)) waiting[count++] = keyboard.read();
    keyboard.push(key);
    for (size_t i = 0; i < count; ++i) keyboard.push(waiting[i]);
}

// The first typed character starts a line input of two characters over the digits.
Step enterLineCount(Console& console, Proximity& proximity, KeyCode first) {
    console.setCursor(LINE_COUNT_TEXT.row, LINE_COUNT_DIGITS_COLUMN);
    console.putText("  ");
    console.setCursor(LINE_COUNT_TEXT.row, LINE_COUNT_DIGITS_COLUMN);
    keyBack(console, first);
    LineInputBuffer buffer(LINE_COUNT_CAPACITY);
    // Cancelling the input, or ending it empty, closes the whole dialog and leaves the count and
    // digits as they were.
    if (lineInput(console, buffer) == LineInputResult::Cancelled || buffer.count() == 0) {
        return Step::Cancelled;
    }
    if (!checkNumber(console, buffer, {PROXIMITY_MESSAGE_ROW, PROXIMITY_MESSAGE_COLUMN})) {
        showModeText(console, proximity); // the old digits again
        return Step::Again;
    }
    const std::string_view digits = buffer.characters();
    proximity.lineCount = static_cast<uint8_t>(readNumber(digits));
    // The digits are kept as typed for the next display: a lone 7 gives the count 7 and the digits
    // '7' and blank, so no old second digit remains.
    proximity.digits = {digits[0], digits.size() > 1 ? digits[1] : static_cast<char>(BLANK)};
    return Step::Accepted;
}

Step runLineCountMode(Console& console, Proximity& proximity) {
    for (;;) {
        console.setCursor(LINE_COUNT_TEXT.row, LINE_COUNT_DIGITS_COLUMN);
        const KeyCode key = console.readKey();
        if (keyCharacter(key) == ASCII_ENTER) return Step::Accepted;
        if (keyCharacter(key) == ASCII_ESC) return Step::Cancelled;
        if (key == KEY_ALT_D) {
            proximity.mode = ProximityMode::Delimiter;
            return Step::SwitchMode;
        }
        // Alt-D carries no character either, so it has to be tested before this.
        if (keyCharacter(key) == 0) {
            console.beep();
            continue;
        }
        const Step step = enterLineCount(console, proximity, key);
        if (step != Step::Again) return step;
        console.showCursor();
    }
}

Step runDelimiterMode(Console& console, Proximity& proximity) {
    // Holds the character on show until Enter stores it. Cancelling or switching to the line count
    // drops it, and the stored delimiter is what a later display shows.
    uint8_t pending = proximity.delimiter;
    for (;;) {
        console.setCursor(DELIMITER_TEXT.row, DELIMITER_COLUMN);
        const KeyCode key = console.readKey();
        if (keyCharacter(key) == ASCII_ENTER) {
            proximity.delimiter = pending;
            return Step::Accepted;
        }
        if (keyCharacter(key) == ASCII_ESC) return Step::Cancelled;
        if (key == KEY_ALT_L) {
            proximity.mode = ProximityMode::LineCount;
            return Step::SwitchMode;
        }
        if (keyCharacter(key) == 0) {
            console.beep();
            continue;
        }
        pending = keyCharacter(key);
        console.putCharacter(pending);
    }
}

} // namespace

DialogOutcome runProximityDialog(Console& console, Proximity& proximity) {
    console.saveRegion(PROXIMITY_TOP, PROXIMITY_LEFT, PROXIMITY_BOTTOM, PROXIMITY_RIGHT);
    console.drawBox(PROXIMITY_TOP, PROXIMITY_LEFT, PROXIMITY_BOTTOM, PROXIMITY_RIGHT);
    for (const auto& help : PROXIMITY_HELP) console.showHelpLine(help);
    console.showCursor();
    // No switch has happened yet; this value only lets the loop run its first turn.
    Step step = Step::SwitchMode;
    while (step == Step::SwitchMode) {
        showModeText(console, proximity);
        step = proximity.mode == ProximityMode::LineCount ? runLineCountMode(console, proximity)
                                                          : runDelimiterMode(console, proximity);
    }
    console.restoreRegion();
    return step == Step::Accepted ? DialogOutcome::Accepted : DialogOutcome::Cancelled;
}

RETKA_MODULE_NAMESPACE_END
