// E. Set filename extension filtering: which files the directory listings show.
#include "console/console_keys.h"
#include "setup/options.h"

namespace retka::setup {

// The index of the bar is also the stored value: 0, 1 or 2 for A, B or C. Esc in the list leaves
// the block as it was.
void setExtensionFiltering(Setup& setup) {
    console::Screen& screen = setup.screen;
    SettingsBlock& block = setup.state.block;
    const console::SavedRegion under = screen.save(8, 37, 20, 77);
    screen.clear(8, 37, 20, 77);
    screen.box(8, 37, 20, 77, console::Frame::Double);
    screen.put(8, 40, " Set Filename Extension Filtering ", console::ATTR_REVERSE);
    screen.put(10, 40, "  Select the files you want");
    screen.put(11, 40, "  displayed in directory listings:");
    const char* choices[] = {"A. Only Text Files", "B. All Files in Directory",
                             "C. Files With One Specific Extension"};
    console::ListSpec spec;
    for (int i = 0; i < 3; ++i) {
        screen.put(13 + i, 40, choices[i]);
        spec.items.push_back({13 + i, 40});
    }
    spec.barWidth = 36;
    spec.lettered = true;
    spec.keys = {console::KEY_ENTER, console::KEY_ESC};
    // The rule fits between the sides of the box: columns 38 to 76 are 39 characters, with the
    // frame at 37 and 77.
    screen.put(16, 38, std::string(39, '\xC4'));
    int at = settings::initByte(block, settings::INIT_EXTENSION_FILTERING);
    // The list has three items, so a stored byte such as 7 would start the bar outside it; it
    // falls back to the first.
    if (at > 2) at = 0;
    for (;;) {
        // Drawn again on each round, because choosing C replaces these three rows and the question
        // covers the hint on row 20.
        screen.put(17, 40, "'Only Text Files' are those without  ");
        screen.put(18, 40, ".COM, .EXE, .OBJ, .BIN, .SYS, or     ");
        screen.put(19, 40, ".OVR extensions.               ");
        screen.put(20, 49, " Enter:  Accept ");
        const console::ListChoice choice = console::selectFromList(screen, spec, at);
        if (choice.key == console::KEY_ESC) break;
        at = choice.index;
        if (at == 2) {
            screen.put(17, 40, "'Specific Extension' is defined for  ");
            screen.put(18, 40, "some programs in 'View/Change Program");
            screen.put(19, 40, "Settings'.  See Retka manual.        ");
        }
        // Only No goes back to the list; Yes and Cancel both store the index and leave.
        if (ask(screen, 20, 49, "  Okay? (Y/N)  ") != console::Answer::No) {
            settings::setInitByte(block, settings::INIT_EXTENSION_FILTERING,
                                  static_cast<uint8_t>(at));
            break;
        }
    }
    screen.restore(under);
}

} // namespace retka::setup
