/*
 * Draws and erases the two counters of a search, one row each, with label and number placed by the
 * same CounterColumns. clearFindCounters must be given the columns the counters were shown with,
 * or it blanks another part of the rows.
 */
#include "module/frame/find_counters.h"

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
void showCounter(Console& console, uint8_t row, uint8_t column, uint32_t value) {
    char digits[COUNTER_DIGITS] = {};
    for (int i = COUNTER_DIGITS - 1; i >= 0; --i) {
        // Filled from the right; once the value has run out, blanks follow, except in the last
        // column. 0 shows as five blanks and "0", 1234567 as "234567".
        digits[i] =
            value == 0 && i < COUNTER_DIGITS - 1 ? ' ' : static_cast<char>('0' + value % 10);
        value /= 10;
    }
    console.writeCharacters(row, column, {digits, COUNTER_DIGITS});
}
} // namespace

// Straight into the buffer, labels too: a Write run may count a find every few microseconds.
void showFindCounters(Console& console, const FindCounters& counters) {
    console.writeCharacters(HIT_ROW, counters.at.label, HIT_LABEL);
    console.writeCharacters(LINE_ROW, counters.at.label, LINE_LABEL);
    showCounter(console, HIT_ROW, counters.at.number, counters.hits);
    showCounter(console, LINE_ROW, counters.at.number, counters.line);
}

void clearFindCounters(Console& console, CounterColumns at) {
    // For a number column of 74 this is 74 + 6 - 1 = 79, the last column of the screen.
    const auto last = static_cast<uint8_t>(at.number + COUNTER_DIGITS - 1);
    console.clearWindow(HIT_ROW, at.label, LINE_ROW, last, console.colours.interior);
}

RETKA_MODULE_NAMESPACE_END
