// The find counters of a search: "Hit :" and "Line:" on rows 0 and 1, each number
// right-aligned in six columns after its label.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

class Console;

// Where the counters stand: for View the labels at column 54 and the numbers at 59, for the
// other functions at 69 and 74.
struct CounterColumns {
    uint8_t label;
    uint8_t number;
};
inline constexpr CounterColumns VIEW_COUNTERS = {54, 59};
inline constexpr CounterColumns OTHER_COUNTERS = {69, 74};
inline constexpr uint8_t COUNTER_DIGITS = 6;
inline constexpr uint8_t HIT_ROW = 0, LINE_ROW = 1;
inline constexpr const char* HIT_LABEL = "Hit :";
inline constexpr const char* LINE_LABEL = "Line:";

// What the counters of one find show.
struct FindCounters {
    CounterColumns at;
    uint32_t hits;
    uint32_t line;
};

// The file's hit count and the line: the last six digits of each, blanks in front.
void showFindCounters(Console& console, const FindCounters& counters);
void clearFindCounters(Console& console, CounterColumns at);

RETKA_MODULE_NAMESPACE_END
