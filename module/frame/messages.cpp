/*
 * Packs the carried catalogue entries into a table at compile time and serves them by number.
 */
#include "module/frame/messages.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// The records of this build's messages, by number.
constexpr std::array<ScreenText, MESSAGE_COUNT> MESSAGES = [] {
    std::array<ScreenText, MESSAGE_COUNT> table{};
    size_t number = 0;
    for (const auto& entry : MESSAGE_CATALOGUE) {
        // Catalogue order is kept, which makes these places agree with messageNumber: without
        // utilities, UnableToFindFile moves from 14 to 13.
        if (carriedHere(entry.carried)) table[number++] = entry.record;
    }
    return table;
}();

constexpr ScreenText NOT_CARRIED = {0, 0, ""};
} // namespace

std::span<const ScreenText> messageTable() {
    return MESSAGES;
}

const ScreenText& message(MessageNumber number) {
    return number < MESSAGES.size() ? MESSAGES[number] : NOT_CARRIED;
}

void showMessage(Console& console, MessageNumber number) {
    // NO_MESSAGE lies above every valid number, so callers can pass it for an unused line.
    if (number < MESSAGES.size()) console.showRecord(MESSAGES[number]);
}

RETKA_MODULE_NAMESPACE_END
