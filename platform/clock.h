// The BIOS clock (INT 1Ah 00h): ticks since midnight, 18.2 per second.
//
// The real clock follows the host's monotonic time. The virtual clock of the tests stands
// still until something advances it; a wait for the next tick advances it at once.
#pragma once

#include <chrono>
#include <cstdint>

namespace retka::platform {

class Clock {
public:
    static constexpr uint32_t TICKS_PER_DAY = 0x1800B0;
    static constexpr double TICKS_PER_SECOND = 1193180.0 / 65536.0;

    enum class Kind { Real, Virtual };
    explicit Clock(Kind kind = Kind::Real);

    Kind kind() const { return kind_; }
    // INT 1Ah 00h: the tick count (wraps at midnight).
    uint32_t ticks() const;
    // Virtual clock: move on by the given ticks. The real clock ignores it.
    void advance(uint32_t ticks);
    // Wait until the tick count changes: sleeps on the real clock, advances the virtual one.
    void waitTick();
    // Host time of day for new files' dates (virtual: a fixed day).
    std::chrono::system_clock::time_point now() const;

private:
    Kind kind_;
    std::chrono::steady_clock::time_point start_;
    uint32_t startTicks_ = 0;
    uint32_t virtualTicks_ = 0;
};

} // namespace retka::platform
