// The message table: the module's box and message records by number, so that a dialog can
// be told which message to show. Numbers belong to a build: a build carries only the
// messages of its own features, and the numbers close up.
#pragma once

#include "module/frame/console.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

enum MessageNumber : uint8_t {
    MSG_RETKA_TITLE,
    MSG_RESUME_QUESTION,
    MSG_MAIN_MENU_TITLE,
    MSG_HELP_CANCEL,
    MSG_HELP_ACCEPT,
    MESSAGE_COUNT,
};

std::span<const ScreenText> messageTable();
const ScreenText& message(MessageNumber number);
void showMessage(Console& console, MessageNumber number);

RETKA_MODULE_NAMESPACE_END
