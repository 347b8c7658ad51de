/*
 * Prompts for a line number and loops until the input is cancelled, left empty or accepted as a
 * number; each round clears the rows first, so the prompt starts on blank ones.
 */
#include "module/viewer/go_to_line.h"

#include "module/frame/number_entry.h"
#include "module/viewer/viewer_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t LINE_DIGITS = 5;
constexpr ScreenPosition INVALID_NUMBER_AT = {24, 0};
} // namespace

std::optional<uint32_t> askLineNumber(Console& console) {
    for (;;) {
        console.clearWindow(21, 0, 24, 79, console.colours.interior);
        console.showRecord(GO_TO_LINE_PROMPT);
        LineInputBuffer buffer(LINE_DIGITS + 1);
        if (lineInput(console, buffer) == LineInputResult::Cancelled || buffer.count() == 0) {
            return std::nullopt;
        }
        if (!checkNumber(console, buffer, INVALID_NUMBER_AT)) continue;
        // Five digits can pass 16 bits: the number is read here, not by readNumber.
        uint32_t line = 0;
        // Typing 70000 builds 7, 70, 700, 7000, 70000; a lone 0 comes back as 0, not as nothing.
        for (char digit : buffer.characters())
            line = line * 10 + static_cast<uint32_t>(digit - '0');
        return line;
    }
}

RETKA_MODULE_NAMESPACE_END
