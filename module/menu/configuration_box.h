// The box the configuration screens share: the configuration box itself, then the printer
// options and the compression optimisation drawn in the same place after clearing it.
#pragma once

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
inline constexpr uint8_t CONFIG_TOP = 4, CONFIG_LEFT = 9, CONFIG_BOTTOM = 17, CONFIG_RIGHT = 68;
// clang-format on

inline void clearConfigurationBox(Console& console) {
    console.drawBox(CONFIG_TOP, CONFIG_LEFT, CONFIG_BOTTOM, CONFIG_RIGHT);
}

RETKA_MODULE_NAMESPACE_END
