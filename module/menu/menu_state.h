// What the main menu and the function flow remember between runs and between calls.
#pragma once

#include "module/build_options.h"

#include <cstdint>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

struct MenuState {
    uint16_t bar_choice = 0;     // item index x 2
    uint16_t output_choice = 0;  // item index x 2
    uint8_t export_kind = 0;     // 2 disk file, 4 printer (output mode 3 only)
    uint16_t utility_choice = 0; // item index x 2
    uint8_t ask_text = 0;        // 1: the text step runs before the next run
    std::string function_name = "Search";
};

RETKA_MODULE_NAMESPACE_END
