// The program qv runs resident: a child in a pseudo-terminal of its own, in a session of its
// own, so that job control and Ctrl-C inside it work as in a terminal.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace retka::host {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (its arguments, the first being the program) in a terminal of the
    // size. False with the reason when it could not be run, the exec included.
    bool start(const std::vector<std::string>& command, int columns, int rows, std::string& reason);

    // The terminal's master side: the child's output is read there, its keys written there.
    int masterFd() const { return master_; }
    void resize(int columns, int rows);
    // Hangs the terminal up: the child's session gets SIGHUP as on a closed line.
    void hangUp();
    // Whether the child has ended (without waiting); its status in the shell's terms.
    bool reap();
    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitStatus_ = 0;
};

// $SHELL, else /bin/sh.
std::vector<std::string> defaultShell();

} // namespace retka::host
