// The screen texts of the output: the " TEXT OUTPUT " box, the printer's start box and its
// prompts. Texts that replace each other in place are cleared over before they are drawn.
#pragma once

#include "module/frame/screen_text.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
// --- " TEXT OUTPUT ": rows 6-17, columns 25-64 ---
inline constexpr uint8_t TEXT_OUTPUT_TOP = 6, TEXT_OUTPUT_LEFT = 25, TEXT_OUTPUT_BOTTOM = 17,
                         TEXT_OUTPUT_RIGHT = 64;
inline constexpr ScreenText TEXT_OUTPUT_TITLE   = { 6, 38, " TEXT OUTPUT "};
inline constexpr ScreenText OUTPUT_INCLUDING    = { 8, 29, "Output the found text including"};
inline constexpr uint8_t RANGE_ROW = 9, RANGE_COLUMN = 29;
inline constexpr const char* RANGE_INDEX_ONLY   = "index of finds only";
inline constexpr const char* RANGE_LINES        = " 5 lines of text above and below";
inline constexpr const char* RANGE_DELIMITED    = "the block of text delimited by | ";
inline constexpr size_t RANGE_DELIMITER_AT      = 31;
inline constexpr ScreenText CHANGE_RANGE        = {12, 29, "C: Change output range"};
inline constexpr ScreenText VIEW_EACH_MATCH     = {14, 29, "V: View each match?   No/Yes"};
inline constexpr ScreenText VIEW_ANSWERS[]      = {{14, 51, "No"}, {14, 54, "Yes"}};
inline constexpr ScreenText TEXT_OUTPUT_HELP[]  = {{16, 28, "Esc: Cancel"}, {16, 50, "Enter: Accept"}};

// Changing the range: rows 12 to 15 of the box show the current kind's question.
inline constexpr uint8_t CHANGE_TOP = 12, CHANGE_BOTTOM = 15;
inline constexpr ScreenText INDEX_ONLY_TEXT     = {12, 30, "Index of Finds Only  "};
inline constexpr ScreenText ENTER_NEW_RANGE     = {12, 30, "Enter new range: "};
inline constexpr uint8_t NEW_RANGE_COLUMN = 47;
inline constexpr ScreenText ENTER_DELIMITER     = {12, 30, " Enter delimiter: "};
inline constexpr uint8_t NEW_DELIMITER_COLUMN = 48;
inline constexpr ScreenText USE_LINE_COUNT_14   = {14, 30, "Alt-L: Use Line Count"};
inline constexpr ScreenText USE_DELIMITER_14    = {14, 30, "Alt-D: Use Delimiter "};
inline constexpr ScreenText USE_DELIMITER_15    = {15, 30, "Alt-D: Use Delimiter"};
inline constexpr ScreenText USE_INDEX_ONLY_15   = {15, 30, "Alt-I: Use Index Only"};
inline constexpr uint8_t INVALID_RANGE_ROW = 13, INVALID_RANGE_COLUMN = 30;

// --- " SEND TO PRINTER ": rows 13-19, columns 24-56 ---
inline constexpr uint8_t PRINTER_BOX_TOP = 13, PRINTER_BOX_LEFT = 24, PRINTER_BOX_BOTTOM = 19,
                         PRINTER_BOX_RIGHT = 56;
inline constexpr ScreenText SEND_TO_PRINTER[]   = {
    {13, 32, " SEND TO PRINTER "},
    {15, 28, "Turn on printer and align"},
    {16, 28, "paper to the top of page."},
};
inline constexpr ScreenText SEND_TO_PRINTER_HELP[] = {{18, 27, "Esc: Cancel"}, {18, 41, "Enter: Accept"}};
inline constexpr ScreenText PRINTER_NOT_READY   = {17, 31, "PRINTER NOT READY!"};

// While printing, in the prompt box; its second line is the prompts' "Press <Enter> to try
// again" of the message table.
inline constexpr ScreenText PRINTER_PLEASE_CORRECT = {10,  8, "PRINTER NOT READY!  Please Correct."};
inline constexpr ScreenText ESC_TO_CANCEL_PRINTING = {14, 12, "Press <Esc> to cancel printing."};

// The new sheet of paper, on rows 22 to 24.
inline constexpr uint8_t NEW_SHEET_TOP = 22, NEW_SHEET_BOTTOM = 24;
inline constexpr ScreenText INSERT_NEW_SHEET    = {22, 26, "Insert New Sheet of Paper."};
inline constexpr ScreenText NEW_SHEET_KEYS      = {24, 18, "Press <Enter> to continue, <Esc> to exit."};
// clang-format on

RETKA_MODULE_NAMESPACE_END
