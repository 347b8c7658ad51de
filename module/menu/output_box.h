// The OUTPUT box ("View?"), the UTILITIES box (function code 10) and the viewer's
// file-management box: what to do with the chosen files.
#pragma once

#include "module/frame/frame.h"
#include "module/frame/menu_driver.h"
#include "module/menu/menu_state.h"

#include <optional>

RETKA_MODULE_NAMESPACE_BEGIN

// The choice sets output_mode, last_output_mode, export_kind and the function name; Esc
// gives nothing (and puts the main bar's highlight on "Text?").
std::optional<uint8_t> runOutputBox(Frame& frame, MenuState& menu);
// The utility chosen (output modes 6 to 10), or nothing after Esc. Full build only.
std::optional<uint8_t> runUtilitiesBox(Frame& frame, MenuState& menu);
// From the find review: "comPress" or, for a compressed file, "Expand"; then Copy, Delete,
// Rename. Full build only.
std::optional<uint8_t> runFileManagementBox(Frame& frame, bool compressedFile);

// The name shown on the run screen for an output mode.
const char* functionName(uint8_t outputMode);

RETKA_MODULE_NAMESPACE_END
