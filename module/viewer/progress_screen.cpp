/*
 * Draws the screen that stands while the matcher runs and reports a find without stopping at it:
 * the output mode picks the columns, then the counters are passed on and a tone sounds.
 */
#include "module/viewer/progress_screen.h"

#include "module/frame/module_state.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

CounterColumns counterColumnsFor(uint8_t outputMode) {
    return outputMode == MODE_VIEW ? VIEW_COUNTERS : OTHER_COUNTERS;
}

// Shown again for every file searched: drawn only when something else was drawn over it.
void showProgressScreen(Console& console) {
    console.drawRowsOnce(console.progressFrame, 4, 24, [&console] {
        // Clearing comes first, or it would wipe the rule and the help.
        console.clearWindow(4, 0, 24, 79, console.colours.interior);
        console.drawHorizontalRule(21, 0, 80);
        for (const ScreenText& line : PROGRESS_HELP) console.showHelpLine(line);
    });
}

void noteUnshownFind(Console& console, uint8_t outputMode, const Find& find) {
    console.showFindCountersWhenSeen(
        {counterColumnsFor(outputMode), find.hitCount, find.first.position.line});
    console.softBeep();
}

RETKA_MODULE_NAMESPACE_END
