// The search in progress: the help of rows 21-24 while the matcher works, the find counters
// ("Hit :" and "Line:" on rows 0 and 1) and the tone of a find that is not shown.
#pragma once

#include "module/frame/console.h"
#include "module/search/find_sink.h"

RETKA_MODULE_NAMESPACE_BEGIN

// The counters' place for the function: View's, or every other function's.
CounterColumns counterColumnsFor(uint8_t outputMode);

// The text area and rows 21-24 cleared, the double rule at row 21, "D    : Skip Dir.",
// "F    : Next File" and "Esc  : Stop/Summary".
void showProgressScreen(Console& console);

// A find of Summarize, or of Write and Print without viewing: the counters, and the tone
// (the console clicks unless beeping is allowed). Both only as far as they can be seen and
// heard: the counters may wait for the next moment the screen is looked at.
void noteUnshownFind(Console& console, uint8_t outputMode, const Find& find);

RETKA_MODULE_NAMESPACE_END
