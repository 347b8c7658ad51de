// The small dialogs every part of the module asks its questions with: the yes/no question and
// the box message. Waiting for Enter or Esc is the console's own (Console::waitForEnterOrEsc).
#pragma once

#include "module/frame/console.h"
#include "module/frame/messages.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Enter, y and Y answer yes; n and N no; other keys are ignored. The caller shows the
// question and its default.
bool askYesNo(Console& console);

// A short notice inside a dialog: a full beep, the message, 30 ticks, and the message line
// (row 13, columns 2 to 66) cleared again.
void showBoxMessage(Console& console, MessageNumber number);

RETKA_MODULE_NAMESPACE_END
