// Delete and Rename: each selected file deleted (after the question, when confirmation is on)
// or given a new name in its own directory.
#include "module/menu/utilities/utility_run.h"

#if RETKA_BUILD_LEVEL == 0

#include "module/frame/device_prompt.h"
#include "module/frame/file_prompt.h"
#include "module/frame/prompt_box.h"
#include "module/menu/utilities/target_writer.h"
#include "module/menu/utilities/utility_texts.h"
#include "module/output/targets/name_conflict.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using platform::DosError;
constexpr uint8_t READ_ONLY_BIT = 0x01;

template <typename Service> DosError protectedCall(Frame& frame, Service service) {
    return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files,
                                std::move(service));
}

void showFileName(Console& console, const std::string& name) {
    console.showRecord(BLANK_FILE_NAME);
    console.showRecord({FILE_NAME_ROW, FILE_NAME_COLUMN, name.c_str()});
}

// A question in the prompt box; the key's position in `keys` (twice, as the key matcher gives).
uint16_t askInPromptBox(Console& console, const ScreenText& question, const KeyTable& keys) {
    openPromptBox(console);
    console.showRecord(question);
    const uint16_t choice = console.chooseKey(keys);
    closePromptBox(console);
    return choice;
}

// clang-format off
constexpr KeyTable DELETE_KEYS = {"yYnN\x1B", ""};          // 2, 4 yes; 6, 8 no; 10 Esc
constexpr KeyTable UNLOCK_KEYS = {"\x19nN\x1B", ""};        // 2 Ctrl-Y; 4, 6 no; 8 Esc
constexpr KeyTable CONFIRM_KEYS = {"yYnN\x0D\x1B", ""};     // 2, 4 Y; 6, 8 N; 10 Enter; 12 Esc
// clang-format on

// Access denied: a read-only file may be unlocked (the owner gets write permission back) and
// deleted after all; anything else is a file that cannot be reached.
Outcome deniedDeletion(Frame& frame, const std::string& path) {
    uint8_t attribute = 0;
    // INT 21h AX=4300h
    const DosError read =
        protectedCall(frame, [&] { return frame.dos().getAttributes(path, attribute); });
    if (read == DOS_CRITICAL) return OUTCOME_STOP;
    if (read == platform::DOS_OK && (attribute & READ_ONLY_BIT) != 0) {
        switch (askInPromptBox(frame.console, READ_ONLY_UNLOCK, UNLOCK_KEYS)) {
        case 2: break;
        case 8: return OUTCOME_STOP;
        default: return OUTCOME_SKIP;
        }
        // INT 21h AX=4301h
        const DosError unlocked = protectedCall(
            frame, [&] { return frame.dos().setAttributes(path, attribute & ~READ_ONLY_BIT); });
        if (unlocked == DOS_CRITICAL) return OUTCOME_STOP;
        if (unlocked == platform::DOS_OK) return OUTCOME_DONE;
    }
    return filePrompt(frame.console, MSG_UNABLE_TO_ACCESS_FILE, RunKind::Other);
}

} // namespace

std::optional<bool> askConfirmEachDeletion(Console& console) {
    openPromptBox(console);
    console.showRecord(CONFIRM_DELETIONS);
    console.setCursor(CONFIRM_DELETIONS.row, CONFIRM_ANSWER_COLUMN);
    std::optional<bool> answer;
    switch (console.chooseKey(CONFIRM_KEYS)) {
    case 2:
    case 4:
    case 10: answer = true; break;
    case 6:
    case 8: answer = false; break;
    default: break;
    }
    closePromptBox(console);
    return answer;
}

UtilityEnd deleteFile(Frame& frame, const UtilityFile& file, bool confirmEach) {
    Console& console = frame.console;
    const std::string name = file.entry.name();
    const std::string path = file.sourceDirectory + name;
    showFileName(console, name);
    console.showRecord(ESC_CANCEL);
    if (confirmEach) {
        const uint16_t answer = askInPromptBox(console, DELETE_FILE, DELETE_KEYS);
        if (answer == 10) return UtilityEnd::Stopped;
        if (answer > 4) return UtilityEnd::Skipped;
    }
    for (;;) {
        openPromptBox(console);
        console.showRecord(DELETING_FILE);
        // INT 21h AH=41h
        const DosError error = protectedCall(frame, [&] { return frame.dos().deleteFile(path); });
        closePromptBox(console);
        if (error == platform::DOS_OK) return UtilityEnd::Done;
        if (error == DOS_CRITICAL) return UtilityEnd::Stopped;
        const Outcome answer = error == platform::DOS_ACCESS_DENIED
                                   ? deniedDeletion(frame, path)
                                   : filePrompt(console, MSG_UNABLE_TO_FIND_FILE, RunKind::Other);
        if (!answer.done) return endOf(answer);
    }
}

UtilityEnd renameFile(Frame& frame, const UtilityFile& file) {
    Console& console = frame.console;
    const std::string name = file.entry.name();
    const std::string path = file.sourceDirectory + name;
    showFileName(console, name);
    for (;;) {
        const RenameAnswer asked = askForNewName(console, name, NamePreset::None);
        if (!asked.outcome.done) return endOf(asked.outcome);
        const std::string newPath = file.sourceDirectory + asked.name;
        for (;;) {
            // INT 21h AH=56h: never over an existing file, which DOS answers with error 5.
            const DosError error =
                protectedCall(frame, [&] { return frame.dos().rename(path, newPath); });
            if (error == platform::DOS_OK) return UtilityEnd::Done;
            if (error == DOS_CRITICAL) return UtilityEnd::Stopped;
            if (error == platform::DOS_ACCESS_DENIED) {
                const Outcome answer =
                    filePrompt(console, MSG_UNABLE_TO_RENAME_FILE, RunKind::Other);
                if (!answer.done) return endOf(answer);
                break; // Enter: another name
            }
            const Outcome answer = filePrompt(console, MSG_UNABLE_TO_FIND_FILE, RunKind::Other);
            if (!answer.done) return endOf(answer);
        }
    }
}

RETKA_MODULE_NAMESPACE_END

#endif
