// The compression optimisation of the configuration screen: whether the files to compress are
// mostly lower or upper case.
#pragma once

#include "module/frame/console.h"
#include "module/frame/module_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

void chooseCompressionCase(Console& console, ModuleSettings& settings);

RETKA_MODULE_NAMESPACE_END
