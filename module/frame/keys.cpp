/*
 * Looks a key up by character code, or by scan code when the character is 0.
 */
#include "module/frame/keys.h"

RETKA_MODULE_NAMESPACE_BEGIN

uint16_t matchKey(const KeyTable& table, KeyCode key) {
    uint8_t character = keyCharacter(key);
    if (character != 0) {
        size_t at = table.ascii.find(static_cast<char>(character));
        return at == std::string_view::npos ? 0 : static_cast<uint16_t>(2 * (at + 1));
    }
    // After two ASCII keys the first extended key answers 2 * (2 + 0 + 1) = 6.
    size_t at = table.extended.find(static_cast<char>(keyScan(key)));
    return at == std::string_view::npos ? 0
                                        : static_cast<uint16_t>(2 * (table.ascii.size() + at + 1));
}

RETKA_MODULE_NAMESPACE_END
