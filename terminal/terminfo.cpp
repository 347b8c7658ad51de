#include "terminal/terminfo.h"

// <term.h> defines a macro for every capability name: it stays in this file alone.
#include <curses.h>
#include <term.h>

namespace retka::terminal {

std::string terminfoString(std::string_view term, const char* capability) {
    std::string name(term);
    if (name.empty()) return {};
    TERMINAL* previous = cur_term;
    int error = 0;
    // Asked to report errors, setupterm prints nothing and leaves the process alone.
    if (setupterm(name.c_str(), -1, &error) != OK) {
        set_curterm(previous);
        return {};
    }
    std::string value;
    char* found = tigetstr(capability);
    if (found != nullptr && found != reinterpret_cast<char*>(-1)) value = found;
    TERMINAL* loaded = set_curterm(previous);
    del_curterm(loaded);
    return value;
}

} // namespace retka::terminal
