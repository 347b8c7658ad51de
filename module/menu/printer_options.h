// The printer options of the configuration screen: lines per page, characters per line and
// continuous forms, each stored as soon as it is entered, until the user accepts them.
#pragma once

#include "module/frame/console.h"
#include "module/frame/module_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

void changePrinterOptions(Console& console, ModuleSettings& settings);

RETKA_MODULE_NAMESPACE_END
