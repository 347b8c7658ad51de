#include "module/search/scan_keys.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t SCAN_ALT_D = 0x20, SCAN_ALT_F = 0x21;

// The keys by position in the table, and what each asks; entry 0 is never chosen.
// clang-format off
constexpr KeyTable SCAN_KEYS = {"\x1B" "Ff" "Dd", {"\x21\x44\x20", 3}};
constexpr std::array<KeyPoll, 1 + 8> SCAN_KEY_MEANINGS = {
    KeyPoll::Continue,
    KeyPoll::Stop,                                          // Esc
    KeyPoll::NextFile, KeyPoll::NextFile,                   // F f
    KeyPoll::SkipDirectory, KeyPoll::SkipDirectory,         // D d
    KeyPoll::NextFile, KeyPoll::NextFile,                   // Alt-F F10
    KeyPoll::SkipDirectory,                                 // Alt-D
};
// clang-format on
static_assert(SCAN_KEY_MEANINGS.size() == SCAN_KEYS.size() + 1);
static_assert(SCAN_KEYS.extended[0] == static_cast<char>(SCAN_ALT_F) &&
              SCAN_KEYS.extended[1] == static_cast<char>(SCAN_F10) &&
              SCAN_KEYS.extended[2] == static_cast<char>(SCAN_ALT_D));
} // namespace

KeyPoll scanKeyMeaning(KeyCode key) {
    return SCAN_KEY_MEANINGS[matchKey(SCAN_KEYS, key) / 2];
}

KeyPoll pollScanKeys(Console& console) {
    bool any = false;
    KeyCode last = 0;
    while (console.keyWaiting()) {
        last = console.readKey();
        any = true;
    }
    return any ? scanKeyMeaning(last) : KeyPoll::Continue;
}

RETKA_MODULE_NAMESPACE_END
