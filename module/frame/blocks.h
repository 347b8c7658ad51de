// The two parameter blocks of the module entry, the function codes and the result codes.
#pragma once

#include "module/build_options.h"
#include "settings/settings_block.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// The init block (function code 0) is the settings block's fields from its offset A4h on:
// settings/settings_block.h names them (INIT_...).

// clang-format off
// Call block (codes 1 to 11).
enum : uint16_t {
    CALL_CAPACITY         = 0x00, // 16 bits in: capacity from +2 on; out: text bytes placed
    CALL_PROFILE          = 0x02, // 16 bits in: offset of the current profile; out: text
    CALL_VIDEO_MODE       = 0x04,
    CALL_VIDEO_PAGE       = 0x05,
    CALL_INTERIOR         = 0x06,
    CALL_BORDER           = 0x07,
    CALL_HIGHLIGHT        = 0x08,
    CALL_TEXT             = 0x02, // transfer text starts here
    TRANSFER_SLACK        = 0x50, // room kept for the last line of a chunk
};

enum FunctionCode : uint16_t {
    FN_INITIALISE = 0, FN_CONTINUE_TRANSFER = 1, FN_CONTINUE_TRANSFER_2 = 2, FN_BACK_FROM_OPTIONS = 3,
    FN_ACTIVATE = 9, FN_UTILITIES = 10, FN_CONFIGURATION = 11,
};

enum ResultCode : uint16_t {
    RESULT_MORE_TEXT = 1,     // a chunk of transfer text, more follows
    RESULT_LAST_TEXT = 2,     // the last chunk; the next activation asks to resume
    RESULT_OPTIONS = 8,       // show the resident program's options menu
    RESULT_DONE = 9,          // normal end
    RESULT_LAST_RETURN = 15,  // the last chunk; the next activation resumes at once
};
// clang-format on

RETKA_MODULE_NAMESPACE_END
