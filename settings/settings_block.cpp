/*
 * Reads and writes the command key name, a fixed 15-byte field in the settings block.
 */
#include "settings/settings_block.h"

#include <algorithm>

namespace retka::settings {

std::string commandKeyName(const SettingsBlock& block) {
    auto first = block.begin() + BLOCK_COMMAND_KEY_NAME;
    auto last = first + COMMAND_KEY_NAME_SIZE;
    // Without a NUL in the field, the name is all 15 bytes.
    return std::string(first, std::find(first, last, uint8_t{0}));
}

void setCommandKeyName(SettingsBlock& block, std::string_view name) {
    auto field = block.begin() + BLOCK_COMMAND_KEY_NAME;
    std::fill_n(field, COMMAND_KEY_NAME_SIZE, uint8_t{0});
    std::copy_n(name.begin(), std::min(name.size(), COMMAND_KEY_NAME_SIZE - 1), field);
}

} // namespace retka::settings
