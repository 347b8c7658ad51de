// A. Select programs: Space adds or removes the profile under the bar.
#include "console/console_keys.h"
#include "setup/options.h"

#include <algorithm>

namespace retka::setup {
namespace {

using settings::NO_PROGRAM;

constexpr int LIST_TOP = 9;

// All these texts are 56 characters long while the count has one digit, so either pair covers the
// other completely when the list fills up or gets room again.
void drawCount(console::Screen& screen, const UserSettings& user) {
    const int count = selectedCount(user);
    if (count < MAX_SELECTED) {
        screen.put(21, 10,
                   "You have selected " + std::to_string(count) +
                       " programs.  Point to program to add  ",
                   console::ATTR_BRIGHT);
        screen.put(22, 10, "or remove and press Space Bar.  Press Enter when done.  ",
                   console::ATTR_BRIGHT);
    } else {
        screen.put(21, 10, "You have selected the maximum allowed.  To remove one,  ",
                   console::ATTR_REVERSE);
        screen.put(22, 10, "point to it and press Space Bar.  Press Enter when done.",
                   console::ATTR_REVERSE);
    }
}

// An item's position in the list is its profile number, which is what the selection holds. The
// mark goes two columns left of the name, and a blank wipes the star of a program just removed.
void drawMarks(console::Screen& screen, const UserSettings& user, const console::ListSpec& spec) {
    const std::vector<int> selected = selectedPrograms(user);
    for (size_t i = 0; i < spec.items.size(); ++i) {
        const bool marked = std::find(selected.begin(), selected.end(), int(i)) != selected.end();
        screen.put(spec.items[i].row, spec.items[i].column - 2, marked ? "*" : " ");
    }
}

} // namespace

// Works on a copy of the list and writes it back whole. With 3 and 7 selected, target 3 and source
// 7, toggling 3 leaves only 7; the target is emptied and then becomes 7, and the source stays.
void toggleSelection(UserSettings& user, int16_t index) {
    std::vector<int> selected = selectedPrograms(user);
    auto found = std::find(selected.begin(), selected.end(), index);
    if (found != selected.end()) {
        selected.erase(found);
        // Emptied here so that the two steps at the end can pick a replacement; otherwise they
        // would go on naming a program that is no longer selected.
        if (user.target == index) user.target = NO_PROGRAM;
        if (user.source == index) user.source = NO_PROGRAM;
    } else if (static_cast<int>(selected.size()) < MAX_SELECTED) {
        // A new program joins at the end, so the first one selected stays first. With a full list
        // neither branch runs and the same list is written back.
        selected.push_back(index);
    }
    // Clearing every slot first keeps the list free of gaps and removes the leftover last entry
    // when it has become shorter.
    user.selection.fill(NO_PROGRAM);
    std::copy(selected.begin(), selected.end(), user.selection.begin());
    if (user.target == NO_PROGRAM)
        user.target = selected.empty() ? NO_PROGRAM : static_cast<int16_t>(selected.front());
    // Must follow the target's own step, since it copies the result. Adding 5 to an empty list
    // makes both 5; removing the last program leaves both empty.
    if (user.source == NO_PROGRAM) user.source = user.target;
}

void selectPrograms(Setup& setup) {
    console::Screen& screen = setup.screen;
    UserSettings& user = setup.state.user;
    clearWorkArea(screen);
    const char* heading[] = {
        "      SELECT PROGRAMS AND FILES TO USE WITH RETKA",
        "    (You must select at least 1 or up to 10 programs.)",
        "",
        "The first selected program setting is the one that Retka",
        "will always start with (default).  If you have a program",
        "that is not listed below, try the \"ASCII (editor)\" setting.",
    };
    for (int i = 0; i < 6; ++i) screen.put(2 + i, 9, heading[i]);
    showProfileNames(screen, user.profiles, LIST_TOP);
    // Of the three keys that end the list's wait, Enter and Esc close the option and the remaining
    // one toggles the program under the bar.
    const console::ListSpec spec =
        profileList(LIST_TOP, {console::KeyCode(0x3920), console::KEY_ENTER, console::KEY_ESC});
    int at = 0;
    for (;;) {
        drawMarks(screen, user, spec);
        drawCount(screen, user);
        const console::ListChoice choice = console::selectFromList(screen, spec, at);
        at = choice.index;
        // Both keys keep the changes, as each toggle has already gone into the settings.
        if (choice.key == console::KEY_ENTER || choice.key == console::KEY_ESC) return;
        toggleSelection(user, static_cast<int16_t>(choice.index));
    }
}

} // namespace retka::setup
