// G. Change the initial source and target programs, each chosen from the selected ones.
#include "console/console_keys.h"
#include "setup/options.h"

namespace retka::setup {
namespace {

constexpr int BOX_WIDTH = 22;

// One box of the selected programs; the chosen one, or none on Esc.
int16_t chooseProgram(console::Screen& screen, const UserSettings& user, int top, int left,
                      const char* title, int16_t current) {
    const std::vector<int> selected = selectedPrograms(user);
    // Room for a blank row above and below the names and the lower frame: three programs with the
    // top at row 8 use rows 10 to 12, and the frame closes at 14.
    const int bottom = top + static_cast<int>(selected.size()) + 3;
    const int right = left + BOX_WIDTH - 1;
    screen.clear(top, left, bottom, right);
    screen.box(top, left, bottom, right, console::Frame::Double);
    screen.put(top, left + 2, title, console::ATTR_REVERSE);
    screen.put(bottom, left + 4, "Enter: Accept");
    console::ListSpec spec;
    // Stays on the first program if the current one is not among those selected.
    int start = 0;
    for (size_t i = 0; i < selected.size(); ++i) {
        const int row = top + 2 + static_cast<int>(i);
        screen.put(row, left + 2,
                   std::string(1, char('A' + i)) + ". " +
                       user.profiles[static_cast<size_t>(selected[i])].name());
        spec.items.push_back({row, left + 2});
        if (selected[i] == current) start = static_cast<int>(i);
    }
    // The 3 covers the letter, the dot and the blank before the name.
    spec.barWidth = 3 + static_cast<int>(settings::PROFILE_NAME_LENGTH);
    spec.lettered = true;
    spec.keys = {console::KEY_ENTER, console::KEY_ESC};
    const console::ListChoice choice = console::selectFromList(screen, spec, start);
    if (choice.key == console::KEY_ESC) return current;
    // The index counts rows in this box, so it is turned back into a profile number. With programs
    // 4 and 9 selected, choosing B gives 9.
    return static_cast<int16_t>(selected[static_cast<size_t>(choice.index)]);
}

} // namespace

void changeSourceAndTarget(Setup& setup) {
    console::Screen& screen = setup.screen;
    UserSettings& user = setup.state.user;
    // Without a selection both boxes would be empty lists with nothing to return.
    if (selectedCount(user) == 0) return;
    const console::SavedRegion under = screen.save(8, 50, 23, 79);
    user.source = chooseProgram(screen, user, 8, 50, " Source/Read from ", user.source);
    // Opens even after Esc in the first box, which merely kept the source. It overlaps that box,
    // so the screen is restored once, after both.
    user.target = chooseProgram(screen, user, 11, 55, " Target/Write to ", user.target);
    screen.restore(under);
}

} // namespace retka::setup
