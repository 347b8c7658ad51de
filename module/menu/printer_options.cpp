/*
 * Draws the stored printer settings beside blank entry fields, then goes through the fields from
 * top to bottom, writing each answer straight into the caller's ModuleSettings. No copy is kept
 * for undoing, so answering No to the final question only starts another round, drawn from the
 * values just entered. The row and column constants tie the label table, the drawing and the entry
 * functions together and must change as one.
 */
#include "module/menu/printer_options.h"
#include "module/frame/dialogs.h"
#include "module/frame/messages.h"
#include "module/frame/number_entry.h"
#include "module/menu/configuration_box.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText PRINTER_TEXTS[] = {
    { 5, 27, "Change Printer Options"},
    { 7, 48, "Current     New"},
    { 9, 16, "Lines to Print Per Page:"},
    {11, 16, "Characters Per Line:"},
    {13, 16, "Continuous forms (Y/N):"},
    {15, 16, "Accept Settings (Y/N)? "},
};
// clang-format on
static_assert(std::size(PRINTER_TEXTS) == 6);

constexpr uint8_t LINES_ROW = 9, COLUMNS_ROW = 11, FORMS_ROW = 13, ACCEPT_ROW = 15;
// NEW_COLUMN matches the heading: "Current" starts at column 48, and its 7 letters plus 5 blanks
// put "New" at 60. The accept question is 23 characters long from column 16, so its answer goes at
// 39.
constexpr uint8_t CURRENT_COLUMN = 51, NEW_COLUMN = 60, ACCEPT_COLUMN = 39;
constexpr uint8_t NUMBER_WIDTH = 3, NUMBER_CAPACITY = NUMBER_WIDTH + 1;
constexpr uint16_t LARGEST_VALUE = 255;
constexpr int MESSAGE_TICKS = 30;
// Below the question, inside the box.
constexpr ScreenPosition MESSAGE_AT = {16, 16};

// The right edge is inclusive, hence the minus 1: width 3 at column 51 covers 51 to 53. The cursor
// ends on the first cell, ready for the caller's next output.
void reverseField(Console& console, uint8_t row, uint8_t column, uint8_t width) {
    console.clearWindow(row, column, row, static_cast<uint8_t>(column + width - 1), ATTR_REVERSE);
    console.setCursor(row, column);
}

void drawPrinterOptions(Console& console, const ModuleSettings& settings) {
    clearConfigurationBox(console);
    for (const auto& text : PRINTER_TEXTS) console.showRecord(text);
    reverseField(console, LINES_ROW, CURRENT_COLUMN, NUMBER_WIDTH);
    showNumber(console, settings.printLines);
    reverseField(console, COLUMNS_ROW, CURRENT_COLUMN, NUMBER_WIDTH);
    showNumber(console, settings.printColumns);
    reverseField(console, FORMS_ROW, CURRENT_COLUMN, 1);
    console.putText(settings.continuousForms != 0 ? "Y" : "N");
    console.showCursor();
    reverseField(console, LINES_ROW, NEW_COLUMN, NUMBER_WIDTH);
    reverseField(console, COLUMNS_ROW, NEW_COLUMN, NUMBER_WIDTH);
    reverseField(console, FORMS_ROW, NEW_COLUMN, 1);
}

// A number too large for a byte is refused as a mistyped one is.
void refuseNumber(Console& console) {
    const char* text = message(MSG_INVALID_NUMBER).text;
    console.beep();
    console.showRecord({MESSAGE_AT.row, MESSAGE_AT.column, text});
    console.waitTicks(MESSAGE_TICKS);
    // As many blanks as the message has characters, so that exactly its cells are wiped.
    const std::string blanks(std::char_traits<char>::length(text), ' ');
    console.showRecord({MESSAGE_AT.row, MESSAGE_AT.column, blanks.c_str()});
}

// Esc or an empty entry keeps the value; a valid one is stored at once.
void enterPrinterNumber(Console& console, uint8_t row, uint8_t& setting) {
    const NumberField field = {row, NEW_COLUMN, NUMBER_CAPACITY, MESSAGE_AT};
    for (;;) {
        // Reloaded on each round, so a refused 300 is not carried into the next try.
        uint16_t value = setting;
        if (enterNumber(console, field, value) == LineInputResult::Cancelled) return;
        if (value <= LARGEST_VALUE) {
            setting = static_cast<uint8_t>(value);
            return;
        }
        refuseNumber(console);
    }
}

void enterContinuousForms(Console& console, ModuleSettings& settings) {
    console.showCursor();
    console.setCursor(FORMS_ROW, NEW_COLUMN);
    const bool yes = askYesNo(console);
    console.putText(yes ? "Y" : "N");
    // Unlike the numbers, this field has no way to keep the old value: any answer but yes stores
    // 0.
    settings.continuousForms = yes ? 1 : 0;
}

} // namespace

void changePrinterOptions(Console& console, ModuleSettings& settings) {
    for (;;) {
        drawPrinterOptions(console, settings);
        enterPrinterNumber(console, LINES_ROW, settings.printLines);
        enterPrinterNumber(console, COLUMNS_ROW, settings.printColumns);
        enterContinuousForms(console, settings);
        console.setCursor(ACCEPT_ROW, ACCEPT_COLUMN);
        if (askYesNo(console)) break;
    }
    console.hideCursor();
}

RETKA_MODULE_NAMESPACE_END
