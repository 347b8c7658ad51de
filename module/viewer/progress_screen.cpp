#include "module/viewer/progress_screen.h"

#include "module/frame/module_state.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t HIT_ROW = 0, LINE_ROW = 1;

// The last six digits of the number, blanks in front.
void showCounter(Console& console, uint8_t row, uint8_t column, uint32_t value) {
    char digits[COUNTER_DIGITS] = {};
    for (int i = COUNTER_DIGITS - 1; i >= 0; --i) {
        digits[i] =
            value == 0 && i < COUNTER_DIGITS - 1 ? ' ' : static_cast<char>('0' + value % 10);
        value /= 10;
    }
    console.writeCharacters(row, column, {digits, COUNTER_DIGITS});
}
} // namespace

CounterColumns counterColumnsFor(uint8_t outputMode) {
    return outputMode == MODE_VIEW ? VIEW_COUNTERS : OTHER_COUNTERS;
}

// Shown again for every file searched: drawn only when something else was drawn over it.
void showProgressScreen(Console& console) {
    console.drawRowsOnce(console.progressFrame, 4, 24, [&console] {
        console.clearWindow(4, 0, 24, 79, console.colours.interior);
        console.drawHorizontalRule(21, 0, 80);
        for (const ScreenText& line : PROGRESS_HELP) console.showHelpLine(line);
    });
}

// Straight into the buffer, labels too: a Write run may count a find every few microseconds.
void showFindCounters(Console& console, CounterColumns at, uint32_t hits, uint32_t line) {
    console.writeCharacters(HIT_ROW, at.label, HIT_LABEL);
    console.writeCharacters(LINE_ROW, at.label, LINE_LABEL);
    showCounter(console, HIT_ROW, at.number, hits);
    showCounter(console, LINE_ROW, at.number, line);
}

void clearFindCounters(Console& console, CounterColumns at) {
    const auto last = static_cast<uint8_t>(at.number + COUNTER_DIGITS - 1);
    console.clearWindow(HIT_ROW, at.label, LINE_ROW, last, console.colours.interior);
}

void noteUnshownFind(Console& console, uint8_t outputMode, const Find& find) {
    showFindCounters(console, counterColumnsFor(outputMode), find.hitCount,
                     find.first.position.line);
    console.softBeep();
}

RETKA_MODULE_NAMESPACE_END
