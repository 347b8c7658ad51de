// The device prompt: what the user sees instead of DOS's own critical-error prompt. The
// operation that met the critical error shows it and repeats its DOS call on Enter.
#pragma once

#include "module/frame/console.h"
#include "module/frame/outcome.h"
#include "module/frame/protected_dos.h"

#include <functional>

RETKA_MODULE_NAMESPACE_BEGIN

// The files variant prompts only for a write-protected disk and a drive that is not ready;
// any other critical error is left to the caller's file prompt as access denied.
enum class DeviceVariant : uint8_t { Operation, Files };

// The message by error code with the drive letter in the gap after "Drive", and Enter or
// Esc. Done: repeat the same DOS call. Stop: give up, the function ends.
Outcome devicePrompt(Console& console, const CriticalErrorRecord& error);
bool devicePromptShown(DeviceVariant variant, const CriticalErrorRecord& error);

// The service through the protected DOS call; a critical error goes to the device prompt
// and Enter there issues the call again. DOS_CRITICAL when the user gave up; in the files
// variant DOS_ACCESS_DENIED for a critical error that has no prompt.
platform::DosError callWithDevicePrompt(ProtectedDos& dos, Console& console, DeviceVariant variant,
                                        DosCall service);

RETKA_MODULE_NAMESPACE_END
