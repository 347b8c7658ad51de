// Short numeric entries (printer options, proximity lines, export range, go-to-line): a line
// input checked after typing, read as a decimal number, and shown as three digits.
#pragma once

#include "module/frame/line_input.h"

#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

struct ScreenPosition {
    uint8_t row = 0;
    uint8_t column = 0;
};

// Where a numeric entry is typed: the field and where "Invalid number! Try Again." goes.
struct NumberField {
    uint8_t row;
    uint8_t column;
    uint8_t capacity; // of the line input: one more than the digits taken
    ScreenPosition messageAt;
};

// Every character a digit: valid. Otherwise a full beep, the message at messageAt for 30
// ticks, then 26 blanks over it.
bool checkNumber(Console& console, const LineInputBuffer& buffer, ScreenPosition messageAt);
// Decimal, 16 bits; the digits have been checked.
uint16_t readNumber(std::string_view digits);
// Three digits with leading zeros at the cursor, for values 0 to 999.
void showNumber(Console& console, uint16_t value);

// The whole entry: the field cleared to reverse video, the line input, the check; an invalid
// entry starts again. An empty entry keeps the old value. Range checks are the caller's.
LineInputResult enterNumber(Console& console, const NumberField& field, uint16_t& value);

RETKA_MODULE_NAMESPACE_END
