#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// INT 16h 00h. A wait for a key is where the screen is seen; a poll is not.
KeyCode Console::readKey() {
    settleScreen();
    return machine_.keyboard.read();
}

// INT 16h 01h then 00h until the buffer is empty, then a fresh key.
KeyCode Console::flushAndReadKey() {
    machine_.keyboard.flush();
    return readKey();
}

bool Console::keyWaiting() { return machine_.keyboard.keyWaiting(); }

bool Console::waitForEnterOrEsc() {
    machine_.keyboard.flush();
    for (;;) {
        KeyCode key = readKey();
        if (keyCharacter(key) == ASCII_ENTER) return true;
        if (keyCharacter(key) == ASCII_ESC) return false;
    }
}

uint16_t Console::chooseKey(const KeyTable& table) {
    machine_.keyboard.flush();
    return chooseKeyWithoutFlush(table);
}

uint16_t Console::chooseKeyWithoutFlush(const KeyTable& table) {
    for (;;) {
        uint16_t choice = matchKey(table, readKey());
        if (choice != 0) return choice;
    }
}

RETKA_MODULE_NAMESPACE_END
