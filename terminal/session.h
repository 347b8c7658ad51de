// The terminal session: raw mode, the alternate screen and keypad mode while the program
// runs, and the terminal put back on every way out, a crash included.
#pragma once

#include <string>
#include <string_view>

namespace retka::terminal {

enum class SessionOutcome {
    Entered,
    NotATerminal,  // the input is not a terminal: nothing was changed
    AlreadyActive, // only one session can own the terminal
};

// Alternate: the program draws on a screen of its own, and the user's comes back afterwards.
// Shared: the program's output goes where the user's was (a child program's screen, which
// decides about the alternate screen itself).
enum class SessionScreen { Alternate, Shared };

class TerminalSession {
public:
    TerminalSession() = default;
    ~TerminalSession() { leave(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // term: the terminal type, for its keypad mode strings.
    SessionOutcome enter(int inputFd, int outputFd, std::string_view term,
                         SessionScreen screen = SessionScreen::Alternate);
    // Puts the terminal back as it was found; does nothing when not entered.
    void leave();
    bool entered() const { return entered_; }

    // Becomes readable when the window size changes, so that poll() wakes.
    int resizeFd() const { return resizeRead_; }
    // Whether the size changed since the last call.
    bool takeResize();

    // What leave() writes: keypad mode off, cursor on, attributes reset, the screen cleared
    // when the terminal has no alternate screen, main screen back.
    const std::string& leaveSequence() const { return leaveSequence_; }

private:
    bool entered_ = false;
    int resizeRead_ = -1;
    std::string leaveSequence_;
};

// The window size of the terminal; false when it cannot be read.
bool terminalSize(int fd, int& columns, int& rows);

} // namespace retka::terminal
