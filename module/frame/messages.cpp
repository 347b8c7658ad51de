#include "module/frame/messages.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// clang-format off
constexpr ScreenText MESSAGES[] = {
    /* MSG_RETKA_TITLE     */ {5, 37, " Retka "},
    /* MSG_RESUME_QUESTION */ {6, 24, "Resume Previous Function (Y/N)?:"},
    /* MSG_MAIN_MENU_TITLE */ {0, 27, " Retka Main Menu "},
    /* MSG_HELP_CANCEL     */ {19, 2, "Esc  : Cancel"},
    /* MSG_HELP_ACCEPT     */ {20, 2, "Enter: Accept"},
};
// clang-format on
static_assert(std::size(MESSAGES) == MESSAGE_COUNT);
} // namespace

std::span<const ScreenText> messageTable() { return MESSAGES; }
const ScreenText& message(MessageNumber number) { return MESSAGES[number]; }
void showMessage(Console& console, MessageNumber number) { console.showRecord(message(number)); }

RETKA_MODULE_NAMESPACE_END
