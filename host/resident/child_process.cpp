/*
 * Runs a program on a new pseudo-terminal and follows it to its end. start forks a child that
 * makes the slave side its controlling terminal and execs, while the parent waits on a pipe to
 * learn whether the exec worked. After that master_ carries the traffic, and reap polls for the
 * end and records the status. hangUp closes the master and signals the child, but does not wait
 * for it.
 */
#include "host/resident/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace retka::host {

namespace {

winsize sizeOf(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    return size;
}

// In the child after fork: only async-signal-safe calls until exec.
[[noreturn]] void execChild(const char* slaveName, char* const* argv, int errorPipe,
                            const winsize& size) {
    ::setsid();
    // setsid has to come first: TIOCSCTTY works only for a session leader that has no controlling
    // terminal yet.
    int slave = ::open(slaveName, O_RDWR);
    if (slave < 0) {
        int error = errno;
        [[maybe_unused]] ssize_t ignored = ::write(errorPipe, &error, sizeof error);
        ::_exit(127);
    }
    ::ioctl(slave, TIOCSCTTY, 0);
    ::ioctl(slave, TIOCSWINSZ, &size);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    // A slave that opened as 0, 1 or 2 is itself a standard stream now and must stay open.
    if (slave > 2) ::close(slave);
    // qv's own signal dispositions are not the child's.
    for (int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGHUP,
                       SIGTERM, SIGWINCH}) {
        ::signal(signal, SIG_DFL);
    }
    // The signal mask survives exec, so one inherited from qv would keep signals blocked in the
    // program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvp(argv[0], argv);
    int error = errno;
    [[maybe_unused]] ssize_t ignored = ::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

} // namespace

std::vector<std::string> defaultShell() {
    const char* shell = std::getenv("SHELL");
    return {shell != nullptr && *shell != 0 ? shell : "/bin/sh"};
}

ChildProcess::~ChildProcess() {
    hangUp();
}

// Every return of false sets reason and leaves master_ and pid_ without a child, so resize and
// hangUp then do nothing.
bool ChildProcess::start(const std::vector<std::string>& command, int columns, int rows,
                         std::string& reason) {
    if (command.empty()) {
        reason = "no program named";
        return false;
    }
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        reason = std::strerror(errno);
        if (master >= 0) ::close(master);
        return false;
    }
    // ptsname returns a static buffer, hence the copy. The name and argv are built before the fork
    // because allocating is not async-signal-safe.
    std::string slaveName = ::ptsname(master);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        ::close(master);
        return false;
    }
    const winsize size = sizeOf(columns, rows);
    pid_t pid = ::fork();
    if (pid < 0) {
        reason = std::strerror(errno);
        ::close(master);
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return false;
    }
    if (pid == 0) execChild(slaveName.c_str(), argv.data(), errorPipe[1], size);
    ::close(errorPipe[1]);
    // The pipe closes on a successful exec; otherwise it brings the error.
    int error = 0;
    // End of file (0) comes only once no write end is left open, so the parent's own copy is
    // closed before this loop.
    ssize_t got;
    do got = ::read(errorPipe[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    pid_ = pid;
    if (got == static_cast<ssize_t>(sizeof error)) {
        reason = std::strerror(error);
        ::close(master);
        // The failed child is collected here, so no zombie stays behind.
        int status;
        ::waitpid(pid, &status, 0);
        pid_ = -1;
        return false;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    return true;
}

void ChildProcess::resize(int columns, int rows) {
    if (master_ < 0) return;
    winsize size = sizeOf(columns, rows);
    // The kernel sends SIGWINCH to the child's foreground jobs.
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void ChildProcess::hangUp() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
    // setsid made the child's pid its process group too, hence the minus. Once reaped, the number
    // may belong to another process, so ended_ is checked.
    if (pid_ > 0 && !ended_) ::kill(-pid_, SIGHUP);
}

bool ChildProcess::reap() {
    if (ended_ || pid_ <= 0) return ended_;
    int status = 0;
    pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got != pid_) return false;
    ended_ = true;
    // A child killed by SIGKILL (9) gives 128 + 9 = 137.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

} // namespace retka::host
