/*
 * Supplies the default user settings and reads the selection list, whose valid length the other
 * functions here rely on.
 */
#include "setup/setup_state.h"

namespace retka::setup {

UserSettings defaultUserSettings() {
    UserSettings user;
    user.selection.fill(settings::NO_PROGRAM);
    user.profiles = settings::deliveredProfileTable();
    return user;
}

std::vector<int> selectedPrograms(const UserSettings& user) {
    std::vector<int> programs;
    for (int i = 0; i < MAX_SELECTED; ++i) {
        const int16_t index = user.selection[static_cast<size_t>(i)];
        // The first index outside the table ends the list: 4, 7, -1, 2 gives 4 and 7.
        if (index < 0 || index >= static_cast<int>(settings::PROFILE_TABLE_SIZE)) break;
        programs.push_back(index);
    }
    return programs;
}

int selectedCount(const UserSettings& user) {
    return static_cast<int>(selectedPrograms(user).size());
}

std::string programName(const UserSettings& user, int16_t index) {
    // With nothing selected, even a valid index gives blanks.
    if (index < 0 || index >= static_cast<int>(settings::PROFILE_TABLE_SIZE) ||
        selectedPrograms(user).empty())
        return std::string(settings::PROFILE_NAME_LENGTH, ' ');
    return user.profiles[static_cast<size_t>(index)].name();
}

} // namespace retka::setup
