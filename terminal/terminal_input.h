// The keyboard's source on a real terminal: reads the typed bytes, decodes them and puts the
// keys into the BIOS keyboard buffer. A wait lasts one clock tick at most, so that the
// program's clock waits keep moving.
#pragma once

#include "platform/keyboard.h"
#include "terminal/key_decoder.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace retka::terminal {

class TerminalInput : public platform::KeySource {
public:
    // Milliseconds of a steady clock; tests give their own.
    using MonotonicClock = std::function<int64_t()>;
    static constexpr int TICK_MS = 55;

    TerminalInput(int inputFd, KeyDecoder& decoder, platform::Keyboard& keyboard,
                  MonotonicClock clock = {});

    // Runs before every wait: the host draws the screen there and does its other work.
    void setBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
    // While refusing() is true, typed keys do not reach the keyboard (the screen cannot be
    // seen); onRefused runs for each one.
    void setRefusal(std::function<bool()> refusing, std::function<void()> onRefused) {
        refusing_ = std::move(refusing);
        onRefused_ = std::move(onRefused);
    }
    // Another descriptor to wake a wait (the resize pipe, a child program's output); the
    // callback runs when it is readable.
    void watch(int fd, std::function<void()> onReadable);
    void unwatch(int fd);

    void pollKeys() override;
    void waitForKeys() override;

    // The terminal has gone (end of input or hangup); waits still last a tick.
    bool closed() const { return closed_; }

private:
    struct Watch {
        int fd;
        std::function<void()> onReadable;
    };

    void wait(int timeoutMs);
    void readInput();
    void decode();
    int escapeWaitLeft() const;

    int inputFd_;
    KeyDecoder& decoder_;
    platform::Keyboard& keyboard_;
    MonotonicClock clock_;
    std::function<void()> beforeWait_;
    std::function<bool()> refusing_;
    std::function<void()> onRefused_;
    std::vector<Watch> watches_;
    bool closed_ = false;
    int64_t pendingSince_ = -1; // when the decoder began to hold an unfinished sequence
};

} // namespace retka::terminal
