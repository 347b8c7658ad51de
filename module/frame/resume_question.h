// "Resume Previous Function (Y/N)?:" asked at an activation while a function is suspended.
#pragma once

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

bool askResumePreviousFunction(Console& console);

RETKA_MODULE_NAMESPACE_END
