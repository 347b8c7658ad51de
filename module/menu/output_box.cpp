/*
 * Shows the boxed menus that pick what a run does and turns the chosen item into an output mode.
 * Each box is a set of parallel tables for items, keys, handlers and modes, tied together by item
 * position, so they have to change together. The OUTPUT and UTILITIES boxes store the mode in the
 * frame state and the function name in the menu state; the file-management box only returns its
 * mode. An empty result means that the user left the box or that the build does not have it.
 */
#include "module/menu/output_box.h"
#include "module/menu/main_bar.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using enum MenuAction;
// Kept as a literal of its own so that the hex escape ends there. Written inside one string, the
// first letters of "each" would be read as more hex digits of the escape.
#define JOIN "\xFF"

// clang-format off
struct OutputItem { uint8_t outputMode, exportKind; };

// --- OUTPUT box: rows 3-17, columns 25-56 ---
constexpr ScreenText OUTPUT_TITLE[] = {{3, 36, " OUTPUT "}};
constexpr ScreenText OUTPUT_HELP[] = {{15, 29, "Esc  : Main Menu"}, {16, 29, "Enter: Execute Search"}};
constexpr HotLetterItem OUTPUT_ITEMS[] = {
    {0, {5,  27, "View" JOIN "each" JOIN "find" JOIN "on" JOIN "screen"}},
    {0, {7,  27, "Write" JOIN "all" JOIN "finds" JOIN "to" JOIN "disk" JOIN "file"}},
    {0, {9,  27, "Print" JOIN "all" JOIN "results"}},
    {0, {11, 27, "Summarize" JOIN "results"}},
    {0, {13, 27, "Browse" JOIN "without" JOIN "searching"}},
};
// In the order of OUTPUT_ITEMS. Two items share MODE_EXPORT and differ only in the second number:
// item 1 gives 2 for the disk file, item 2 gives 4 for the printer.
constexpr OutputItem OUTPUT_CHOICES[] = {{MODE_VIEW, 0}, {MODE_EXPORT, 2}, {MODE_EXPORT, 4},
                                         {MODE_SUMMARIZE, 0}, {MODE_BROWSE, 0}};
constexpr MenuHandler OUTPUT_HANDLERS[] = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1}, {Choose, 2}, {Choose, 2},
    {Choose, 3}, {Choose, 3}, {Choose, 4}, {Choose, 4}, {Accept, 0}, {Cancel, 0},
    {Previous, 0}, {Next, 0},
};
// The arrow keys need their own string: the scan code of Down is 50 hex, which is also the
// character P, the letter for printing.
constexpr KeyTable OUTPUT_KEYS = {"vVwWpPsSbB\x0D\x1B", "\x48\x50"};

// The smallest build cannot write or print: three items, help lines two rows higher.
constexpr ScreenText SMALL_OUTPUT_HELP[] = {{13, 29, "Esc  : Main Menu"}, {14, 29, "Enter: Execute Search"}};
constexpr HotLetterItem SMALL_OUTPUT_ITEMS[] = {
    {0, {5,  27, "View" JOIN "each" JOIN "find" JOIN "on" JOIN "screen"}},
    {0, {7,  27, "Summarize" JOIN "results"}},
    {0, {9,  27, "Browse" JOIN "without" JOIN "searching"}},
};
// Position 1 is Summarize here but Write in the full box, so a position is only good with the
// choices of the box that gave it.
constexpr OutputItem SMALL_OUTPUT_CHOICES[] = {{MODE_VIEW, 0}, {MODE_SUMMARIZE, 0}, {MODE_BROWSE, 0}};
constexpr MenuHandler SMALL_OUTPUT_HANDLERS[] = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1}, {Choose, 2}, {Choose, 2},
    {Accept, 0}, {Cancel, 0}, {Previous, 0}, {Next, 0},
};
constexpr KeyTable SMALL_OUTPUT_KEYS = {"vVsSbB\x0D\x1B", "\x48\x50"};

// --- UTILITIES box: rows 4-18, columns 46-63 ---
constexpr ScreenText UTILITIES_TITLE[] = {{4, 50, " UTILITIES "}};
constexpr ScreenText UTILITIES_HELP[] = {{16, 48, "Esc  : Options"}, {17, 48, "Enter: Accept"}};
// The leading number is the place of the hot letter in the word, counted from 0. Copy already has
// C, so comPress uses its P, at place 3.
constexpr HotLetterItem UTILITIES_ITEMS[] = {
    {3, {6, 51, "comPress"}}, {0, {8, 51, "Expand"}}, {0, {10, 51, "Copy"}},
    {0, {12, 51, "Delete"}},  {0, {14, 51, "Rename"}},
};
// Indexed by the item's position in UTILITIES_ITEMS, so a new or moved item needs the same change
// here and in the handlers.
constexpr uint8_t UTILITY_MODES[] = {MODE_COMPRESS, MODE_EXPAND, MODE_COPY, MODE_DELETE, MODE_RENAME};
constexpr MenuHandler UTILITIES_HANDLERS[] = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1}, {Choose, 2}, {Choose, 2},
    {Choose, 3}, {Choose, 3}, {Choose, 4}, {Choose, 4}, {Accept, 0}, {Cancel, 0},
    {Previous, 0}, {Next, 0},
};
constexpr KeyTable UTILITIES_KEYS = {"pPeEcCdDrR\x0D\x1B", "\x48\x50"};

// --- file-management box: rows 5-17, columns 25-50 ---
constexpr ScreenText MANAGEMENT_TITLE[] = {{5, 28, "FILE MGT. UTILITIES"}};
constexpr ScreenText MANAGEMENT_HELP[] = {{15, 31, "Esc  : Cancel"}, {16, 31, "Enter: Accept"}};
constexpr HotLetterItem COMPRESS_MANAGEMENT_ITEMS[] = {
    {3, {7, 33, "comPress"}}, {0, {9, 33, "Copy"}}, {0, {11, 33, "Delete"}}, {0, {13, 33, "Rename"}},
};
constexpr HotLetterItem EXPAND_MANAGEMENT_ITEMS[] = {
    {0, {7, 33, "Expand"}}, {0, {9, 33, "Copy"}}, {0, {11, 33, "Delete"}}, {0, {13, 33, "Rename"}},
};
// The letter of the item that is not shown does nothing.
constexpr MenuHandler COMPRESS_MANAGEMENT_HANDLERS[] = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {None, 0}, {None, 0}, {Choose, 1}, {Choose, 1},
    {Choose, 2}, {Choose, 2}, {Choose, 3}, {Choose, 3}, {Accept, 0}, {Cancel, 0},
    {Previous, 0}, {Next, 0},
};
// Here P does nothing and E chooses item 0, the other way round from the table above. C, D and R
// choose items 1, 2 and 3 in both.
constexpr MenuHandler EXPAND_MANAGEMENT_HANDLERS[] = {
    {None, 0}, {None, 0}, {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1},
    {Choose, 2}, {Choose, 2}, {Choose, 3}, {Choose, 3}, {Accept, 0}, {Cancel, 0},
    {Previous, 0}, {Next, 0},
};
// One key string serves both boxes, so each handler table needs a pair of entries for P and for E,
// even for the letter it ignores.
constexpr KeyTable MANAGEMENT_KEYS = {"pPeEcCdDrR\x0D\x1B", "\x48\x50"};

// Indexed by output mode, so the order has to follow the values of the mode constants.
constexpr const char* FUNCTION_NAMES[] = {
    "Browse", "View Find", "Summarize", "Export Results", "Configuration", "Locate Files",
    "Compress", "Decompress", "Copy", "Delete", "Rename", "Quit",
};
// clang-format on
#undef JOIN

// These checks compare lengths, one entry per key plus entry 0, and hold for both builds at once,
// as all the tables are compiled in either. A wrong order still passes them.
static_assert(std::size(OUTPUT_HANDLERS) == OUTPUT_KEYS.size() + 1);
static_assert(std::size(SMALL_OUTPUT_HANDLERS) == SMALL_OUTPUT_KEYS.size() + 1);
static_assert(std::size(UTILITIES_HANDLERS) == UTILITIES_KEYS.size() + 1);
static_assert(std::size(COMPRESS_MANAGEMENT_HANDLERS) == MANAGEMENT_KEYS.size() + 1);
static_assert(std::size(EXPAND_MANAGEMENT_HANDLERS) == MANAGEMENT_KEYS.size() + 1);
static_assert(std::size(FUNCTION_NAMES) == 12);

constexpr MenuDescriptor FULL_OUTPUT = {
    3, 25, 17, 56, OUTPUT_TITLE, OUTPUT_HELP, OUTPUT_ITEMS, OUTPUT_KEYS, OUTPUT_HANDLERS};
constexpr MenuDescriptor SMALL_OUTPUT = {3,
                                         25,
                                         17,
                                         56,
                                         OUTPUT_TITLE,
                                         SMALL_OUTPUT_HELP,
                                         SMALL_OUTPUT_ITEMS,
                                         SMALL_OUTPUT_KEYS,
                                         SMALL_OUTPUT_HANDLERS};
constexpr MenuDescriptor UTILITIES = {4,
                                      46,
                                      18,
                                      63,
                                      UTILITIES_TITLE,
                                      UTILITIES_HELP,
                                      UTILITIES_ITEMS,
                                      UTILITIES_KEYS,
                                      UTILITIES_HANDLERS};
constexpr MenuDescriptor COMPRESS_MANAGEMENT = {5,
                                                25,
                                                17,
                                                50,
                                                MANAGEMENT_TITLE,
                                                MANAGEMENT_HELP,
                                                COMPRESS_MANAGEMENT_ITEMS,
                                                MANAGEMENT_KEYS,
                                                COMPRESS_MANAGEMENT_HANDLERS};
constexpr MenuDescriptor EXPAND_MANAGEMENT = {5,
                                              25,
                                              17,
                                              50,
                                              MANAGEMENT_TITLE,
                                              MANAGEMENT_HELP,
                                              EXPAND_MANAGEMENT_ITEMS,
                                              MANAGEMENT_KEYS,
                                              EXPAND_MANAGEMENT_HANDLERS};

} // namespace

// A mode beyond the table gets the general name "Search" instead of a read past the end.
const char* functionName(uint8_t outputMode) {
    return outputMode < std::size(FUNCTION_NAMES) ? FUNCTION_NAMES[outputMode] : "Search";
}

std::optional<uint8_t> runOutputBox(Frame& frame, MenuState& menu) {
    // The box and its choices have to switch on the same build option, as the item number from one
    // indexes the other.
    const MenuDescriptor& box = HAS_EXPORT ? FULL_OUTPUT : SMALL_OUTPUT;
    std::span<const OutputItem> choices = OUTPUT_CHOICES;
    if constexpr (!HAS_EXPORT) choices = SMALL_OUTPUT_CHOICES;

    frame.console.resetScreenColours();
    MenuChoice choice = runBoxedMenu(frame.console, box, menu.output_choice);
    if (!choice.accepted) {
        // Leaving the box puts the bar's highlight on Text and keeps the output mode as it was.
        // bar_choice holds twice the position.
        menu.bar_choice = static_cast<uint16_t>(2 * barIndexOf(BarItem::Text));
        return std::nullopt;
    }
    const OutputItem& item = choices[choice.item];
    // The mode is also kept as the last one, because the main bar clears output_mode on each round
    // and Retka It needs it again.
    frame.state.output_mode = frame.state.last_output_mode = item.outputMode;
    menu.export_kind = item.exportKind;
    menu.function_name = functionName(item.outputMode);
    return item.outputMode;
}

// Esc returns before anything is stored. A chosen utility is not kept in last_output_mode, so
// Retka It still repeats the last search or browse and not a deletion, say.
std::optional<uint8_t> runUtilitiesBox(Frame& frame, MenuState& menu) {
    if constexpr (!HAS_UTILITIES) return std::nullopt;
    MenuChoice choice = runBoxedMenu(frame.console, UTILITIES, menu.utility_choice);
    if (!choice.accepted) return std::nullopt;
    menu.bar_choice = static_cast<uint16_t>(2 * barIndexOf(BarItem::Text));
    frame.state.output_mode = UTILITY_MODES[choice.item];
    menu.function_name = functionName(frame.state.output_mode);
    return frame.state.output_mode;
}

std::optional<uint8_t> runFileManagementBox(Frame& frame, bool compressedFile) {
    if constexpr (!HAS_UTILITIES) return std::nullopt;
    // A local start position, so the highlight begins on the first item at every call, unlike the
    // other boxes, which start from the menu state.
    uint16_t current = 0;
    MenuChoice choice = runBoxedMenu(
        frame.console, compressedFile ? EXPAND_MANAGEMENT : COMPRESS_MANAGEMENT, current);
    if (!choice.accepted) return std::nullopt;
    constexpr uint8_t MODES[] = {MODE_COMPRESS, MODE_COPY, MODE_DELETE, MODE_RENAME};
    // Item 0 is the one that differs between the two boxes, so the flag decides it. Items 1 to 3
    // mean the same in both and index MODES directly: item 2 is Delete.
    if (choice.item == 0) return compressedFile ? MODE_EXPAND : MODE_COMPRESS;
    return MODES[choice.item];
}

RETKA_MODULE_NAMESPACE_END
