/*
 * Lets the user say whether the files to compress are mostly lower or upper case. One loop reads a
 * key, turns it into an action through a table, writes the setting at once and draws the sentence
 * again with the chosen word highlighted. Esc only leaves: there is nothing to confirm or undo,
 * and the box stays on screen for the caller to draw over.
 */
#include "module/menu/compression_choice.h"
#include "module/menu/configuration_box.h"

#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText COMPRESSION_TITLE = { 6, 26, "Compression Optimization"};
constexpr ScreenText ENTER_CHOICE      = { 8, 13, "Enter U or L:"};
constexpr ScreenText SENTENCE          = {10, 15, "Files for compression mostly LOWER/UPPER case."};
constexpr ScreenText BACK_TO_CONFIG    = {16, 11, "Esc: Config. Menu"};
// The chosen word inside the sentence, by the setting's value.
constexpr ScreenText CASE_WORDS[] = {
    {10, 44, "LOWER"},
    {10, 50, "UPPER"},
};
// clang-format on
static_assert(std::size(CASE_WORDS) == COMPRESSION_UPPER + 1);

enum class CaseAction : uint8_t { None, Upper, Lower, Switch, Leave };

// Keys by twice their index: u U l L Esc, then Left and Right.
// clang-format off
constexpr KeyTable CASE_KEYS = {"uUlL\x1B", "\x4B\x4D"};
// Slot 0 is None, so the first key sits at 1: l is the third key, its result 6, and 6 / 2 gives
// Lower.
constexpr CaseAction CASE_ACTIONS[] = {
    CaseAction::None,
    CaseAction::Upper, CaseAction::Upper, CaseAction::Lower, CaseAction::Lower, CaseAction::Leave,
    CaseAction::Switch, CaseAction::Switch,
};
// clang-format on
static_assert(std::size(CASE_ACTIONS) == CASE_KEYS.size() + 1);

// The whole sentence plain again, then the chosen word highlighted.
void showSentence(Console& console, uint8_t choice) {
    // Last column of the sentence: 15 + 46 characters - 1 = 60, so the clearing covers the old
    // highlight and nothing to its right.
    const auto last =
        static_cast<uint8_t>(SENTENCE.column + std::string_view(SENTENCE.text).size() - 1);
    console.clearWindow(SENTENCE.row, SENTENCE.column, SENTENCE.row, last,
                        console.colours.interior);
    console.showRecord(SENTENCE);
    // Whatever is not COMPRESSION_LOWER picks UPPER, which keeps the index at 0 or 1 for an
    // unexpected value.
    console.showHighlightedRecord(CASE_WORDS[choice != COMPRESSION_LOWER]);
}

} // namespace

void chooseCompressionCase(Console& console, ModuleSettings& settings) {
    clearConfigurationBox(console);
    console.showRecord(COMPRESSION_TITLE);
    console.showRecord(ENTER_CHOICE);
    console.showHelpLine(BACK_TO_CONFIG);
    showSentence(console, settings.compressionCase);
    for (;;) {
        switch (CASE_ACTIONS[console.chooseKeyWithoutFlush(CASE_KEYS) / 2]) {
        case CaseAction::Upper: settings.compressionCase = COMPRESSION_UPPER; break;
        case CaseAction::Lower: settings.compressionCase = COMPRESSION_LOWER; break;
        case CaseAction::Switch:
            settings.compressionCase = settings.compressionCase == COMPRESSION_LOWER
                                           ? COMPRESSION_UPPER
                                           : COMPRESSION_LOWER;
            break;
        case CaseAction::Leave: return;
        case CaseAction::None: break;
        }
        showSentence(console, settings.compressionCase);
    }
}

RETKA_MODULE_NAMESPACE_END
