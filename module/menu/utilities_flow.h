// Function code 10: the UTILITIES box and the file-management utilities behind it.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/flow_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Leaves with result 8 (back to the resident program's options menu).
void runUtilities(Frame& frame, FlowState& flow);

RETKA_MODULE_NAMESPACE_END
