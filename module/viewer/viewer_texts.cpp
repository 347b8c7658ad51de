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
} // namespace

std::span<const ScreenText> viewerHelp() {
    if constexpr (HAS_UTILITIES) {
        return HELP_WITH_UTILITIES;
    } else {
        return HELP_WITHOUT_UTILITIES;
    }
}

RETKA_MODULE_NAMESPACE_END
