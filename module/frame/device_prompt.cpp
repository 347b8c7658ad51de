/*
 * Turns a critical error met inside a DOS call into a question to the user, and issues the call
 * again on Enter. callWithDevicePrompt runs the service, asks devicePromptShown whether this error
 * gets a prompt, and leaves the box and the key to devicePrompt. A result other than DOS_CRITICAL
 * goes straight back to the caller.
 */
#include "module/frame/device_prompt.h"
#include "module/frame/messages.h"
#include "module/frame/prompt_box.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
struct DeviceMessage {
    uint8_t errorCode;
    MessageNumber message;
};

// By the error code DOS hands the critical-error handler; any other code is "Unable to access".
// clang-format off
constexpr DeviceMessage DEVICE_MESSAGES[] = {
    {platform::CRIT_WRITE_PROTECT, MSG_WRITE_PROTECT_ERROR},
    {platform::CRIT_NOT_READY,     MSG_NOT_READY_ERROR},
};
// clang-format on
static_assert(std::size(DEVICE_MESSAGES) == 2);

constexpr uint8_t DRIVE_LETTER_ROW = 10, DRIVE_LETTER_COLUMN = 35; // the gap after "Drive"

MessageNumber deviceMessage(uint8_t errorCode) {
    for (const auto& entry : DEVICE_MESSAGES) {
        if (entry.errorCode == errorCode) return entry.message;
    }
    return MSG_UNABLE_TO_ACCESS_DRIVE;
}

bool hasOwnMessage(uint8_t errorCode) {
    // A code has its own message when the table does not fall through to the general one, so a
    // table entry must not use MSG_UNABLE_TO_ACCESS_DRIVE itself.
    return deviceMessage(errorCode) != MSG_UNABLE_TO_ACCESS_DRIVE;
}
} // namespace

Outcome devicePrompt(Console& console, const CriticalErrorRecord& error) {
    openPromptBox(console);
    showMessage(console, deviceMessage(error.errorCode));
    console.setCursor(DRIVE_LETTER_ROW, DRIVE_LETTER_COLUMN);
    // Drives count from 0 here: drive 2 prints C.
    console.putCharacter(static_cast<uint8_t>('A' + error.drive));
    showMessage(console, MSG_PRESS_ENTER_TO_CONTINUE);
    showMessage(console, MSG_ESC_TO_EXIT_TO_MENU);
    const bool retry = console.waitForEnterOrEsc();
    closePromptBox(console);
    return retry ? OUTCOME_DONE : OUTCOME_STOP;
}

bool devicePromptShown(DeviceVariant variant, const CriticalErrorRecord& error) {
    return variant == DeviceVariant::Operation || hasOwnMessage(error.errorCode);
}

platform::DosError callWithDevicePrompt(ProtectedDos& dos, Console& console, DeviceVariant variant,
                                        DosCall service) {
    // There is no limit on retries, so the service must bear being run again from its start.
    for (;;) {
        const platform::DosError result = dos.call(service);
        if (result != DOS_CRITICAL) return result;
        // Read on each pass, since a repeated call may fail with a different error.
        const CriticalErrorRecord& error = dos.lastCriticalError();
        // An ordinary error code, so that the caller can tell it from DOS_CRITICAL, which means
        // that the user pressed Esc.
        if (!devicePromptShown(variant, error)) return platform::DOS_ACCESS_DENIED;
        if (!devicePrompt(console, error).done) return DOS_CRITICAL;
    }
}

RETKA_MODULE_NAMESPACE_END
