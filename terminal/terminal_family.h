// Terminal types that number their keys in their own way.
#pragma once

#include <string_view>

namespace retka::terminal {

// Terminals number their modified function keys beyond F12 in different ways.
enum class TerminalFamily { Xterm, Rxvt, LinuxConsole };

// The family of a terminal type name (the TERM variable); xterm's numbering unless known.
TerminalFamily terminalFamily(std::string_view term);

} // namespace retka::terminal
