// The settings block as Retka is delivered, before anyone has run the setup program.
#pragma once

#include "settings/settings_block.h"

namespace retka::settings {

SettingsBlock deliveredSettingsBlock();

} // namespace retka::settings
