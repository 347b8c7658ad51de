#include "terminal/terminal_family.h"

namespace retka::terminal {
namespace {

struct FamilyName {
    std::string_view prefix;
    TerminalFamily family;
};

// Every other terminal (screen, tmux, VTE, konsole, ...) speaks xterm's numbering.
constexpr FamilyName FAMILY_NAMES[] = {
    {"rxvt", TerminalFamily::Rxvt},
    {"Eterm", TerminalFamily::Rxvt},
    {"linux", TerminalFamily::LinuxConsole},
};

} // namespace

TerminalFamily terminalFamily(std::string_view term) {
    for (const FamilyName& name : FAMILY_NAMES) {
        if (term.starts_with(name.prefix)) return name.family;
    }
    return TerminalFamily::Xterm;
}

} // namespace retka::terminal
