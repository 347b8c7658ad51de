#include "module/frame/resume_question.h"
#include "module/frame/messages.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// clang-format off
constexpr ScreenText RESUME_DEFAULT  = {6, 57, "Y"};
constexpr KeyTable YES_NO_KEYS = {"\x0D" "yYnN", ""};
// clang-format on
} // namespace

bool askYesNo(Console& console) {
    uint16_t choice = console.chooseKey(YES_NO_KEYS);
    return choice <= 6; // Enter, y, Y
}

bool askResumePreviousFunction(Console& console) {
    console.saveRegion(5, 22, 7, 59);
    console.drawBox(5, 22, 7, 59);
    showMessage(console, MSG_RETKA_TITLE);
    showMessage(console, MSG_RESUME_QUESTION);
    console.showHighlightedRecord(RESUME_DEFAULT);
    bool yes = askYesNo(console);
    console.restoreRegion();
    return yes;
}

RETKA_MODULE_NAMESPACE_END
