// B. Change the command key: any key with a code is taken, Enter stands for the current one.
#include "console/console_keys.h"
#include "settings/key_names.h"
#include "setup/options.h"

namespace retka::setup {

// Loops until the answer is Yes or Cancel. The block is written only on Yes, so Cancel leaves the
// old key in force.
void changeCommandKey(Setup& setup) {
    console::Screen& screen = setup.screen;
    SettingsBlock& block = setup.state.block;
    clearWorkArea(screen);
    const char* text[] = {
        "            Change Command Key to Activate Retka",
        "",
        "The Retka command key, or \"hot key\", allows you to activate",
        "Retka and search text while working in other programs",
        "(or from DOS).  You may change the Retka command key to an ",
        "ASCII character that you never use, such as \"~\" or  \"+\".",
        "You may also change the command key to a Control or Alternate",
        "key such as \"Alt-=\" (while holding down the \"Alt\" key, ",
        "press \"=\") or \"Ctrl-F9\".",
    };
    for (int i = 0; i < 9; ++i) screen.put(4 + i, 10, text[i]);
    for (;;) {
        screen.put(22, 21, "Enter: To accept the current key.", console::ATTR_REVERSE);
        const std::string current = settings::commandKeyName(block);
        screen.put(16, 19, " The current Retka command Key is:  " + current);
        const std::string prompt = "    Type the new Command Key:  ";
        screen.put(17, 19, prompt);
        screen.moveCursor(17, 19 + static_cast<int>(prompt.size()));
        screen.showCursor();
        // Zero counts as no key, so reading goes on until a real code arrives. Esc gets no special
        // treatment here: it is taken as the new key like any other.
        console::KeyCode key = 0;
        while (key == 0) key = screen.readKey();
        screen.hideCursor();
        // Enter is swapped for the stored code, so the name shown below belongs to the current key
        // and a Yes stores the same code again.
        if (key == console::KEY_ENTER)
            key = settings::blockWord(block, settings::BLOCK_COMMAND_KEY);
        const std::string name = settings::keyName(key);
        screen.put(17, 19 + static_cast<int>(prompt.size()), name, console::ATTR_REVERSE);
        screen.clear(22, WORK_LEFT, 22, WORK_RIGHT);
        switch (ask(screen, 22, 34, " Okay? (Y/N) ")) {
        case console::Answer::Yes:
            // Code and name are set as a pair; the name was made from this very code, so the two
            // agree.
            settings::setBlockWord(block, settings::BLOCK_COMMAND_KEY, key);
            settings::setCommandKeyName(block, name);
            return;
        // Wipes the key lines and the question but not the explanation in rows 4 to 12, which is
        // drawn once before the loop.
        case console::Answer::No: screen.clear(16, WORK_LEFT, 22, WORK_RIGHT); break;
        case console::Answer::Cancel: return;
        }
    }
}

} // namespace retka::setup
