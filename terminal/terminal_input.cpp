#include "terminal/terminal_input.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace retka::terminal {

namespace {

int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TerminalInput::TerminalInput(int inputFd, KeyDecoder& decoder, platform::Keyboard& keyboard,
                             MonotonicClock clock)
    : inputFd_(inputFd), decoder_(decoder), keyboard_(keyboard),
      clock_(clock ? std::move(clock) : MonotonicClock(steadyMilliseconds)) {}

void TerminalInput::watch(int fd, std::function<void()> onReadable) {
    watches_.push_back({fd, std::move(onReadable)});
}

void TerminalInput::unwatch(int fd) {
    std::erase_if(watches_, [fd](const Watch& watch) { return watch.fd == fd; });
}

void TerminalInput::pollKeys() {
    wait(0);
}

void TerminalInput::waitForKeys() {
    // Keys held back while the buffer was full need no wait.
    decode();
    if (keyboard_.waiting() > 0) return;
    if (beforeWait_) beforeWait_();
    int timeout = TICK_MS;
    if (decoder_.pending()) timeout = std::min(timeout, escapeWaitLeft());
    wait(timeout);
}

int TerminalInput::escapeWaitLeft() const {
    if (pendingSince_ < 0) return decoder_.escapeWaitMs();
    int64_t left = pendingSince_ + decoder_.escapeWaitMs() - clock_();
    return static_cast<int>(std::clamp<int64_t>(left, 0, decoder_.escapeWaitMs()));
}

void TerminalInput::wait(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.push_back({closed_ ? -1 : inputFd_, POLLIN, 0}); // poll skips a negative descriptor
    for (const Watch& watch : watches_) fds.push_back({watch.fd, POLLIN, 0});
    int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready > 0) {
        if (fds[0].revents & POLLNVAL) closed_ = true;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput();
        // Copies: a callback may watch or unwatch descriptors.
        std::vector<std::function<void()>> due;
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents & (POLLIN | POLLHUP)) due.push_back(watches_[i - 1].onReadable);
        }
        for (const std::function<void()>& onReadable : due) onReadable();
    }
    decode();
}

void TerminalInput::readInput() {
    char bytes[256];
    ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
    if (count > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<size_t>(count)));
        // More of a sequence came: its wait starts again.
        pendingSince_ = -1;
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        closed_ = true;
    }
}

void TerminalInput::decode() {
    platform::KeyCode key = 0;
    // Keys that do not fit in the BIOS buffer wait in the decoder, as on a PC they would
    // wait in the keyboard.
    while (keyboard_.waiting() < platform::Keyboard::BUFFER_KEYS) {
        DecodeOutcome outcome = decoder_.next(key);
        if (outcome == DecodeOutcome::NeedMore) {
            if (!decoder_.pending()) {
                pendingSince_ = -1;
                return;
            }
            if (pendingSince_ < 0) pendingSince_ = clock_();
            // A lone Esc, or a sequence cut short: once the wait is over it counts as it is.
            if (!closed_ && escapeWaitLeft() > 0) return;
            outcome = decoder_.expire(key);
            if (outcome == DecodeOutcome::NeedMore) return;
        }
        pendingSince_ = -1;
        if (outcome != DecodeOutcome::Accepted) continue;
        if (refusing_ && refusing_()) {
            if (onRefused_) onRefused_();
        } else {
            keyboard_.push(key);
        }
    }
}

} // namespace retka::terminal
