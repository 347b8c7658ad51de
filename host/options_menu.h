// qv's own options menu, shown when the module returns 8: back to the module's main bar,
// its file utilities, its configuration screen, or leave qv.
#pragma once

#include "platform/machine.h"

#include <cstdint>

namespace retka::host {

enum class OptionsChoice { MainMenu, Utilities, Configuration, Quit };

OptionsChoice runOptionsMenu(platform::Machine& machine, uint8_t interior, uint8_t border,
                             uint8_t highlight);
// The function code that goes with a choice (Quit has none).
uint16_t functionCodeFor(OptionsChoice choice);

} // namespace retka::host
