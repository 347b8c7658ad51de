// The screen texts of the search request and of the questions the search asks, with their
// positions: the text-entry screen, the proximity dialog and the record question.
#pragma once

#include "module/frame/screen_text.h"
#include "module/search/search_request.h"

#include <array>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
// --- the text-entry screen: a box from (3, 0) to (24, 62), a rule across row 20 ---
inline constexpr uint8_t ENTRY_TOP = 3, ENTRY_LEFT = 0, ENTRY_BOTTOM = 24, ENTRY_RIGHT = 62;
inline constexpr uint8_t ENTRY_RULE_ROW = 20, ENTRY_RULE_COLUMN = 1, ENTRY_RULE_LENGTH = 61;
inline constexpr ScreenText ENTRY_TITLE      = { 3, 21, " ENTER TEXT TO GO FOR "};
inline constexpr ScreenText INSERT_ON        = { 4, 52, "INSERT"};
inline constexpr ScreenText INSERT_OFF       = { 4, 52, "      "};
inline constexpr ScreenText NOT_REFUSED      = {14,  8, "Entry Required in First Group for NOT Logic!!"};
inline constexpr ScreenText EXACTNESS_LABEL  = {15,  9, "Exactness: "};

inline constexpr ScreenText ENTRY_HELP[] = {
    {17,  2, "Alt-L : AND/OR/NOT/NEARBY"},
    {18,  2, "Alt-E : Change Exactness"},
    {19,  2, "Arrows: Move Cursor"},
    {17, 42, "Enter: Accept Entry"},
    {18, 42, "Alt-F: Accept All"},
    {19, 42, "Esc  : Main Menu"},
};

// The operator at (9, 29), by its code / 2: NEARBY, AND, NOT, OR.
inline constexpr uint8_t OPERATOR_ROW = 9, OPERATOR_COLUMN = 29;
inline constexpr const char* OPERATOR_TEXTS[] = {"NEARBY", " AND  ", " NOT  ", "  OR  "};

// The exactness level at (15, 20), by level: U, A, J.
inline constexpr uint8_t EXACTNESS_ROW = 15, EXACTNESS_COLUMN = 20;
inline constexpr const char* EXACTNESS_TEXTS[] = {
    "Upper and/or lower case  ",
    "Almost the way it appears",
    "Just the way it appears  ",
};

// The four field lines, 51 characters from column 5: a lead-in, a field, "  or  ", a field,
// one blank.
struct FieldLine {
    uint8_t row;
    const char* leadIn;
    uint8_t firstField;
};
inline constexpr uint8_t FIELD_LINE_COLUMN = 5, FIELD_LINE_LENGTH = 51;
inline constexpr const char* FIELD_SEPARATOR = "  or  ";
inline constexpr FieldLine FIELD_LINES[] = {
    { 5, "    ", 0},
    { 7, "or  ", 2},
    {11, "    ", 4},
    {13, "or  ", 6},
};

// Where each field stands on the screen.
struct FieldPlace {
    uint8_t row, column;
};
inline constexpr FieldPlace FIELD_PLACES[] = {
    { 5,  9}, { 5, 35}, { 7,  9}, { 7, 35}, {11,  9}, {11, 35}, {13,  9}, {13, 35},
};

// --- the proximity dialog: a box from (10, 10) to (16, 54) ---
inline constexpr uint8_t PROXIMITY_TOP = 10, PROXIMITY_LEFT = 10, PROXIMITY_BOTTOM = 16, PROXIMITY_RIGHT = 54;
inline constexpr ScreenText LINE_COUNT_TEXT  = {12, 12, "   Group 1 within 05 lines of Group 2  "};
inline constexpr ScreenText DELIMITER_TEXT   = {12, 12, "Groups 1 & 2 within Record Delimited by |"};
inline constexpr ScreenText USE_DELIMITER    = {14, 12, "Alt-D: Use Delimiter "};
inline constexpr ScreenText USE_LINE_COUNT   = {14, 12, "Alt-L: Use Line Count"};
inline constexpr ScreenText PROXIMITY_HELP[] = {
    {15, 12, "Esc: Cancel"},
    {15, 39, "Enter: Accept"},
};
inline constexpr uint8_t LINE_COUNT_DIGITS_COLUMN = 30; // the two digits
inline constexpr uint8_t DELIMITER_COLUMN = 52;         // the delimiter character
inline constexpr uint8_t PROXIMITY_MESSAGE_ROW = 13, PROXIMITY_MESSAGE_COLUMN = 12;

// --- the record question of NEARBY by delimiter ---
inline constexpr uint8_t RECORD_TOP = 10, RECORD_LEFT = 6, RECORD_BOTTOM = 14, RECORD_RIGHT = 65;
inline constexpr ScreenText NO_RECORD_DELIMITER = {11, 8, "End of File encountered without finding Record Delimiter"};
inline constexpr ScreenText WHOLE_FILE_QUESTION = {13, 8, "Treat entire file as one record (y/n)?"};
// clang-format on

static_assert(std::size(OPERATOR_TEXTS) == 4);
static_assert(std::size(EXACTNESS_TEXTS) == 3);
static_assert(std::size(FIELD_LINES) * 2 == FIELD_COUNT);
static_assert(std::size(FIELD_PLACES) == FIELD_COUNT);
static_assert(4 + 2 * FIELD_LENGTH + 6 + 1 == FIELD_LINE_LENGTH);

RETKA_MODULE_NAMESPACE_END
