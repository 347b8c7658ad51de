// The options of the setup program's main menu; each changes the settings in memory only.
#pragma once

#include "setup/setup_screen.h"

namespace retka::setup {

void selectPrograms(Setup& setup);           // A
void changeCommandKey(Setup& setup);         // B
void adjustMemorySize(Setup& setup);         // C
void changeColours(Setup& setup);            // D
void setExtensionFiltering(Setup& setup);    // E
void setPrinterOptions(Setup& setup);        // F
void changeSourceAndTarget(Setup& setup);    // G
void viewProgramSettings(Setup& setup);      // H
void restoreDeliveredSettings(Setup& setup); // I

// The program-settings editor on one profile: rewritten on Enter, untouched on a cancel.
void editProfile(console::Screen& screen, Profile& profile);

// The A rule for Space on a profile: in the list it goes (and stops being source or target),
// otherwise it joins while there is room; then an empty target becomes the first selected
// program and an empty source the target.
void toggleSelection(UserSettings& user, int16_t index);

} // namespace retka::setup
