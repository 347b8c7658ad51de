// The terminal window's title (OSC 2), which shows the host's own name of the file whose DOS
// name is on the screen; the title in force before is kept on the terminal's title stack and
// put back at the end.
#pragma once

#include <string>
#include <string_view>

namespace retka::terminal {

// Whether a terminal of this type keeps a window title: not the Linux console, not "dumb".
bool terminalHasTitle(std::string_view term);

// Saves the window title on the terminal's stack, and puts it back.
std::string_view titleSaveSequence();
std::string_view titleRestoreSequence();

// Sets the title. Control characters of the text (a file name may hold any) become "?", so
// that nothing in it can reach the terminal as a sequence of its own.
std::string titleSequence(std::string_view text);

} // namespace retka::terminal
