/*
 * Chooses the help lines for the foot of the page as views into constant tables, so the spans
 * handed out stay valid for the whole run.
 */
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// clang-format off
constexpr ScreenText HELP_WITH_UTILITIES[] = {
    {22, 0, "Arrows: Scroll Screen"},
    {22, 32, "L: Go to Line"},
    {23, 0, "Home/End: Top/Bottom of File"},
    {24, 0, "M: File Management"},
};
constexpr ScreenText HELP_WITHOUT_UTILITIES[] = {
    {22, 0, "Arrows: Scroll Screen"},
    {22, 32, "L: Go to Line"},
    {23, 0, "Home  : Top of File"},
    {24, 0, "End   : Bottom of File"},
};
// clang-format on
constexpr size_t SCROLL_HELP_LINES = 2;
// The cuts below go by position: the M line must stay last and both row 22 lines first.
static_assert(HELP_WITH_UTILITIES[3].text[0] == 'M' && HELP_WITH_UTILITIES[1].row == 22 &&
              HELP_WITHOUT_UTILITIES[1].row == 22);
} // namespace

std::span<const ScreenText> viewerHelp(bool marking) {
    if constexpr (HAS_UTILITIES) {
        // While marking, the first three of four lines are kept, which drops only the M line. The
        // other table has no such line, so marking changes nothing there.
        return marking ? std::span<const ScreenText>(HELP_WITH_UTILITIES).first(3)
                       : std::span<const ScreenText>(HELP_WITH_UTILITIES);
    } else {
        return HELP_WITHOUT_UTILITIES;
    }
}

std::span<const ScreenText> viewerScrollHelp() {
    return viewerHelp().first(SCROLL_HELP_LINES);
}

RETKA_MODULE_NAMESPACE_END
