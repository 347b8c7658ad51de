/*
 * Runs the menu across the top of the screen and turns the chosen position into a step of the
 * function flow or the end of the call. Two sets of tables serve the two builds; mainBarMenu and
 * order pick from the same set, so a position in the drawn menu finds its own item. runMainBar is
 * the loop, while runActivation and runStartup run the flow first and go on to that loop unless
 * the module is to be left. Quit and Options return without entering the flow.
 */
#include "module/menu/main_bar.h"
#include "module/frame/messages.h"
#include "module/menu/function_flow.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
#define JOIN "\xFF" // one highlightable unit across words
constexpr HotLetterItem FULL_ITEMS[] = {
    {0, {1,  3, "Text?"}},
    {0, {1, 10, "Drive\\Directory?"}},
    {0, {1, 29, "Files?"}},
    {0, {1, 38, "View?"}},
    {0, {1, 45, "Retka" JOIN "It"}},
    {0, {1, 57, "Quit"}},
    {0, {1, 64, "Options"}},
};
// Keeps step with FULL_ITEMS, as choices come back as positions: View is 3 here but 2 in the
// smallest bar. Changing one list alone would start the wrong step.
constexpr BarItem FULL_ORDER[] = {BarItem::Text, BarItem::DriveDirectory, BarItem::Files,
    BarItem::View, BarItem::RetkaIt, BarItem::Quit, BarItem::Options};

// The smallest build has no file list, and so no "Files?".
constexpr HotLetterItem SMALLEST_ITEMS[] = {
    {0, {1,  3, "Text?"}},
    {0, {1, 12, "Drive\\Directory?"}},
    {0, {1, 32, "View?"}},
    {0, {1, 41, "Retka" JOIN "It"}},
    {0, {1, 55, "Quit"}},
    {0, {1, 64, "Options"}},
};
constexpr BarItem SMALLEST_ORDER[] = {BarItem::Text, BarItem::DriveDirectory, BarItem::View,
    BarItem::RetkaIt, BarItem::Quit, BarItem::Options};
#undef JOIN

// Keys by twice their index: the letters in both cases, Enter, Esc, Left, Right.
using enum MenuAction;
// Entry 0 comes before the keys and does nothing; the key at place n, counted from 1, has entry n.
// F is fifth, so entry 5 chooses item 2, "Files?".
constexpr MenuHandler FULL_HANDLERS[] = {
    {None, 0},
    {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1}, {Choose, 2}, {Choose, 2},
    {Choose, 3}, {Choose, 3}, {Choose, 4}, {Choose, 4}, {Choose, 5}, {Choose, 5},
    {Choose, 6}, {Choose, 6}, {Accept, 0}, {Cancel, 0}, {Previous, 0}, {Next, 0},
};
constexpr MenuHandler SMALLEST_HANDLERS[] = {
    {None, 0},
    {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1},
    {Choose, 2}, {Choose, 2}, {Choose, 3}, {Choose, 3}, {Choose, 4}, {Choose, 4},
    {Choose, 5}, {Choose, 5}, {Accept, 0}, {Cancel, 0}, {Previous, 0}, {Next, 0},
};
// The second string holds the scan codes of Left and Right. It stays apart because the same values
// as characters are the letters K and M.
constexpr KeyTable FULL_KEYS = {"TtDdFfVvRrQqOo\x0D\x1B", "\x4B\x4D"};
constexpr KeyTable SMALLEST_KEYS = {"TtDdVvRrQqOo\x0D\x1B", "\x4B\x4D"};
// clang-format on
static_assert(std::size(FULL_HANDLERS) == FULL_KEYS.size() + 1);
static_assert(std::size(SMALLEST_HANDLERS) == SMALLEST_KEYS.size() + 1);

constexpr ScreenText TITLES[] = {{0, 27, " Retka Main Menu "}};

constexpr MenuDescriptor FULL_BAR = {0, 0, 2, 72, TITLES, {}, FULL_ITEMS, FULL_KEYS, FULL_HANDLERS};
constexpr MenuDescriptor SMALLEST_BAR = {
    0, 0, 2, 72, TITLES, {}, SMALLEST_ITEMS, SMALLEST_KEYS, SMALLEST_HANDLERS};

constexpr std::span<const BarItem> order() {
    if constexpr (HAS_FILE_LIST)
        return FULL_ORDER;
    else
        return SMALLEST_ORDER;
}

} // namespace

const MenuDescriptor& mainBarMenu() {
    if constexpr (HAS_FILE_LIST)
        return FULL_BAR;
    else
        return SMALLEST_BAR;
}

BarItem barItemAt(uint16_t index) {
    return order()[index];
}

uint16_t barIndexOf(BarItem item) {
    auto items = order();
    for (uint16_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) return i;
    }
    // An item this bar lacks, such as Files in the smallest build, falls back to position 0, Text.
    return 0;
}

void showMainBar(Console& console) {
    console.resetScreenColours();
    showMenu(console, mainBarMenu());
}

namespace {
// The flow's way in for each item that starts one.
FlowEntry flowEntryOf(BarItem item) {
    switch (item) {
    case BarItem::Text: return FlowEntry::Text;
    case BarItem::DriveDirectory: return FlowEntry::DriveDirectory;
    case BarItem::Files: return FlowEntry::Files;
    case BarItem::View: return FlowEntry::View;
    // Only Retka It gets here from runMainBar, which handles Quit and Options before the call.
    default: return FlowEntry::RetkaIt;
    }
}
} // namespace

void runMainBar(Frame& frame, FlowState& flow) {
    Console& console = frame.console;
    for (;;) {
        frame.state.result_code = RESULT_DONE;
        console.beepAllowed = true;
        // No function is set while the bar waits; for Retka It the flow takes the mode back from
        // last_output_mode.
        frame.state.output_mode = MODE_NONE;
        showMainBar(console);
        MenuChoice choice = runMenu(console, mainBarMenu(), flow.menu.bar_choice);
        if (!choice.accepted) return; // Esc: back to the resident program
        BarItem item = barItemAt(choice.item);
        if (item == BarItem::Quit) return;
        if (item == BarItem::Options) {
            frame.state.result_code = RESULT_OPTIONS;
            return;
        }
        if (runFunctionFlow(frame, flow, flowEntryOf(item)) == FlowEnd::LeaveModule) return;
        // A suspended source ends the call at once, before another round could reset the result
        // code and the output mode.
        if (frame.state.source_handle == HANDLE_SUSPENDED) return;
    }
}

void runActivation(Frame& frame, FlowState& flow) {
    frame.state.output_mode = MODE_NONE;
    frame.console.beepAllowed = true;
    showMainBar(frame.console);
    if (runFunctionFlow(frame, flow, FlowEntry::Activation) == FlowEnd::LeaveModule) return;
    runMainBar(frame, flow);
}

// A run that ends at the main bar goes on into the loop; a batch run or a suspended source skips
// it.
void runStartup(Frame& frame, FlowState& flow) {
    frame.console.beepAllowed = true;
    if (runStartupRun(frame, flow) == FlowEnd::LeaveModule) return;
    if (frame.state.source_handle == HANDLE_SUSPENDED) return;
    runMainBar(frame, flow);
}

RETKA_MODULE_NAMESPACE_END
