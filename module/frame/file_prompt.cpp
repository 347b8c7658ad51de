#include "module/frame/file_prompt.h"
#include "module/frame/prompt_box.h"

#include <array>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
struct KeySetRule {
    std::array<MessageNumber, 3> lines; // NO_MESSAGE where a set has fewer
    KeyTable keys;
    std::span<const Outcome> results; // by twice the key index; entry 0 is never chosen
};

// clang-format off
constexpr Outcome ENTER_CTRL_X_ESC[] = {OUTCOME_STOP, OUTCOME_DONE, OUTCOME_SKIP, OUTCOME_STOP};
constexpr Outcome ENTER_ESC[]        = {OUTCOME_STOP, OUTCOME_DONE, OUTCOME_STOP};
constexpr KeyTable KEYS_ENTER_CTRL_X_ESC = {"\x0D\x18\x1B", ""};
constexpr KeyTable KEYS_ENTER_ESC        = {"\x0D\x1B", ""};
static_assert(std::size(ENTER_CTRL_X_ESC) == KEYS_ENTER_CTRL_X_ESC.size() + 1);
static_assert(std::size(ENTER_ESC) == KEYS_ENTER_ESC.size() + 1);

// Each set: the lines shown under the message, its keys, and the answer of each key.
constexpr KeySetRule SET_A        = {{MSG_PRESS_ENTER_TO_CONTINUE,  MSG_CTRL_X_TO_SKIP_FILE, MSG_ESC_TO_SKIP_ALL_FILES}, KEYS_ENTER_CTRL_X_ESC, ENTER_CTRL_X_ESC};
constexpr KeySetRule SET_A_EXPORT = {{MSG_PRESS_ENTER_TO_CONTINUE,  MSG_CTRL_X_TO_SKIP_FILE, MSG_ESC_TO_SKIP_ALL_FILES}, KEYS_ENTER_ESC,        ENTER_ESC};
constexpr KeySetRule SET_B        = {{MSG_PRESS_ENTER_TO_CONTINUE,  MSG_ESC_TO_EXIT_TO_MENU, NO_MESSAGE},                KEYS_ENTER_ESC,        ENTER_ESC};
constexpr KeySetRule SET_C        = {{MSG_PRESS_ENTER_TO_TRY_AGAIN, MSG_ESC_TO_EXIT_TO_MENU, NO_MESSAGE},                KEYS_ENTER_ESC,        ENTER_ESC};

struct MessageKeySet {
    MessageNumber message;
    KeySet keys;
};
// The set each file message is shown with; messages a build lacks stand as NO_MESSAGE.
constexpr MessageKeySet FILE_MESSAGE_SETS[] = {
    {MSG_UNABLE_TO_ACCESS_FILE,       KeySet::A},
    {MSG_UNABLE_TO_FIND_FILE,         KeySet::B},
    {MSG_UNABLE_TO_OPEN_FILE,         KeySet::A},
    {MSG_TARGET_DISK_ACCESS_ERROR,    KeySet::A},
    {MSG_UNABLE_TO_OPEN_TARGET_FILE,  KeySet::A},
    {MSG_TARGET_DIRECTORY_NOT_FOUND,  KeySet::B},
    {MSG_UNABLE_TO_READ_SOURCE_FILE,  KeySet::A},
    {MSG_UNABLE_TO_WRITE_TARGET_FILE, KeySet::A},
    {MSG_PARENT_DIRECTORY_NOT_FOUND,  KeySet::C},
    {MSG_UNABLE_TO_RENAME_FILE,       KeySet::A},
};
// clang-format on
static_assert(std::size(FILE_MESSAGE_SETS) == 10);

const KeySetRule& ruleFor(MessageNumber message, KeySet keys, RunKind run) {
    switch (keys) {
    case KeySet::A:
        // An export run has one target file: Ctrl-X skips only a source that cannot be read.
        return run == RunKind::Export && message != MSG_UNABLE_TO_READ_SOURCE_FILE ? SET_A_EXPORT
                                                                                   : SET_A;
    case KeySet::B: return SET_B;
    case KeySet::C: return SET_C;
    }
    return SET_B;
}
} // namespace

KeySet fileKeySet(MessageNumber message) {
    for (const auto& entry : FILE_MESSAGE_SETS) {
        if (entry.message == message && message != NO_MESSAGE) return entry.keys;
    }
    return KeySet::B;
}

Outcome filePrompt(Console& console, MessageNumber message, KeySet keys, RunKind run) {
    const KeySetRule& rule = ruleFor(message, keys, run);
    openPromptBox(console);
    showMessage(console, message);
    for (MessageNumber line : rule.lines) showMessage(console, line);
    const uint16_t choice = console.chooseKey(rule.keys);
    closePromptBox(console);
    return rule.results[choice / 2];
}

RETKA_MODULE_NAMESPACE_END
