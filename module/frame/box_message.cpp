/*
 * Beeps, shows the numbered message, holds it for 30 ticks, then blanks columns 2 to 66 of row 13
 * in the interior colour.
 */
#include "module/frame/dialogs.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t MESSAGE_ROW = 13, MESSAGE_FIRST_COLUMN = 2, MESSAGE_LAST_COLUMN = 66;
constexpr int MESSAGE_TICKS = 30;
} // namespace

void showBoxMessage(Console& console, MessageNumber number) {
    console.beep();
    showMessage(console, number);
    console.waitTicks(MESSAGE_TICKS);
    console.clearWindow(MESSAGE_ROW, MESSAGE_FIRST_COLUMN, MESSAGE_ROW, MESSAGE_LAST_COLUMN,
                        console.colours.interior);
}

RETKA_MODULE_NAMESPACE_END
