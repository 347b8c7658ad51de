// The pieces every setup screen uses: the work area between the title frame's rows, the
// three-column list of the 33 profile names, the "Okay? (Y/N)" question.
#pragma once

#include "console/dialogs.h"
#include "console/screen.h"
#include "setup/setup_state.h"

#include <string>

namespace retka::setup {

constexpr int WORK_TOP = 2;
constexpr int WORK_BOTTOM = 23;
constexpr int WORK_LEFT = 1;
constexpr int WORK_RIGHT = 78;
constexpr int PROFILE_LIST_ROWS = 11;

struct Setup {
    console::Screen& screen;
    SetupState& state;
};

void clearWorkArea(console::Screen& screen);

// The 33 names in three 11-row columns at columns 10, 33 and 56 from the first row.
console::ListSpec profileList(int firstRow, std::vector<console::KeyCode> keys);
void showProfileNames(console::Screen& screen,
                      const std::array<Profile, settings::PROFILE_TABLE_SIZE>& profiles,
                      int firstRow);

// Puts the question at the position and waits for the answer, the echo after it.
console::Answer ask(console::Screen& screen, int row, int column, const std::string& question,
                    uint8_t attribute = console::ATTR_REVERSE);

// Shows a message, waits for a key and blanks it again.
void notice(console::Screen& screen, int row, int column, const std::string& text,
            uint8_t attribute = console::ATTR_REVERSE);

} // namespace retka::setup
