#include "terminal/window_title.h"

#include "terminal/terminal_family.h"

namespace retka::terminal {

bool terminalHasTitle(std::string_view term) {
    return !term.empty() && term != "dumb" && terminalFamily(term) != TerminalFamily::LinuxConsole;
}

std::string_view titleSaveSequence() {
    return "\x1b[22;2t"; // XTWINOPS: push the window title
}

std::string_view titleRestoreSequence() {
    return "\x1b[23;2t"; // XTWINOPS: pop the window title
}

std::string titleSequence(std::string_view text) {
    // C1 controls only come as UTF-8 (C2 80-9F) here, which terminals reading UTF-8 take as
    // characters, not as controls.
    std::string sequence = "\x1b]2;";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        sequence += byte < 0x20 || byte == 0x7F ? '?' : ch;
    }
    return sequence + "\x1b\\";
}

} // namespace retka::terminal
