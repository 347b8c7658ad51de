/*
 * Shows the start settings and running instructions, then the notes for the selected programs,
 * waiting for a key after each screen. The notes are looked up per profile by programNote and laid
 * out downwards in selection order. When the next note would start too low, the page is held for a
 * key, cleared and continued from near the top.
 */
#include "setup/closing_screens.h"

#include "setup/setup_screen.h"

#include <algorithm>
#include <array>

namespace retka::setup {
namespace {

constexpr const char* PRESS_ANY_KEY = "                    Press any key to continue";

// clang-format off
constexpr std::array<const char*, 11> HOW_TO_RUN = {
    "Enter \"QV\" to load Retka into memory before running any program you want",
    "to use it with;  \"QV/S\" loads Retka without the utilities to save 16K of",
    "RAM.  Enter \"QV/N\" to run Retka as a non-RAM resident program.",
    "",
    "At any time you can activate Retka using the key you have selected.",
    "Use Retka to search selected files for matching strings, browse files, ",
    "or export sections of text.  You can export text to your current program, ",
    "a disk file, or a printer.  You can also compress your text files to ",
    "save valuable disk space and still browse and search through them.",
    "",
    PRESS_ANY_KEY,
};

// A note is matched by program code, and also by the start of the name where the code alone would
// be too broad.
struct ProgramNote {
    uint8_t code;
    const char* namePrefix; // the note is for names beginning so; null: any name
    std::vector<std::string> lines;
};
// Built on the first call and kept from then on. The codes are all different, so at most one note
// can match a profile.
const std::array<ProgramNote, 6>& programNotes() {
    static const std::array<ProgramNote, 6> notes = {{
        {1, "Samna", {"Samna IV:  Samna must be installed with the new Samna keyboard."}},
        {5, nullptr, {"Leading Edge 1.3A:  While in LEWP, press Ctrl-Esc before invoking Retka",
                      "the first time.  Earlier versions must upgrade to 1.3A.  If you are using",
                      "MS-DOS 2.11, put ANSI.SYS in your CONFIG.SYS file."}},
        {7, "DisplayWrite 3", {"DisplayWrite 3:  First create a new DW3 batch file by running QVDW3."}},
        {10, nullptr, {"Volkswriter 3:  You must have a CONFIG.SYS file with \"FILES=20\".  See",
                       "VW3 manual - Appendix A"}},
        {13, nullptr, {"Sidekick:  Load Retka before loading Sidekick."}},
        {16, nullptr, {"XyWrite versions less than III Plus:  Load XyWrite's program XYKBD.COM",
                       "before loading Retka."}},
    }};
    return notes;
}
// clang-format on

constexpr int NOTES_FIRST_ROW = 9;
constexpr int NOTES_PAGE_ROW = 7;
// The longest note has three lines, so one started on row 22 ends on row 24. A longer note would
// need a lower limit here.
constexpr int NOTES_LAST_START = 22;
constexpr int NOTES_COLUMN = 4;

} // namespace

std::vector<std::string> programNote(const Profile& profile) {
    const std::string name = profile.name();
    for (const ProgramNote& note : programNotes()) {
        if (note.code != profile.programCode()) continue;
        // rfind from position 0 can match only at the start of the name, so this is a "begins
        // with" test.
        if (note.namePrefix != nullptr && name.rfind(note.namePrefix, 0) != 0) continue;
        return note.lines;
    }
    return {};
}

void showClosingScreens(console::Screen& screen, const SetupState& state) {
    const UserSettings& user = state.user;
    clearWorkArea(screen);
    screen.put(8, 24, "RETKA WILL ALWAYS START WITH:");
    screen.put(9, 16, "Source Program and Files (Read from):  " + programName(user, user.source));
    screen.put(10, 27, "Target Program (Write to):  " + programName(user, user.target));
    // The eleven lines fill rows 12 to 22; the last of them is the key prompt, so none is drawn
    // separately.
    for (size_t i = 0; i < HOW_TO_RUN.size(); ++i)
        screen.put(12 + static_cast<int>(i), NOTES_COLUMN, HOW_TO_RUN[i]);
    screen.readKey();

    clearWorkArea(screen);
    int next = NOTES_FIRST_ROW;
    // Stays -1 until a note is drawn, which tells the last prompt that the page is empty.
    int lastStart = -1;
    for (int index : selectedPrograms(user)) {
        const std::vector<std::string> lines =
            programNote(user.profiles[static_cast<size_t>(index)]);
        // Programs without a note take up no rows.
        if (lines.empty()) continue;
        // Tested before drawing, so a page break falls between notes and never inside one. The
        // prompt goes to the row the note would have had, held at the bottom of the work area.
        if (next > NOTES_LAST_START) {
            screen.put(std::min(next, WORK_BOTTOM), NOTES_COLUMN, PRESS_ANY_KEY);
            screen.readKey();
            screen.clear(NOTES_PAGE_ROW, WORK_LEFT, WORK_BOTTOM, WORK_RIGHT);
            next = NOTES_PAGE_ROW;
        }
        for (size_t i = 0; i < lines.size(); ++i)
            screen.put(next + static_cast<int>(i), NOTES_COLUMN, lines[i]);
        lastStart = next;
        // The extra row leaves a blank line: a three-line note on row 9 puts the next one on row
        // 13.
        next += static_cast<int>(lines.size()) + 1;
    }
    // With no notes the prompt stands on row 10. Otherwise it goes three rows below the start of
    // the last note, so a three-line note on row 9 has it directly underneath on row 12.
    const int pressRow = lastStart < 0 ? 10 : std::min(lastStart + 3, WORK_BOTTOM);
    screen.put(pressRow, NOTES_COLUMN, PRESS_ANY_KEY);
    screen.readKey();
}

} // namespace retka::setup
