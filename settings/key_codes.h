// BIOS key codes (INT 16h function 0: scan code high, character low) that the delivered data
// names. 0 means no key.
#pragma once

#include <cstdint>

namespace retka::settings {

constexpr uint16_t KEY_NONE = 0x0000;
constexpr uint16_t KEY_INS = 0x5200;
constexpr uint16_t KEY_F5 = 0x3F00;
constexpr uint16_t KEY_F6 = 0x4000;
constexpr uint16_t KEY_ALT_F5 = 0x6C00;
constexpr uint16_t KEY_ALT_R = 0x1300;
constexpr uint16_t KEY_GREY_PLUS = 0x4E2B;
constexpr uint16_t KEY_CTRL_E = 0x1205;
constexpr uint16_t KEY_CTRL_O = 0x180F;
constexpr uint16_t KEY_CTRL_T = 0x1414;
constexpr uint16_t KEY_CTRL_V = 0x2F16;
constexpr uint16_t KEY_I = 0x2549;

} // namespace retka::settings
