// qv's own options menu, shown when the module returns 8: back to the module's main bar, its
// file utilities, its configuration screen, the source and target programs for the rest of
// the session, or leave qv.
#pragma once

#include "platform/machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace retka::host {

struct MenuColours {
    uint8_t interior = 0x17;
    uint8_t border = 0x1B;
    uint8_t highlight = 0x70;
};

enum class OptionsChoice { MainMenu, Utilities, Configuration, SourceProgram, TargetProgram, Quit };

// A boxed list in the middle of the screen: Up/Down move, Enter or an item's first letter
// chooses, Esc gives -1. What it covered is put back when it is left.
int pickFromList(platform::Machine& machine, const MenuColours& colours, const std::string& title,
                 const std::vector<std::string>& items, int current);

OptionsChoice runOptionsMenu(platform::Machine& machine, const MenuColours& colours,
                             const std::string& sourceName, const std::string& targetName);
// The function code that goes with a choice that returns to the module (else 0).
uint16_t functionCodeFor(OptionsChoice choice);

} // namespace retka::host
