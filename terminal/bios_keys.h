// From libtermkey's keys to the 16-bit BIOS key codes of INT 16h (scan code high, character
// low), as a PC AT with a 101-key keyboard would give them.
#pragma once

#include "platform/keyboard.h"
#include "terminal/terminal_family.h"

#include <termkey.h>

namespace retka::terminal {

// The BIOS key code of a decoded key, or 0 when the PC keyboard has no such key.
platform::KeyCode biosKeyCode(const TermKeyKey& key, TerminalFamily family);

// rxvt reports a modified editing or function key as CSI number, then ^ (Ctrl), @
// (Ctrl-Shift) or $ (Shift) where others send ~; libtermkey hands these over undecoded.
// modifiers: more of them, as TERMKEY_KEYMOD_ALT for an Esc before the sequence.
platform::KeyCode biosKeyCodeForRxvtCsi(long number, unsigned long command, TerminalFamily family,
                                        int modifiers = 0);

} // namespace retka::terminal
