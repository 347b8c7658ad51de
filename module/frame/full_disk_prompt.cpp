#include "module/frame/full_disk_prompt.h"
#include "module/frame/prompt_box.h"

#include <array>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
enum class FullDiskKey : uint8_t { Skip, Stop, NewDisk };

struct FullDiskForm {
    std::array<MessageNumber, 3> lines; // NO_MESSAGE where a form has fewer
    KeyTable keys;
    std::span<const FullDiskKey> results; // by twice the key index; entry 0 is never chosen
};

// clang-format off
using enum FullDiskKey;
constexpr FullDiskKey ESC_ONLY[]         = {Stop, Stop};
constexpr FullDiskKey CTRL_X_ESC[]       = {Stop, Skip, Stop};
constexpr FullDiskKey CTRL_X_ESC_ENTER[] = {Stop, Skip, Stop, NewDisk};
constexpr KeyTable KEYS_ESC_ONLY         = {"\x1B", ""};
constexpr KeyTable KEYS_CTRL_X_ESC       = {"\x18\x1B", ""};
constexpr KeyTable KEYS_CTRL_X_ESC_ENTER = {"\x18\x1B\x0D", ""};
static_assert(std::size(ESC_ONLY) == KEYS_ESC_ONLY.size() + 1);
static_assert(std::size(CTRL_X_ESC) == KEYS_CTRL_X_ESC.size() + 1);
static_assert(std::size(CTRL_X_ESC_ENTER) == KEYS_CTRL_X_ESC_ENTER.size() + 1);

// Each form: the lines shown under the message, its keys, and what each key does.
constexpr FullDiskForm EXPORT_RUN     = {{MSG_ESC_TO_CLOSE_FILE_AND_TERMINATE, MSG_RESUME_ON_ANOTHER_TARGET_DISK, NO_MESSAGE}, KEYS_ESC_ONLY,   ESC_ONLY};
constexpr FullDiskForm FIXED_TARGET   = {{MSG_PRESS_CTRL_X_TO_SKIP_FILE, MSG_ESC_TO_SKIP_ALL_FILES_FULL_DISK, NO_MESSAGE},    KEYS_CTRL_X_ESC, CTRL_X_ESC};
constexpr FullDiskForm REMOVABLE_TARGET = {{MSG_PRESS_CTRL_X_TO_SKIP_FILE, MSG_ESC_TO_SKIP_ALL_FILES_FULL_DISK, MSG_ENTER_TO_CONTINUE_ON_NEW_DISK}, KEYS_CTRL_X_ESC_ENTER, CTRL_X_ESC_ENTER};
// clang-format on

const FullDiskForm& formFor(RunKind run, TargetDrive target) {
    if (run == RunKind::Export) return EXPORT_RUN;
    // Only the utilities write to a target that can be changed for a new disk.
    if constexpr (HAS_UTILITIES) {
        if (target == TargetDrive::Removable) return REMOVABLE_TARGET;
    }
    return FIXED_TARGET;
}

// "Insert a new disk.  Press any key when ready." in the same box; Esc stops.
bool newDiskInserted(Console& console) {
    clearPromptLines(console);
    showMessage(console, MSG_INSERT_NEW_DISK);
    return keyCharacter(console.flushAndReadKey()) != ASCII_ESC;
}
} // namespace

FullDiskAnswer fullDiskPrompt(Console& console, RunKind run, TargetDrive target) {
    // The smallest build writes no target files, so it has no full-disk prompt.
    if constexpr (!HAS_EXPORT) return {OUTCOME_STOP};
    const FullDiskForm& form = formFor(run, target);
    openPromptBox(console);
    showMessage(console, MSG_TARGET_FILE_NOT_WRITTEN);
    for (MessageNumber line : form.lines) showMessage(console, line);
    FullDiskAnswer answer{OUTCOME_STOP};
    switch (form.results[console.chooseKey(form.keys) / 2]) {
    case FullDiskKey::Skip: answer = {OUTCOME_SKIP}; break;
    case FullDiskKey::Stop: break;
    case FullDiskKey::NewDisk:
        if (newDiskInserted(console)) answer = {OUTCOME_SKIP, true};
        break;
    }
    closePromptBox(console);
    return answer;
}

RETKA_MODULE_NAMESPACE_END
