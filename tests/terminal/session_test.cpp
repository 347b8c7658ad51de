/*
 * Runs terminal sessions on pseudo-terminals and checks what they send, which settings they change
 * and that the terminal comes back afterwards. The session works on the slave end; the test reads
 * its output from the master end and the settings from the slave. Received text piles up in the
 * Pty, so the entering sequence can be compared whole, while later ones are looked for at the end.
 * The last test forks, because a signal or exit() has to end a whole process while its session is
 * on.
 */
#include "terminal/session.h"

#include "tests/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

namespace retka::terminal {
namespace {

using testing::printable;

// Alternate screen on, cursor hidden, then application mode for the cursor keys and the keypad.
// LEAVE_XTERM undoes these and resets the colours, with the return to the main screen last.
constexpr const char* ENTER_XTERM = "\x1b[?1049h\x1b[?25l\x1b[?1h\x1b=";
constexpr const char* LEAVE_XTERM = "\x1b[?1l\x1b>\x1b[?25h\x1b[0m\x1b[?1049l";

// A pseudo-terminal pair; the test holds both ends, so the terminal settings outlive any
// child that uses it.
struct Pty {
    Pty() { EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Pty() {
        ::close(master);
        ::close(slave);
    }
    // Reads what the terminal was sent until it ends with the text, or nothing more comes
    // for some seconds (which fails the test that expected it).
    std::string readUntilEnd(std::string_view end) {
        // Only polls that find nothing count, so the limit is 100 * 50 ms = 5 seconds of silence
        // in total, however long the output takes. If the text has already arrived, nothing is
        // read.
        for (int quietPolls = 0; !received.ends_with(end) && quietPolls < 100;) {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) {
                ++quietPolls;
                continue;
            }
            char bytes[512];
            ssize_t count = ::read(master, bytes, sizeof bytes);
            if (count <= 0) break;
            received.append(bytes, static_cast<size_t>(count));
        }
        return received;
    }
    termios settings() const {
        termios now{};
        ::tcgetattr(slave, &now);
        return now;
    }

    int master = -1;
    int slave = -1;
    std::string received;
};

// Compares the four flag words only, not the control characters or the line speeds.
bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag;
}

TEST(TerminalSession, EntersRawModeAndLeavesTheTerminalAsFound) {
    Pty pty;
    termios before = pty.settings();
    {
        TerminalSession session;
        ASSERT_EQ(session.enter(pty.slave, pty.slave, "xterm"), SessionOutcome::Entered);
        EXPECT_EQ(printable(pty.readUntilEnd(ENTER_XTERM)), printable(ENTER_XTERM));
        termios raw = pty.settings();
        // With these off, bytes arrive one by one and without echo, and Ctrl-C is a byte instead
        // of a signal.
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(raw.c_oflag & OPOST, 0u);
        // Without ICRNL, Enter stays a carriage return; without IXON, Ctrl-S and Ctrl-Q arrive as
        // bytes.
        EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
        EXPECT_EQ(printable(session.leaveSequence()), printable(LEAVE_XTERM));

        // One process can have one session on at a time. The refused one is destroyed first, while
        // the other is still on.
        TerminalSession second;
        EXPECT_EQ(second.enter(pty.slave, pty.slave, "xterm"), SessionOutcome::AlreadyActive);
    } // leaves here
    EXPECT_TRUE(pty.readUntilEnd(LEAVE_XTERM).ends_with(LEAVE_XTERM)) << printable(pty.received);
    EXPECT_TRUE(sameSettings(pty.settings(), before));
}

// The console has no alternate screen: what the program drew would stay on it.
TEST(TerminalSession, TerminalWithoutAlternateScreenIsClearedOnLeaving) {
    Pty pty;
    {
        TerminalSession session;
        ASSERT_EQ(session.enter(pty.slave, pty.slave, "linux"), SessionOutcome::Entered);
        pty.readUntilEnd("\x1b[?25l");
        // The colours are reset before the screen is cleared, so that it is erased in the default
        // colours.
        EXPECT_EQ(printable(session.leaveSequence()),
                  printable("\x1b[?25h\x1b[0m\x1b[H\x1b[2J\x1b[?1049l"));
    }
    EXPECT_TRUE(pty.readUntilEnd("\x1b[?1049l").ends_with("\x1b[H\x1b[2J\x1b[?1049l"))
        << printable(pty.received);
}

TEST(TerminalSession, RefusesWhatIsNotATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    TerminalSession session;
    EXPECT_EQ(session.enter(fds[0], fds[1], "xterm"), SessionOutcome::NotATerminal);
    EXPECT_FALSE(session.entered());
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalSession, WindowSizeChangeWakesThePipe) {
    Pty pty;
    winsize size{};
    size.ws_col = 132;
    size.ws_row = 43;
    // This pseudo-terminal is not the test's controlling terminal, so setting its size sends the
    // test no signal; the test raises SIGWINCH itself.
    ASSERT_EQ(::ioctl(pty.slave, TIOCSWINSZ, &size), 0);
    TerminalSession session;
    ASSERT_EQ(session.enter(pty.slave, pty.slave, "xterm"), SessionOutcome::Entered);
    EXPECT_FALSE(session.takeResize());
    ::raise(SIGWINCH);
    pollfd ready{session.resizeFd(), POLLIN, 0};
    // raise() returns after the handler has run, so the pipe is readable at once and the poll
    // needs no timeout.
    EXPECT_EQ(::poll(&ready, 1, 0), 1);
    EXPECT_TRUE(session.takeResize());
    // Taking the resize uses it up.
    EXPECT_FALSE(session.takeResize());
    int columns = 0;
    int rows = 0;
    ASSERT_TRUE(terminalSize(pty.slave, columns, rows));
    EXPECT_EQ(columns, 132);
    EXPECT_EQ(rows, 43);
}

// The session in a child process on a pseudo-terminal, ended by a signal or by exit()
// without leaving: the terminal must come back either way.
TEST(TerminalSession, TerminalIsRestoredOnEveryWayOut) {
    struct WayOut {
        const char* name;
        int signal; // 0: the program calls exit() while the session is on
    };
    const WayOut ways[] = {{"SIGTERM", SIGTERM},
                           {"SIGSEGV", SIGSEGV},
                           {"SIGHUP", SIGHUP},
                           {"SIGINT", SIGINT},
                           {"exit()", 0}};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        Pty pty;
        termios before = pty.settings();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pty.master);
            // Makes the slave the child's controlling terminal and its standard input and output.
            // Failures leave through _exit(), so that the child does not run exit handlers copied
            // from the test program.
            if (::login_tty(pty.slave) != 0) ::_exit(90);
            // SIGSEGV would otherwise be able to leave a core file.
            rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            TerminalSession session;
            if (session.enter(STDIN_FILENO, STDOUT_FILENO, "xterm") != SessionOutcome::Entered) {
                ::_exit(91);
            }
            char go = 0;
            while (::read(STDIN_FILENO, &go, 1) < 0) {
            }
            // std::exit() runs exit handlers but not the destructors of local objects, so the
            // session's destructor cannot do the restoring here.
            std::exit(0);
        }
        // Waits until the child's session is on; a signal sent earlier could end the child before
        // there was anything to restore.
        pty.readUntilEnd(ENTER_XTERM);
        EXPECT_EQ(pty.settings().c_lflag & ICANON, 0u) << "raw while the session is on";
        if (way.signal != 0) {
            ::kill(child, way.signal);
        } else {
            // In raw mode the child's read() returns after one byte, without a newline.
            ASSERT_EQ(::write(pty.master, "x", 1), 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (way.signal != 0) {
            // The child must still die of the signal itself: a handler that restored the terminal
            // and then called exit() would fail here.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == way.signal) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        std::string output = pty.readUntilEnd(LEAVE_XTERM);
        EXPECT_TRUE(output.ends_with("\x1b[?1049l")) << printable(output);
        EXPECT_TRUE(output.ends_with(LEAVE_XTERM)) << printable(output);
        EXPECT_TRUE(sameSettings(pty.settings(), before));
    }
}

} // namespace
} // namespace retka::terminal
