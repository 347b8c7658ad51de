// The search in progress: the help of rows 21-24 while the matcher works, the find counters
// ("Hit :" and "Line:" on rows 0 and 1) and the tone of a find that is not shown.
#pragma once

#include "module/frame/console.h"
#include "module/search/find_sink.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Where the counters stand: for View the labels at column 54 and the numbers at 59, for the
// other functions at 69 and 74. Each number takes six columns.
struct CounterColumns {
    uint8_t label;
    uint8_t number;
};
inline constexpr CounterColumns VIEW_COUNTERS = {54, 59};
inline constexpr CounterColumns OTHER_COUNTERS = {69, 74};
inline constexpr uint8_t COUNTER_DIGITS = 6;

CounterColumns counterColumnsFor(uint8_t outputMode);

// The text area and rows 21-24 cleared, the double rule at row 21, "D    : Skip Dir.",
// "F    : Next File" and "Esc  : Stop/Summary".
void showProgressScreen(Console& console);

// The file's hit count and the line, right-aligned in six columns each.
void showFindCounters(Console& console, CounterColumns at, uint32_t hits, uint32_t line);
void clearFindCounters(Console& console, CounterColumns at);

// A find of Summarize, or of Write and Print without viewing: the counters, and the tone
// (the console clicks unless beeping is allowed).
void noteUnshownFind(Console& console, uint8_t outputMode, const Find& find);

RETKA_MODULE_NAMESPACE_END
