// The BIOS keyboard (INT 16h): a queue of 16-bit key codes, scan code high, character low.
//
// Whoever owns the real input (the terminal host, or a test script) is the keyboard's source:
// the keyboard asks it for more whenever the queue is empty and a caller looks or waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace retka::platform {

using KeyCode = uint16_t;

class KeySource {
public:
    virtual ~KeySource() = default;
    // Take in whatever input is there without waiting.
    virtual void pollKeys() = 0;
    // Wait until input arrives or a clock tick passes, whichever comes first.
    virtual void waitForKeys() = 0;
};

class Keyboard {
public:
    static constexpr std::size_t BUFFER_KEYS = 15; // the BIOS type-ahead buffer holds 15 keys

    void setSource(KeySource* source) { source_ = source; }

    // Put a key in the buffer as the keyboard interrupt would; a full buffer drops it.
    bool push(KeyCode key);
    // INT 16h 00h: wait for a key and take it.
    KeyCode read();
    // INT 16h 01h: the next key without taking it, or nothing.
    bool keyWaiting();
    KeyCode peek() const { return queue_.empty() ? 0 : queue_.front(); }
    // Discard every waiting key.
    void flush();
    std::size_t waiting() const { return queue_.size(); }

private:
    std::deque<KeyCode> queue_;
    KeySource* source_ = nullptr;
};

} // namespace retka::platform
