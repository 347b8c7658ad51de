/*
 * Takes a decimal number from a small input field and hands it back through a reference. Entry
 * repeats clearing, typing and checking until the input is all digits, is empty or is cancelled.
 * Conversion runs only after the check, because it does no checking of its own.
 */
#include "module/frame/number_entry.h"
#include "module/frame/messages.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr int MESSAGE_TICKS = 30;

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}
} // namespace

bool checkNumber(Console& console, const LineInputBuffer& buffer, ScreenPosition messageAt) {
    bool valid = true;
    for (char ch : buffer.characters()) valid = valid && isDigit(ch);
    if (valid) return true;
    const char* text = message(MSG_INVALID_NUMBER).text;
    console.beep();
    console.showRecord({messageAt.row, messageAt.column, text});
    console.waitTicks(MESSAGE_TICKS);
    // As many blanks as the text has characters, so a reworded message is still wiped whole.
    const std::string blanks(std::char_traits<char>::length(text), ' ');
    console.showRecord({messageAt.row, messageAt.column, blanks.c_str()});
    return false;
}

uint16_t readNumber(std::string_view digits) {
    uint16_t value = 0;
    // Each digit moves the earlier ones up a place: "120" goes through 1 and 12 to 120.
    for (char ch : digits) value = static_cast<uint16_t>(value * 10 + (ch - '0'));
    return value;
}

void showNumber(Console& console, uint16_t value) {
    const char digits[] = {static_cast<char>('0' + value / 100 % 10),
                           static_cast<char>('0' + value / 10 % 10),
                           static_cast<char>('0' + value % 10), 0};
    console.putText(digits);
}

LineInputResult enterNumber(Console& console, const NumberField& field, uint16_t& value) {
    // A capacity of 4 gives a field 3 columns wide; 0 or 1 still gives one column.
    const auto width = static_cast<uint8_t>(field.capacity > 1 ? field.capacity - 1 : 1);
    for (;;) {
        console.clearWindow(field.row, field.column, field.row,
                            static_cast<uint8_t>(field.column + width - 1), ATTR_REVERSE);
        console.setCursor(field.row, field.column);
        LineInputBuffer buffer(field.capacity);
        if (lineInput(console, buffer) == LineInputResult::Cancelled) {
            return LineInputResult::Cancelled;
        }
        // As on cancel, value has not been written, so the caller's old number stands.
        if (buffer.count() == 0) return LineInputResult::Accepted;
        if (!checkNumber(console, buffer, field.messageAt)) continue;
        value = readNumber(buffer.characters());
        return LineInputResult::Accepted;
    }
}

RETKA_MODULE_NAMESPACE_END
