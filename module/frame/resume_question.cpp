/*
 * Asks yes or no in a one-row box and restores the screen beneath before handing back the answer.
 */
#include "module/frame/resume_question.h"
#include "module/frame/dialogs.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr ScreenText RESUME_DEFAULT = {6, 57, "Y"};
} // namespace

bool askResumePreviousFunction(Console& console) {
    console.saveRegion(5, 22, 7, 59);
    console.drawBox(5, 22, 7, 59);
    showMessage(console, MSG_RETKA_TITLE);
    showMessage(console, MSG_RESUME_QUESTION);
    console.showHighlightedRecord(RESUME_DEFAULT);
    // Enter counts as yes too, in keeping with the Y shown.
    bool yes = askYesNo(console);
    console.restoreRegion();
    return yes;
}

RETKA_MODULE_NAMESPACE_END
