#include "terminal/session.h"

#include "terminal/fd_output.h"
#include "terminal/terminfo.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace retka::terminal {

namespace {

constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h";
constexpr std::string_view ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
constexpr std::string_view CURSOR_OFF = "\x1b[?25l";
constexpr std::string_view CURSOR_ON = "\x1b[?25h";
constexpr std::string_view ATTRIBUTES_OFF = "\x1b[0m";
// Without an alternate screen what the program drew stays: it is cleared on the way out.
constexpr std::string_view CLEAR_SCREEN = "\x1b[H\x1b[2J";

// Signals after which the terminal is put back before the process goes its default way:
// requests to stop, then the crashes. Interrupt and quit cannot be typed in raw mode but can
// still be sent.
constexpr int RESTORING_SIGNALS[] = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
};
constexpr size_t SIGNAL_COUNT = std::size(RESTORING_SIGNALS);

// What a signal handler needs to put the terminal back, prepared before it can run: it may
// only make async-signal-safe calls.
struct RestoreState {
    int inputFd = -1;
    int outputFd = -1;
    termios saved{};
    char leave[256] = {};
    size_t leaveLength = 0;
    int resizeWrite = -1;
};

RestoreState restore;
volatile sig_atomic_t restorePending = 0;
TerminalSession* activeSession = nullptr;
struct sigaction previousActions[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT] = {};
struct sigaction previousResizeAction;

void putTerminalBack(int tcsetattrWhen) {
    const char* bytes = restore.leave;
    size_t left = restore.leaveLength;
    while (left > 0) {
        ssize_t written = ::write(restore.outputFd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    ::tcsetattr(restore.inputFd, tcsetattrWhen, &restore.saved);
}

void onFatalSignal(int signal) {
    int savedErrno = errno;
    if (restorePending) {
        restorePending = 0;
        putTerminalBack(TCSANOW);
    }
    // The signal is blocked while its handler runs: raised again, it takes its default
    // action as soon as the handler returns. A fault re-executes and ends the same way.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    char byte = 1;
    // A full pipe already says that the size changed.
    [[maybe_unused]] ssize_t ignored = ::write(restore.resizeWrite, &byte, 1);
    errno = savedErrno;
}

void leaveAtExit() {
    if (activeSession != nullptr) activeSession->leave();
}

sigset_t restoringSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : RESTORING_SIGNALS) sigaddset(&set, signal);
    sigaddset(&set, SIGWINCH);
    return set;
}

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        ::sigaction(RESTORING_SIGNALS[i], nullptr, &previousActions[i]);
        // A signal the caller chose to ignore (hangup under nohup) stays ignored.
        installed[i] = previousActions[i].sa_handler != SIG_IGN;
        if (installed[i]) ::sigaction(RESTORING_SIGNALS[i], &action, nullptr);
    }
    struct sigaction resize {};
    resize.sa_handler = onResize;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, &previousResizeAction);
}

void removeHandlers() {
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (installed[i]) ::sigaction(RESTORING_SIGNALS[i], &previousActions[i], nullptr);
        installed[i] = false;
    }
    ::sigaction(SIGWINCH, &previousResizeAction, nullptr);
}

} // namespace

SessionOutcome TerminalSession::enter(int inputFd, int outputFd, std::string_view term,
                                      SessionScreen screen) {
    if (entered_ || activeSession != nullptr) return SessionOutcome::AlreadyActive;
    termios saved{};
    if (!::isatty(inputFd) || ::tcgetattr(inputFd, &saved) != 0) {
        return SessionOutcome::NotATerminal;
    }
    int resizePipe[2];
    if (::pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) return SessionOutcome::NotATerminal;

    std::string keypadOn = terminfoString(term, "smkx");
    std::string keypadOff = terminfoString(term, "rmkx");
    std::string enterSequence = std::string(ALTERNATE_SCREEN_ON) + std::string(CURSOR_OFF);
    leaveSequence_ = std::string(CURSOR_ON) + std::string(ATTRIBUTES_OFF);
    if (screen == SessionScreen::Shared) {
        enterSequence.clear();
    } else {
        // terminfo names the alternate screen in smcup; the console, for one, has none.
        if (terminfoString(term, "smcup").empty()) leaveSequence_ += CLEAR_SCREEN;
        leaveSequence_ += ALTERNATE_SCREEN_OFF;
    }
    // Keypad mode only if the handler could undo it.
    if (keypadOff.size() + leaveSequence_.size() <= sizeof(restore.leave)) {
        // A child sets the keypad mode it wants itself.
        if (screen == SessionScreen::Alternate) enterSequence += keypadOn;
        leaveSequence_ = keypadOff + leaveSequence_;
    }

    restore.inputFd = inputFd;
    restore.outputFd = outputFd;
    restore.saved = saved;
    std::memcpy(restore.leave, leaveSequence_.data(), leaveSequence_.size());
    restore.leaveLength = leaveSequence_.size();
    restore.resizeWrite = resizePipe[1];
    resizeRead_ = resizePipe[0];
    activeSession = this;
    entered_ = true;
    static bool exitHookRegistered = false;
    if (!exitHookRegistered) exitHookRegistered = std::atexit(leaveAtExit) == 0;

    restorePending = 1;
    installHandlers();
    // Raw input, as cfmakeraw gives it: no echo, no line editing, no signals from keys (Ctrl-C
    // and Ctrl-Z are keys for the program), 8-bit bytes, no output processing.
    termios raw = saved;
    ::cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(inputFd, TCSADRAIN, &raw);
    writeAll(outputFd, enterSequence);
    return SessionOutcome::Entered;
}

void TerminalSession::leave() {
    if (!entered_) return;
    // A signal now would find the terminal half restored: hold them until it is whole.
    sigset_t held = restoringSignalSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &held, &before);
    if (restorePending) {
        restorePending = 0;
        putTerminalBack(TCSADRAIN);
    }
    removeHandlers();
    ::close(resizeRead_);
    ::close(restore.resizeWrite);
    resizeRead_ = restore.resizeWrite = -1;
    activeSession = nullptr;
    entered_ = false;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool TerminalSession::takeResize() {
    if (resizeRead_ < 0) return false;
    bool changed = false;
    char bytes[64];
    while (::read(resizeRead_, bytes, sizeof bytes) > 0) changed = true;
    return changed;
}

bool terminalSize(int fd, int& columns, int& rows) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return false;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

} // namespace retka::terminal
