// The box every device and file prompt is shown in: rows 8 to 17, columns 5 to 66, with the
// region under it saved while it is up.
#pragma once

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
inline constexpr uint8_t PROMPT_TOP = 8, PROMPT_LEFT = 5, PROMPT_BOTTOM = 17, PROMPT_RIGHT = 66;
// clang-format on

void openPromptBox(Console& console);
void closePromptBox(Console& console);
// Blanks the box below its message row, for the next step of the same prompt.
void clearPromptLines(Console& console);

RETKA_MODULE_NAMESPACE_END
