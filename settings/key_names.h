// The display names of BIOS key codes, as the setup program shows them and stores the command
// key's name in the settings block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace retka::settings {

constexpr size_t KEY_NAME_MAX = 14;

// The name of a key code; empty when the key has none. F1-F9 keep the trailing blank of their
// template ("F5 "), F10 fills it ("F10").
std::string keyName(uint16_t keyCode);

} // namespace retka::settings
