// What the file scan shows: a file with no text, a scratch file that failed, a search that
// could not reach the end of its file, and the question when a record delimiter cannot be
// found backwards. A text that begins with the bell sounds the speaker when shown.
#pragma once

#include "module/frame/console.h"

#include <iterator>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
inline constexpr ScreenText NO_DISPLAYABLE_TEXT = {12, 0, "\aNo displayable text in selected file.  Skipping to next."};
inline constexpr ScreenText FILE_ACCESS_ERROR   = {12, 7, "\aFile Access Error- Skipping to next file."};
inline constexpr ScreenText SEARCH_TRUNCATED[]  = {
    {12, 7, "\aSearch truncated before end of file- insufficient memory."},
    {13, 8, "Try larger buffers.  Press a key to continue."},
};

inline constexpr ScreenText DELIMITER_QUESTION_TITLE = {9, 8, "Unable to find leading record delimiter after"};
inline constexpr ScreenText DELIMITER_AFTER_BYTES    = {10, 8, "backing up 65000 bytes!  Choose an option."};
inline constexpr ScreenText DELIMITER_AFTER_LINES    = {10, 8, "backing up 1000 lines!  Choose an option."};
inline constexpr ScreenText DELIMITER_CHOICES[] = {
    {12, 8, "1. Skip saving context & go to next hit."},
    {13, 8, "2. Skip this file."},
    {14, 8, "3. Save the context found thus far."},
    {15, 8, "4. Continue searching for delimiter."},
};
// clang-format on
static_assert(std::size(SEARCH_TRUNCATED) == 2 && std::size(DELIMITER_CHOICES) == 4);

inline constexpr int SCAN_NOTICE_TICKS = 30;

// A notice that stays for 30 clock ticks while the search goes on to the next file.
void showScanNotice(Console& console, const ScreenText& notice);
// Rows 10-15, columns 3-66 cleared, the two lines, and a key.
void showSearchTruncated(Console& console);

RETKA_MODULE_NAMESPACE_END
