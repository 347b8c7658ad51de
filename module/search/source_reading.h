// Reading the file being searched: every seek and read through the protected DOS call, a
// critical error through the device prompt, and any other failure (a short read included)
// through "Unable to read source file.  Check disk.", whose Enter tries the read again.
#pragma once

#include "module/frame/frame.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

enum class ReadAnswer : uint8_t {
    Read,
    SkipFile,      // Ctrl-X at the file prompt
    Stop,          // Esc at the file prompt: skip all remaining files
    LeaveFunction, // Esc at the device prompt: the function ends
};

ReadAnswer readSourceBytes(Frame& frame, uint16_t handle, uint32_t offset, uint8_t* into,
                           uint32_t length);

// The same without prompts: false on any failure (the header rules read this way).
bool readSourceQuietly(Frame& frame, uint16_t handle, uint32_t offset, uint8_t* into,
                       uint32_t length, uint32_t& done);

RETKA_MODULE_NAMESPACE_END
