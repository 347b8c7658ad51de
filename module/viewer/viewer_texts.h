// The screen texts of the viewer and the find review: the help drawn with a page, the search
// progress, the find's own help, the find counters and Go To Line.
#pragma once

#include "module/frame/screen_text.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
// --- the viewer, in every use ---
inline constexpr ScreenText PAGE_UP_MARK   = {3, 75, "PgUp"};
inline constexpr ScreenText PAGE_DOWN_MARK = {21, 75, "PgDn"};
inline constexpr ScreenText GO_TO_LINE_PROMPT = {23, 0, "Go To Line: "};

// --- the search progress and a find of the View function (right-hand column) ---
inline constexpr ScreenText PROGRESS_HELP[] = {
    {22, 60, "D    : Skip Dir."},
    {23, 60, "F    : Next File"},
    {24, 60, "Esc  : Stop/Summary"},
};
inline constexpr ScreenText FIND_HELP[] = {
    {22, 60, "Enter: Next Find"},
    {23, 60, "F    : Next File"},
    {24, 60, "Esc  : Stop/Summary"},
};
inline constexpr ScreenText FIND_PAUSE_HELP = {23, 32, "P: Pause from Retka"};

inline constexpr const char* HIT_LABEL = "Hit :";
inline constexpr const char* LINE_LABEL = "Line:";
// clang-format on

// The viewer's help on rows 22-24 in this build: the builds without the file-management
// utilities have no "M: File Management" and give Home and End a line each.
std::span<const ScreenText> viewerHelp();

RETKA_MODULE_NAMESPACE_END
