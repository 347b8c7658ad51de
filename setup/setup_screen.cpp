/*
 * Draws the shared pieces of the setup screens: the cleared work area, the profile list, questions
 * and messages. The list's layout is computed in one function, so the names shown and the
 * selection bar fall on the same cells.
 */
#include "setup/setup_screen.h"

namespace retka::setup {

void clearWorkArea(console::Screen& screen) {
    screen.clear(WORK_TOP, WORK_LEFT, WORK_BOTTOM, WORK_RIGHT);
}

console::ListSpec profileList(int firstRow, std::vector<console::KeyCode> keys) {
    console::ListSpec spec;
    spec.items = console::columnPositions(settings::PROFILE_TABLE_SIZE, firstRow, PROFILE_LIST_ROWS,
                                          {10, 33, 56});
    // The bar is as wide as a name, and 33 names in 11 rows fill the three columns exactly.
    spec.barWidth = static_cast<int>(settings::PROFILE_NAME_LENGTH);
    spec.columnRows = PROFILE_LIST_ROWS;
    spec.keys = std::move(keys);
    return spec;
}

void showProfileNames(console::Screen& screen,
                      const std::array<Profile, settings::PROFILE_TABLE_SIZE>& profiles,
                      int firstRow) {
    const console::ListSpec spec = profileList(firstRow, {});
    for (size_t i = 0; i < profiles.size(); ++i)
        screen.put(spec.items[i].row, spec.items[i].column, profiles[i].name());
}

console::Answer ask(console::Screen& screen, int row, int column, const std::string& question,
                    uint8_t attribute) {
    screen.put(row, column, question, attribute);
    // The cursor goes right behind the question, and is visible only while the answer is awaited.
    screen.moveCursor(row, column + static_cast<int>(question.size()));
    screen.showCursor();
    const console::Answer answer = console::askYesNo(screen, attribute);
    screen.hideCursor();
    return answer;
}

void notice(console::Screen& screen, int row, int column, const std::string& text,
            uint8_t attribute) {
    // Saves exactly the cells the text will cover, hence the -1 for the inclusive last column.
    const console::SavedRegion under =
        screen.save(row, column, row, column + static_cast<int>(text.size()) - 1);
    screen.put(row, column, text, attribute);
    screen.readKey();
    screen.restore(under);
}

} // namespace retka::setup
