/*
 * Runs the whole setup session: it takes over the break vectors, draws the frame, loads both
 * files, loops in the main menu and puts the machine back in order at exit. The screen and the
 * state live in runSetupProgram, and a Setup holding references to them is passed to each menu
 * option. An option changes the state in memory; the files are replaced when J is chosen with at
 * least one program selected. Leaving through Esc drops the changes. The way the menu ended
 * decides the exit status.
 */
#include "setup/setup_program.h"

#include "console/console_keys.h"
#include "settings/key_names.h"
#include "setup/closing_screens.h"
#include "setup/options.h"
#include "setup/setup_files.h"

#include <array>
#include <cstdio>

namespace retka::setup {
namespace {

using console::ATTR_BRIGHT;
using console::ATTR_NORMAL;
using console::ATTR_REVERSE;

constexpr const char* PRODUCT_TITLE = "           Retka            ";
constexpr const char* PROGRAM_TITLE = "     SETQV Program  2.0     ";
constexpr int TITLE_COLUMN = 26;
constexpr uint8_t COLOUR_TITLE = 0x2F;
constexpr int OPTION_WIDTH = 46;

// clang-format off
struct MenuOption {
    const char* text;
    void (*run)(Setup&); // null: J, the save
};
// The order matters: an entry's index gives its screen row and is also what the list returns as
// the choice, so the letters in the texts must follow it.
constexpr std::array<MenuOption, 10> MENU_OPTIONS = {{
    {"A. Select Programs and Files to Use With Retka", selectPrograms},
    {"B. Change Command Key to Activate Retka",        changeCommandKey},
    {"C. Adjust RAM Memory Size",                      adjustMemorySize},
    {"D. Change Colors",                               changeColours},
    {"E. Set Filename Extension Filtering",            setExtensionFiltering},
    {"F. Set Printer Options",                         setPrinterOptions},
    {"G. Change Initial Source and Target Programs",   changeSourceAndTarget},
    {"H. View/Change Program Settings",                viewProgramSettings},
    {"I. Restore Delivered Program Settings",          restoreDeliveredSettings},
    {"J. Save Changes and Exit to DOS",                nullptr},
}};
// clang-format on
constexpr int MENU_TOP = 10;
constexpr int MENU_COLUMN = 15;

// The cursor shape to give back: the one found, unless it is one that a program leaves behind
// by mistake (a two-line or 67h-ending shape); then the standard one of the adapter.
uint16_t exitCursorShape(uint16_t found, bool monochrome) {
    // The high byte is the start line, the low byte the end line. 0x0607 has a difference of 1, so
    // it gives 0x0607 on colour and 0x0B0C on monochrome; 0x000D is returned unchanged.
    const int start = found >> 8, end = found & 0xFF;
    if (end - start == 1 || end == 0x67) return monochrome ? 0x0B0C : 0x0607;
    return found;
}

void drawTitleFrame(console::Screen& screen, bool monochrome) {
    const uint8_t frame = monochrome ? ATTR_NORMAL : COLOUR_TITLE;
    const uint8_t titles = monochrome ? ATTR_REVERSE : COLOUR_TITLE;
    screen.clear(0, 0, 24, 79);
    screen.box(0, 0, 24, 79, console::Frame::Double, frame);
    // Drawn after the box because it replaces the box's sides on row 1 with tee pieces: 1 + 78 + 1
    // characters fill the 80 columns. The titles then go over both lines; at 28 characters wide,
    // column 26 centres them.
    screen.put(1, 0, "\xCC" + std::string(78, '\xCD') + "\xB9", frame);
    screen.put(0, TITLE_COLUMN, PRODUCT_TITLE, titles);
    screen.put(1, TITLE_COLUMN, PROGRAM_TITLE, titles);
}

void drawSummary(console::Screen& screen, const SetupState& state) {
    screen.clear(3, WORK_LEFT, 8, WORK_RIGHT);
    const UserSettings& user = state.user;
    screen.put(3, 14,
               std::to_string(selectedCount(user)) + " " +
                   "Programs have been selected for use with Retka");
    screen.put(4, 14,
               "         To Activate Retka, press:  " +
                   settings::commandKeyName(state.block).substr(0, 15));
    screen.put(6, 23, "RETKA WILL ALWAYS START WITH:");
    screen.put(7, 15, "Source Program and Files (Read from):  " + programName(user, user.source));
    screen.put(8, 26, "Target Program (Write to):  " + programName(user, user.target));
}

void drawMenu(console::Screen& screen, const SetupState& state) {
    clearWorkArea(screen);
    drawSummary(screen, state);
    for (size_t i = 0; i < MENU_OPTIONS.size(); ++i) {
        std::string text = MENU_OPTIONS[i].text;
        // Padding to the bar width gives each row the same length; the text of option A is exactly
        // 46 characters, the longest that fits without being cut.
        text.resize(OPTION_WIDTH, ' ');
        const int row = MENU_TOP + static_cast<int>(i);
        screen.put(row, MENU_COLUMN, text);
        // Brightens the option's letter, and has to follow the put, which writes the same cell.
        screen.paint(row, MENU_COLUMN, 1, ATTR_BRIGHT);
    }
}

void drawReminder(console::Screen& screen, const SetupState& state) {
    screen.clear(22, WORK_LEFT, 22, WORK_RIGHT);
    if (selectedCount(state.user) == 0)
        screen.put(22, 10, "You MUST enter a selection for option A before you exit SETQV");
    else
        screen.put(22, 21, "Esc:  Cancel any changes and Exit");
}

void exitSequence(console::Screen& screen) {
    platform::Video& video = screen.machine().video;
    screen.moveCursor(24, 0);
    // A line feed on the bottom row scrolls the screen up by one line. The new bottom row is then
    // blanked in the normal attribute and the cursor left at its start.
    video.teletype(0x0A);
    screen.put(24, 0, std::string(80, ' '), ATTR_NORMAL);
    screen.moveCursor(24, 0);
}

// The save's failure: nothing was changed, and the user is told what stopped it.
void showSaveFailure(console::Screen& screen, const settings::ReplaceResult& result) {
    clearWorkArea(screen);
    std::string line = "Could not save " + result.failedPath.string() + ":";
    // 74 characters from column 4 end at column 77, so a long path or reason cannot overwrite the
    // frame at column 79.
    screen.put(9, 4, line.substr(0, 74));
    screen.put(10, 4, (result.reason + ".").substr(0, 74));
    screen.put(12, 4, "QV.EXE and QV.USR are kept as they were; nothing was saved.");
    screen.put(14, 4, "                    Press any key to continue");
    screen.readKey();
}

// How the menu was left; SaveFailed is the one value that changes the program's exit status.
enum class MenuEnd { Quit, Saved, SaveFailed };

MenuEnd mainMenu(Setup& setup) {
    console::Screen& screen = setup.screen;
    console::ListSpec spec;
    for (size_t i = 0; i < MENU_OPTIONS.size(); ++i)
        spec.items.push_back({MENU_TOP + static_cast<int>(i), MENU_COLUMN});
    spec.barWidth = OPTION_WIDTH;
    spec.lettered = true;
    spec.keys = {console::KEY_ENTER, console::KEY_ESC};
    int last = 0;
    drawMenu(screen, setup.state);
    for (;;) {
        // Drawn again on each pass because option A can change the selected count, and because the
        // quit question is written over the same row 22.
        drawReminder(screen, setup.state);
        const console::ListChoice choice = console::selectFromList(screen, spec, last);
        if (choice.key == console::KEY_ESC) {
            if (ask(screen, 22, 10,
                    "  OK to quit without saving any changes this session?  (Y/N) ") ==
                console::Answer::Yes)
                return MenuEnd::Quit;
            // An answer other than Yes goes back to the list, with the bar still on the option
            // last chosen.
            continue;
        }
        last = choice.index;
        const MenuOption& option = MENU_OPTIONS[static_cast<size_t>(choice.index)];
        if (option.run != nullptr) {
            option.run(setup);
            // The options may have drawn over the work area and changed the names or the command
            // key shown in the summary, so both summary and menu are redrawn.
            drawMenu(screen, setup.state);
            continue;
        }
        // J does nothing while no program is selected; the reminder on row 22 already tells the
        // user why.
        if (selectedCount(setup.state.user) == 0) continue;
        const settings::ReplaceResult saved = saveSettings(setup.state);
        if (!saved.ok) {
            showSaveFailure(screen, saved);
            return MenuEnd::SaveFailed;
        }
        showClosingScreens(screen, setup.state);
        return MenuEnd::Saved;
    }
}

// The functions returned here refer to the machine and its video by reference, so they must not be
// used after the machine is gone.
settings::CursorHardware cursorHardware(platform::Machine& machine) {
    platform::Video& video = machine.video;
    return {
        [&video](uint8_t page, uint8_t row, uint8_t column) { video.setCursor(page, row, column); },
        [&video] { return video.mode(); }, [&video] { return video.activePage(); },
        [&machine](uint16_t port, uint8_t value) { machine.outPort(port, value); },
        [&machine](uint16_t port) { return machine.inPort(port); }};
}

} // namespace

int runSetupProgram(platform::Machine& machine, settings::ReplaceFault saveFault) {
    platform::Dos& dos = machine.dos;
    // Ctrl-Break and Ctrl-C must not end the program halfway; both come back at exit.
    const platform::CtrlBreakHandler oldBiosBreak = dos.biosBreakVector();
    // Both old vectors are fetched before either is replaced, so that the handlers found at start
    // are the ones restored.
    const platform::CtrlBreakHandler oldCtrlC = dos.ctrlBreakVector();
    dos.setBiosBreakVector([] {});
    dos.setCtrlBreakVector([] {});

    console::Screen screen(machine);
    SetupState state;
    state.saveFault = std::move(saveFault);
    state.monochrome = machine.video.mode() == 7;
    // Taken before the cursor is hidden, so that it rests on the shape the program was started
    // with. The same value serves for typing and is set again at exit.
    const uint16_t exitShape = exitCursorShape(machine.video.cursorShape(), state.monochrome);
    screen.setTypingShape(exitShape);

    drawTitleFrame(screen, state.monochrome);
    screen.hideCursor();
    int status = 0;
    if (!readSettingsImage(machine, state)) {
        screen.put(10, 20, "    Could not open file 'QV.EXE'.");
        screen.put(11, 20, "The file QV.EXE must be in current directory. ");
        screen.bell();
    } else {
        settings::testHardwareCursor(state.block, cursorHardware(machine));
        // readUserSettings prints its read errors at the cursor, so the cursor is first put inside
        // the frame, below the title rows.
        screen.moveCursor(3, 1);
        readUserSettings(screen, state);
        Setup setup{screen, state};
        if (mainMenu(setup) == MenuEnd::SaveFailed) status = EXIT_SAVE_FAILED;
    }
    exitSequence(screen);
    // Follows the exit sequence, which still moves the cursor. The break vectors come back last,
    // so a break during the screen clean-up is still ignored.
    screen.setCursorShape(exitShape);
    dos.setBiosBreakVector(oldBiosBreak);
    dos.setCtrlBreakVector(oldCtrlC);
    return status;
}

} // namespace retka::setup
