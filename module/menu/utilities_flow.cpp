#include "module/menu/utilities_flow.h"
#include "module/frame/dialogs.h"
#include "module/menu/output_box.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr ScreenText NOT_YET_LINE1 = {11, 47, "This utility is not in"};
constexpr ScreenText NOT_YET_LINE2 = {12, 47, "this version yet."};
constexpr ScreenText NOT_YET_LINE3 = {13, 47, "Press any key."};
} // namespace

// The utilities themselves come with their own part of the module; until then a choice
// says so and the box is shown again.
void runUtilities(Frame& frame, FlowState& flow) {
    frame.state.result_code = RESULT_OPTIONS;
    if constexpr (!HAS_UTILITIES) {
        frame.console.beep();
        return;
    }
    for (;;) {
        frame.console.resetScreenColours();
        if (!runUtilitiesBox(frame, flow.menu)) break;
        Console& console = frame.console;
        console.saveRegion(10, 45, 14, 71);
        console.drawBox(10, 45, 14, 71);
        console.showRecord(NOT_YET_LINE1);
        console.showRecord(NOT_YET_LINE2);
        console.showRecord(NOT_YET_LINE3);
        console.beep();
        console.flushAndReadKey();
        console.restoreRegion();
    }
    frame.state.output_mode = MODE_NONE;
    frame.state.result_code = RESULT_OPTIONS;
}

RETKA_MODULE_NAMESPACE_END
