// The command-line request: the resident program's command tail, read once at the end of
// initialisation. Its options and path give the module its initial values whatever the
// start-up mode; without an interrupted program a quoted text also becomes a search that
// runs at the first activation, and an output file makes that run a batch.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/command_line_options.h"
#include "module/menu/flow_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

// startup_mode while a command-line request waits for the first activation.
inline constexpr uint8_t STARTUP_REQUEST = 2;

// IOCTL 4400h on standard input: whether a person sits at the console to answer.
bool personAtConsole(Frame& frame);

// At the end of initialisation (function code 0).
void takeCommandLineRequest(Frame& frame, FlowState& flow);

RETKA_MODULE_NAMESPACE_END
