// The screen texts of the file-management utilities.
#pragma once

#include "module/frame/screen_text.h"

// Holds the wording and screen positions the utilities share, given as row, column and text. Some
// columns depend on the length of a neighbouring text and have to change with it.
RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
inline constexpr uint8_t FILE_NAME_ROW = 1, FILE_NAME_COLUMN = 32;
inline constexpr ScreenText BLANK_FILE_NAME     = {FILE_NAME_ROW, FILE_NAME_COLUMN, "            "};
inline constexpr ScreenText CHARACTER_SET_ASCII = { 0,  0, "ASCII  "};
inline constexpr ScreenText CHARACTER_SET_EBCDIC= { 0,  0, "EBCDIC "};
// Both character set texts are seven wide, columns 0 to 6, so the case letter follows directly.
inline constexpr uint8_t CASE_LETTER_COLUMN = 7;

inline constexpr ScreenText COMPRESSED_BY       = {12,  5, "File compressed by "};
inline constexpr ScreenText EXPANDED_BY         = {12,  5, "File expanded by "};
inline constexpr const char* PERCENT            = " percent";
inline constexpr int RESULT_TICKS = 18;

inline constexpr ScreenText CONFIRM_DELETIONS   = {12, 10, "Confirm each deletion (Y/N)? Y"};
// The question starts at column 10 and its thirtieth character is the preset Y: 10 + 29 = 39.
inline constexpr uint8_t CONFIRM_ANSWER_COLUMN = 39;
inline constexpr ScreenText ESC_CANCEL          = {24,  0, "Esc: Cancel"};
inline constexpr ScreenText DELETE_FILE         = {12, 10, "Delete file?  Y = yes    N = no"};
inline constexpr ScreenText DELETING_FILE       = {12, 10, "Deleting file"};
inline constexpr ScreenText READ_ONLY_UNLOCK    = {12, 10, "Read only file! Unlock?  <ctrl-Y> = yes   N = no"};
// clang-format on

RETKA_MODULE_NAMESPACE_END
