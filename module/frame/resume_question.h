// "Resume Previous Function (Y/N)?:" asked at an activation while a function is suspended.
#pragma once

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Enter, y and Y answer yes; n and N no; other keys are ignored.
bool askYesNo(Console& console);
bool askResumePreviousFunction(Console& console);

RETKA_MODULE_NAMESPACE_END
