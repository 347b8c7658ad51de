// The two screens after a save: where Retka starts and how to run it, then the notes that the
// selected programs need.
#pragma once

#include "console/screen.h"
#include "setup/setup_state.h"

#include <string>
#include <vector>

namespace retka::setup {

// The note lines for a profile, empty when its program code has none.
std::vector<std::string> programNote(const Profile& profile);

void showClosingScreens(console::Screen& screen, const SetupState& state);

} // namespace retka::setup
