// The configuration screen of function code 11: the character type, the extension filtering,
// the printer options and the compression optimisation, changed in memory for as long as the
// module stays loaded. Which options a build offers is CONFIGURATION_OPTIONS.
#pragma once

#include "module/frame/frame.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Runs until Esc. A changed filtering mode asks for the drive\path again before the next
// file selection.
void runConfigurationScreen(Frame& frame);

RETKA_MODULE_NAMESPACE_END
