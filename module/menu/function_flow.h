// The function flow: text, file selection, output, run, summary, each step taken only when
// it is needed, entered at the step the main bar item names.
#pragma once

#include "module/frame/frame.h"
#include "module/menu/flow_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class FlowEntry : uint8_t { Text, DriveDirectory, Files, View, RetkaIt, Activation, Repeat };

// Back to the main bar, or (after a batch run) out of the module.
enum class FlowEnd : uint8_t { MainBar, LeaveModule };

FlowEnd runFunctionFlow(Frame& frame, FlowState& flow, FlowEntry entry);
// Function code 9 with a command-line request waiting: the request runs at once; a batch
// run leaves the module after it.
FlowEnd runStartupRun(Frame& frame, FlowState& flow);

// Step 2 of the flow for a function outside the main bar (the utilities): the drive\path step
// unless the selection still holds, and the file list. False: the user left it.
bool chooseFilesForFunction(Frame& frame, FlowState& flow);

RETKA_MODULE_NAMESPACE_END
