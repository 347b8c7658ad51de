// SETQV: start-up, the main menu, the save and its closing screens, the exit sequence.
#pragma once

#include "console/screen.h"
#include "setup/setup_state.h"

namespace retka::setup {

constexpr int EXIT_SAVE_FAILED = 1;

// Runs the program on the machine with QV.EXE and QV.USR in the current directory of drive C:;
// the exit status: 0, or EXIT_SAVE_FAILED when the save could not be made.
int runSetupProgram(platform::Machine& machine, settings::ReplaceFault saveFault = {});

} // namespace retka::setup
