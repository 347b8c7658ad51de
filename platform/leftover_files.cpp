#include "platform/leftover_files.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <unistd.h>

namespace retka::platform {

namespace {

constexpr size_t SLOTS = 8;
// Signals whose default action ends the process, and that a user or the system sends.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGPIPE,
                                  SIGSEGV, SIGABRT, SIGBUS, SIGFPE,  SIGILL};
constexpr size_t SIGNAL_COUNT = std::size(ENDING_SIGNALS);

struct Slot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};

std::array<Slot, SLOTS> slots;
std::mutex slotsLock;
bool handlersInstalled = false;
struct sigaction previous[SIGNAL_COUNT];

void onEndingSignal(int signal) {
    const int savedErrno = errno;
    removeLeftovers();
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (ENDING_SIGNALS[i] != signal) continue;
        // Whoever handled it before (the terminal put back) goes on from here.
        ::sigaction(signal, &previous[i], nullptr);
        if (previous[i].sa_handler == SIG_IGN) break;
        if (previous[i].sa_handler == SIG_DFL) {
            ::raise(signal); // blocked until this handler returns, then the default ends us
        } else if ((previous[i].sa_flags & SA_SIGINFO) == 0) {
            previous[i].sa_handler(signal);
        }
        break;
    }
    errno = savedErrno;
}

// Once, on top of what is there: a handler installed later (a terminal session) chains to
// nothing of ours, but it runs only while that session lasts and ends by the default action.
void installHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    std::atexit(removeLeftovers);
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        ::sigaction(ENDING_SIGNALS[i], nullptr, &previous[i]);
        // An ignored signal (a hangup under nohup, a closed pipe) stays ignored.
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(ENDING_SIGNALS[i], &action, nullptr);
    }
}

} // namespace

bool keepAsLeftover(const std::string& hostPath) {
    if (hostPath.size() >= PATH_MAX) return false;
    std::lock_guard lock(slotsLock);
    installHandlers();
    for (Slot& slot : slots) {
        if (slot.used) continue;
        std::memcpy(slot.path, hostPath.c_str(), hostPath.size() + 1);
        slot.used = 1;
        return true;
    }
    return false;
}

void forgetLeftover(const std::string& hostPath) {
    std::lock_guard lock(slotsLock);
    for (Slot& slot : slots) {
        if (slot.used && hostPath == slot.path) slot.used = 0;
    }
}

void removeLeftovers() {
    for (Slot& slot : slots) {
        if (!slot.used) continue;
        ::unlink(slot.path);
        slot.used = 0;
    }
}

} // namespace retka::platform
