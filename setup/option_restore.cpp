// I. Restore delivered program settings, one profile at a time.
#include "console/console_keys.h"
#include "settings/catalogue.h"
#include "setup/options.h"

namespace retka::setup {

// Position ties the two tables together: slot n of the user's profiles is restored from entry n of
// the delivered catalogue, whatever name the slot has now.
void restoreDeliveredSettings(Setup& setup) {
    console::Screen& screen = setup.screen;
    UserSettings& user = setup.state.user;
    const auto& delivered = settings::deliveredCatalogue();
    clearWorkArea(screen);
    screen.put(4, 13, "SELECT THE PROGRAM SETTINGS YOU WISH TO RESTORE");
    std::array<Profile, settings::PROFILE_TABLE_SIZE> names{};
    // The list shows the delivered names, not the user's. The catalogue must have at least as many
    // entries as the profile table, or this copy would read past its end.
    std::copy_n(delivered.begin(), names.size(), names.begin());
    showProfileNames(screen, names, 6);
    const console::ListSpec spec = profileList(6, {console::KEY_ENTER, console::KEY_ESC});
    int at = 0;
    for (;;) {
        screen.clear(19, WORK_LEFT, 20, WORK_RIGHT);
        screen.put(19, 20, "Point to your choice and press Enter.");
        screen.put(20, 20, "     Press Escape when done.       ");
        const console::ListChoice choice = console::selectFromList(screen, spec, at);
        if (choice.key == console::KEY_ESC) return;
        at = choice.index;
        // The message of the last restore stays on row 22 until the next choice is made.
        screen.clear(22, WORK_LEFT, 22, WORK_RIGHT);
        Profile& profile = user.profiles[static_cast<size_t>(at)];
        const Profile& original = delivered[static_cast<size_t>(at)];
        screen.clear(19, WORK_LEFT, 20, WORK_RIGHT);
        // Equal names mean the slot still holds the delivered program, perhaps altered; otherwise
        // the user has put another one there, and the text names what will be lost.
        screen.put(19, 8,
                   (profile.name() == original.name()
                        ? "This will write over any changes you may have made to "
                        : "      This will write over the program settings ") +
                       profile.name());
        if (ask(screen, 20, 25, " OK to restore? (Y/N) ") == console::Answer::Yes) {
            // Replaces the whole profile, name included. Any answer but Yes skips this and returns
            // to the list.
            profile = original;
            screen.put(22, 20, "Settings Restored: " + original.name());
        }
    }
}

} // namespace retka::setup
