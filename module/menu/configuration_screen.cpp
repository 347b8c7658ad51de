/*
 * Shows the configuration box and changes the settings in place, one key at a time, until Esc. A
 * key becomes an action through two tables picked for the number of options the build offers. The
 * two simple settings step to their next value and are drawn again on the spot, while the printer
 * options and the compression choice take over the box, which is then redrawn whole. The screen
 * under the box is saved before the first drawing and put back on leaving, when a changed filter
 * also resets the file selection.
 */
#include "module/menu/configuration_screen.h"
#include "module/menu/compression_choice.h"
#include "module/menu/configuration_box.h"
#include "module/menu/printer_options.h"

#include <algorithm>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText TITLE = {4, 27, " Change Configuration "};
constexpr ScreenText OPTION_PROMPT = {6, 21,
    CONFIGURATION_OPTIONS == 4 ? "ENTER OPTION NUMBER: 1, 2, 3, or 4"
    : CONFIGURATION_OPTIONS == 3 ? "ENTER OPTION NUMBER: 1, 2, or 3"
    : "ENTER OPTION NUMBER: 1 or 2"};

// The smallest build still draws the printer line; only its key is gone.
constexpr ScreenText FULL_HELP[] = {
    { 8, 12, "1: Alternate Character Type:"},
    {10, 12, "2: Filename Extension Filtering:"},
    {12, 12, "3: Change Printer Options"},
    {14, 12, "4: Text Compression Optimization"},
    {16, 11, "Esc: Options"},
};
constexpr ScreenText SMALLER_HELP[] = {
    { 8, 12, "1: Alternate Character Type:"},
    {10, 12, "2: Filename Extension Filtering:"},
    {12, 12, "3: Change Printer Options"},
    {16, 11, "Esc: Options"},
};

// By the setting's value; each overwrites the other in place.
constexpr ScreenText CHARACTER_TYPES[] = {
    {8, 42, "ASCII-8 Bit (Usual)   "},
    {8, 42, "ASCII-7 Bit (Wordstar)"},
};
// Each text is padded to 20 characters, so the new one covers the old without an erase.
constexpr ScreenText FILTER_MODES[] = {
    {10, 45, "Only text files     "},
    {10, 45, "All files on disk   "},
    {10, 45, "Only specified extn."},
};
// clang-format on
static_assert(std::size(CHARACTER_TYPES) == CHARACTERS_ASCII_7 + 1);
static_assert(std::size(FILTER_MODES) == 3);

enum class ConfigAction : uint8_t {
    None,
    SwitchCharacterType,
    StepFilter,
    PrinterOptions,
    CompressionChoice,
    Leave,
};

// Keys by twice their index: the option digits this build offers, then Esc.
// clang-format off
using enum ConfigAction;
constexpr KeyTable FULL_KEYS = {"1234\x1B", ""};
constexpr ConfigAction FULL_ACTIONS[] = {
    None, SwitchCharacterType, StepFilter, PrinterOptions, CompressionChoice, Leave};
constexpr KeyTable REDUCED_KEYS = {"123\x1B", ""};
// Actions stand one place after their keys, slot 0 being None: here Esc is the fourth key, its
// result 8, and 8 / 2 = 4 gives Leave.
constexpr ConfigAction REDUCED_ACTIONS[] = {
    None, SwitchCharacterType, StepFilter, PrinterOptions, Leave};
constexpr KeyTable SMALLEST_KEYS = {"12\x1B", ""};
constexpr ConfigAction SMALLEST_ACTIONS[] = {None, SwitchCharacterType, StepFilter, Leave};
// clang-format on
static_assert(std::size(FULL_ACTIONS) == FULL_KEYS.size() + 1);
static_assert(std::size(REDUCED_ACTIONS) == REDUCED_KEYS.size() + 1);
static_assert(std::size(SMALLEST_ACTIONS) == SMALLEST_KEYS.size() + 1);

constexpr std::span<const ScreenText> helpLines() {
    if constexpr (CONFIGURATION_OPTIONS == 4)
        return FULL_HELP;
    else
        return SMALLER_HELP;
}
// Must branch on the same counts as optionActions(): Esc stands at 5, 4 or 3 by build, so the keys
// of one build with the actions of another would turn Esc into an option or read past the table.
constexpr const KeyTable& optionKeys() {
    if constexpr (CONFIGURATION_OPTIONS == 4)
        return FULL_KEYS;
    else if constexpr (CONFIGURATION_OPTIONS == 3)
        return REDUCED_KEYS;
    else
        return SMALLEST_KEYS;
}
constexpr std::span<const ConfigAction> optionActions() {
    if constexpr (CONFIGURATION_OPTIONS == 4)
        return FULL_ACTIONS;
    else if constexpr (CONFIGURATION_OPTIONS == 3)
        return REDUCED_ACTIONS;
    else
        return SMALLEST_ACTIONS;
}

constexpr uint8_t LAST_FILTER_MODE = std::size(FILTER_MODES) - 1;

void showCurrentValues(Console& console, const ModuleSettings& settings) {
    console.showHighlightedRecord(CHARACTER_TYPES[settings.characterType != CHARACTERS_ASCII_8]);
    // An unexpected mode is shown as the last one: 7 is cut to 2, which keeps the index inside the
    // table.
    console.showHighlightedRecord(FILTER_MODES[std::min(settings.filterMode, LAST_FILTER_MODE)]);
}

void drawConfigurationBox(Console& console, const ModuleSettings& settings) {
    clearConfigurationBox(console);
    // After the box, whose top line is on the same row 4 and would wipe the title.
    console.showRecord(TITLE);
    console.showRecord(OPTION_PROMPT);
    for (const auto& line : helpLines()) console.showHelpLine(line);
    showCurrentValues(console, settings);
}

void switchCharacterType(ModuleSettings& settings) {
    settings.characterType =
        settings.characterType == CHARACTERS_ASCII_8 ? CHARACTERS_ASCII_7 : CHARACTERS_ASCII_8;
}

// Goes 0, 1, 2 and back to 0; a value above 2 also comes back to 0.
void stepFilterMode(ModuleSettings& settings) {
    settings.filterMode =
        settings.filterMode >= LAST_FILTER_MODE ? 0 : static_cast<uint8_t>(settings.filterMode + 1);
}

} // namespace

void runConfigurationScreen(Frame& frame) {
    Console& console = frame.console;
    ModuleSettings& settings = frame.settings;
    // Kept for a comparison at the end, not on each step: three steps come back to the same mode,
    // and then the file selection is left alone.
    const uint8_t filterAtEntry = settings.filterMode;
    console.saveRegion(CONFIG_TOP, CONFIG_LEFT, CONFIG_BOTTOM, CONFIG_RIGHT);
    drawConfigurationBox(console, settings);
    for (;;) {
        switch (optionActions()[console.chooseKeyWithoutFlush(optionKeys()) / 2]) {
        case SwitchCharacterType:
            switchCharacterType(settings);
            showCurrentValues(console, settings);
            break;
        case StepFilter:
            stepFilterMode(settings);
            showCurrentValues(console, settings);
            break;
        case PrinterOptions:
            if constexpr (CONFIGURATION_OPTIONS >= 3) {
                changePrinterOptions(console, settings);
                drawConfigurationBox(console, settings);
            }
            break;
        case CompressionChoice:
            if constexpr (CONFIGURATION_OPTIONS >= 4) {
                chooseCompressionCase(console, settings);
                // The choice drew over the shared box, so title, help lines and values are all
                // drawn again.
                drawConfigurationBox(console, settings);
            }
            break;
        case Leave:
            console.restoreRegion();
            // Another filter lists other files: the next selection reads the directory again.
            if (settings.filterMode != filterAtEntry) {
                frame.state.selection_state = SELECTION_ASK_PATH;
            }
            return;
        case None: break;
        }
    }
}

RETKA_MODULE_NAMESPACE_END
