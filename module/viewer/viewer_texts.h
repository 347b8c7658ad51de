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
inline constexpr ScreenText FIND_EXPORT_HELP = {24, 32, "E: Mark for Export"};
inline constexpr ScreenText FIND_REDEFINE_HELP = {23, 32, "R: Redefine Export"};

// --- marking a block for export: the beginning, then the end ---
inline constexpr ScreenText MARK_BEGINNING_RULE =
    {21, 12, " POSITION CURSOR AT BEGINNING OF TEXT TO EXPORT & MARK "};
inline constexpr ScreenText MARK_END_RULE = {21, 15, " POSITION CURSOR AT END OF TEXT TO EXPORT & MARK "};
inline constexpr ScreenText MARK_BEGINNING_HELP = {24, 32, "E: Mark Beginning"};
inline constexpr ScreenText MARK_END_HELP = {24, 32, "E: Mark End & Export"};
inline constexpr ScreenText MARK_WITH_NAME_HELP = {23, 32, "N: Mark with File Name"};
inline constexpr ScreenText MARK_AND_RETURN_HELP = {23, 32, "R: Mark & Return from Export"};
inline constexpr ScreenText MARK_CANCEL_HELP = {24, 67, "Esc: Cancel"};

// --- a find of Write and Print when each match is viewed ---
inline constexpr ScreenText MATCH_HELP[] = {
    {23, 0, "Enter: Skip Find"},
    {24, 0, "E: Export Find"},
    {23, 62, "F  : Resume Fcn"},
    {24, 60, "Esc  : Stop/Summary"},
};
// clang-format on

// The viewer's help on rows 22-24 in this build: the builds without the file-management
// utilities have no "M: File Management" and give Home and End a line each. While a block
// is marked for export there is no file management.
std::span<const ScreenText> viewerHelp(bool marking = false);
// Only its row 22 ("Arrows: Scroll Screen", "L: Go to Line"): a find of Write and Print puts
// its own keys below.
std::span<const ScreenText> viewerScrollHelp();

RETKA_MODULE_NAMESPACE_END
