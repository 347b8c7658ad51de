// Strings from the terminfo description of a terminal type.
#pragma once

#include <string>
#include <string_view>

namespace retka::terminal {

// The string capability (terminfo name, such as "smkx") of the terminal type, or an empty
// string when the type is unknown or lacks it.
std::string terminfoString(std::string_view term, const char* capability);

} // namespace retka::terminal
