#include "module/frame/dialogs.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// Keys by twice their index: Enter 2, y 4, Y 6, n 8, N 10.
// clang-format off
constexpr KeyTable YES_NO_KEYS = {"\x0D" "yYnN", ""};
// clang-format on
constexpr uint16_t LAST_YES = 6;
} // namespace

bool askYesNo(Console& console) {
    return console.chooseKey(YES_NO_KEYS) <= LAST_YES;
}

RETKA_MODULE_NAMESPACE_END
