// The screen texts of the output targets: the EXPORT dialog, the " ENTER FILE NAME " box and
// its name field, the conflict prompt with its new-name dialog, and the notices of appending
// and abandoning a target file.
#pragma once

#include "module/frame/screen_text.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// FFh joins the words of an item, so that its highlight runs over the whole item.
#define RETKA_JOIN "\xFF"

// clang-format off
// --- EXPORT: rows 11-23, columns 30-50 ---
inline constexpr uint8_t EXPORT_TOP = 11, EXPORT_LEFT = 30, EXPORT_BOTTOM = 23, EXPORT_RIGHT = 50;
inline constexpr ScreenText EXPORT_TITLES[]    = {{11, 37, "EXPORT"}, {13, 34, "Export to:"}};
inline constexpr ScreenText EXPORT_HELP[]      = {{21, 34, "Esc  : Cancel"}, {22, 34, "Enter: Accept"}};
inline constexpr HotLetterItem CURRENT_PROGRAM_ITEM = {0, {15, 34, "Current" RETKA_JOIN "Program"}};
inline constexpr HotLetterItem DISK_FILE_ITEM       = {0, {17, 34, "Disk" RETKA_JOIN "File"}};
inline constexpr HotLetterItem PRINTER_ITEM         = {0, {19, 34, "Printer"}};

// --- " ENTER FILE NAME ": rows 11-20, columns 28-52 ---
inline constexpr uint8_t FILE_NAME_TOP = 11, FILE_NAME_LEFT = 28, FILE_NAME_BOTTOM = 20,
                         FILE_NAME_RIGHT = 52;
inline constexpr ScreenText FILE_NAME_TEXTS[]  = {
    {11, 32, " ENTER FILE NAME "},
    {12, 30, "Enter a name for the"},
    {13, 30, "output file:"},
};
inline constexpr ScreenText FILE_NAME_HELP[]   = {{18, 34, "Esc  : Cancel"}, {19, 34, "Enter: Accept"}};

// The name field: the caret on the row below it, the insert notice two rows below.
struct NameFieldPlace {
    uint8_t row, column;
};
inline constexpr NameFieldPlace FILE_NAME_FIELD = {15, 34};
inline constexpr const char* INSERT_NOTICE     = "INSERT";
inline constexpr const char* INSERT_CLEARED    = "      ";
inline constexpr uint8_t INSERT_OFFSET         = 1; // "INSERT" at row 17, column 35

// --- the conflict prompt, in the prompt box (rows 8-17, columns 5-66) ---
inline constexpr ScreenText FILE_EXISTS        = {10, 10, "Target file already exists!"};
inline constexpr ScreenText OVER_WRITE_LINE    = {12, 12, "Press <Enter> to over-write file"};
inline constexpr ScreenText EXIT_FUNCTION_LINE = {13, 18, "<Esc> to exit function"};
inline constexpr ScreenText NEW_NAME_LINE      = {14, 18, "<Ctrl-R> to retry with new name"};
// The lines offered after it, on the rows that follow.
inline constexpr uint8_t OFFERED_ROW = 15, OFFERED_COLUMN = 18;
inline constexpr const char* SKIP_FILE_LINE    = "<Ctrl-X> to skip file";
inline constexpr const char* APPEND_LINE       = "<Ctrl-A> to append new data";
inline constexpr ScreenText CANNOT_APPEND      = {10, 10, "Unable to append to existing file- skipping"};

// --- the new name after Ctrl-R: rows 11-21, columns 12-52 ---
inline constexpr uint8_t NEW_NAME_TOP = 11, NEW_NAME_LEFT = 12, NEW_NAME_BOTTOM = 21,
                         NEW_NAME_RIGHT = 52;
inline constexpr ScreenText CURRENT_FILE_NAME  = {13, 15, "Current file name: "};
inline constexpr uint8_t CURRENT_NAME_COLUMN   = 34;
inline constexpr ScreenText NEW_FILE_NAME      = {15, 15, "New file name    : "};
inline constexpr NameFieldPlace NEW_NAME_FIELD = {15, 34};
// Row 19 reads "Esc: Cancel        Enter: Proceed", each key name highlighted.
inline constexpr ScreenText NEW_NAME_HELP[]    = {
    {18, 15, "CTRL-X: Skip this file"}, {19, 15, "Esc: Cancel"}, {19, 34, "Enter: Proceed"},
};

// --- a target that could not be deleted, in the prompt box ---
inline constexpr ScreenText PARTIAL_WARNING    = {10, 10, "Warning the target file"};
inline constexpr uint8_t PARTIAL_NAME_COLUMN   = 34;
inline constexpr ScreenText PARTIAL_ADVICE     = {11, 10, "is only partially written.  Deletion is suggested."};

// Over-writing a file with itself would empty it before a byte was read.
inline constexpr ScreenText SAME_FILE_NOTICE   = {10, 10, "Source and target are the same file."};
inline constexpr ScreenText SAME_FILE_ADVICE   = {11, 10, "It cannot over-write itself."};
// --- a file added to that could not be completed, in the prompt box ---
inline constexpr ScreenText CUT_BACK_ADVICE    = {11, 10, "ends at its last complete record."};

inline constexpr int NOTICE_TICKS = 30; // a short notice stays this long and the work goes on
// clang-format on

#undef RETKA_JOIN

RETKA_MODULE_NAMESPACE_END
