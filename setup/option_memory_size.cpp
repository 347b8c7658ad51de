// C. Adjust RAM memory size: the search buffer size and the most files that can be marked.
#include "settings/buffer_size.h"
#include "setup/options.h"

#include <cstdio>

namespace retka::setup {
namespace {

// These rows must match the text below: its lines start at row 8, so lines[2] falls on row 10 and
// lines[7] on row 15.
constexpr int BUFFER_ROW = 10;
constexpr int FILES_ROW = 15;
constexpr int FIELD_WIDTH = 3;
// 180 is taken although the text says 60K: the stored size still fits the module's buffers.
constexpr long BUFFER_K_LOWEST = 6, BUFFER_K_HIGHEST = 180;

// Left-aligned and filled with blanks to three places, so 6 becomes "6" and two spaces and covers
// an earlier 180 completely.
std::string field(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%-3ld", value);
    return text;
}

// Edits a field until Esc or a value in range; true when a value was taken.
bool editInRange(console::Screen& screen, int row, int column, long& value, long lowest,
                 long highest) {
    // The caller's value changes only when an entry lies in range. After a number out of range the
    // field starts again from the old value, not from the rejected one.
    for (;;) {
        const console::FieldResult entered =
            console::editNumber(screen, row, column, FIELD_WIDTH, field(value));
        if (!entered.accepted) {
            // Esc may leave half-typed digits on the screen, so the unchanged value is drawn over
            // them.
            screen.put(row, column, field(value), console::ATTR_REVERSE);
            return false;
        }
        if (entered.value >= lowest && entered.value <= highest) {
            value = entered.value;
            screen.put(row, column, field(value), console::ATTR_REVERSE);
            return true;
        }
        notice(screen, 19, 35, " Out of Range!  Press any key ");
    }
}

} // namespace

void adjustMemorySize(Setup& setup) {
    console::Screen& screen = setup.screen;
    SettingsBlock& block = setup.state.block;
    const console::SavedRegion under = screen.save(6, 25, 20, 75);
    screen.clear(6, 25, 20, 75);
    screen.box(6, 25, 20, 75, console::Frame::Double);
    screen.put(6, 39, " Adjust RAM Memory Size ", console::ATTR_REVERSE);
    const char* lines[] = {
        "         CHANGE SEARCH BUFFER SIZE:",
        "The larger the buffer, the faster Retka will ",
        "run.  Enter buffer size between 6 and 60K: ",
        "",
        "       CHANGE MAXIMUM NUMBER OF FILES:",
        "Enter the maximum number of files in current ",
        "directory that can be marked to be searched, ",
        "between 100 and 500 filenames: ",
        "",
        "THE LARGER THE BUFFER AND NUMBER OF FILES, ",
        "THE GREATER THE AMOUNT OF RAM RETKA WILL USE.",
    };
    for (int i = 0; i < 11; ++i) screen.put(8 + i, 28, lines[i]);
    // The fields start right after their text, so rewording these lines moves them. lines[2] has
    // 43 characters, which puts the buffer field at column 71; lines[7] has 31, which puts the
    // other at 59.
    const int bufferColumn = 28 + static_cast<int>(std::string(lines[2]).size());
    const int filesColumn = 28 + static_cast<int>(std::string(lines[7]).size());
    for (;;) {
        // The block holds the buffer size in paragraphs while the user sees K, so it is converted
        // here and back again when stored. Reading inside the loop makes a new round start from
        // what the last one stored.
        long k = settings::bufferKFromParagraphs(
            settings::initWord(block, settings::INIT_BUFFER_PARAGRAPHS));
        long files = settings::initWord(block, settings::INIT_MAX_FILES);
        screen.put(BUFFER_ROW, bufferColumn, field(k), console::ATTR_REVERSE);
        screen.put(FILES_ROW, filesColumn, field(files), console::ATTR_REVERSE);
        screen.put(20, 43, " Enter: Accept ");
        // Each field is stored as soon as it is accepted, before the question is asked. Esc on a
        // field skips its store and goes on to the next step. The upper limit of 180 keeps the
        // cast to 16 bits from losing anything.
        if (editInRange(screen, BUFFER_ROW, bufferColumn, k, BUFFER_K_LOWEST, BUFFER_K_HIGHEST))
            settings::setInitWord(block, settings::INIT_BUFFER_PARAGRAPHS,
                                  settings::bufferParagraphsFromK(static_cast<uint16_t>(k)));
        if (editInRange(screen, FILES_ROW, filesColumn, files, settings::MAX_FILES_LOWEST,
                        settings::MAX_FILES_HIGHEST))
            settings::setInitWord(block, settings::INIT_MAX_FILES, static_cast<uint16_t>(files));
        // No does not bring back the earlier numbers; it only opens both fields again. Yes and
        // Cancel leave.
        if (ask(screen, 20, 43, "  Okay? (Y/N) ") != console::Answer::No) break;
    }
    screen.restore(under);
}

} // namespace retka::setup
