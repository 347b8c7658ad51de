/*
 * Opening saves the screen before drawing over it, and closing puts that saved region back.
 */
#include "module/frame/prompt_box.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t FIRST_KEY_LINE = 12;
} // namespace

void openPromptBox(Console& console) {
    console.saveRegion(PROMPT_TOP, PROMPT_LEFT, PROMPT_BOTTOM, PROMPT_RIGHT);
    console.drawBox(PROMPT_TOP, PROMPT_LEFT, PROMPT_BOTTOM, PROMPT_RIGHT);
}

void closePromptBox(Console& console) {
    console.restoreRegion();
}

void clearPromptLines(Console& console) {
    // Rows 12 to 16, columns 6 to 65: the border and rows 9 to 11 stay.
    console.clearWindow(FIRST_KEY_LINE, PROMPT_LEFT + 1, PROMPT_BOTTOM - 1, PROMPT_RIGHT - 1,
                        console.colours.interior);
}

RETKA_MODULE_NAMESPACE_END
