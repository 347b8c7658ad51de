#include "platform/clock.h"

#include <ctime>
#include <thread>

namespace retka::platform {

namespace {
uint32_t ticksSinceMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return static_cast<uint32_t>(seconds * Clock::TICKS_PER_SECOND);
}
} // namespace

Clock::Clock(Kind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {
    if (kind_ == Kind::Real) startTicks_ = ticksSinceMidnight();
}

uint32_t Clock::ticks() const {
    if (kind_ == Kind::Virtual) return virtualTicks_;
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_);
    auto passed = static_cast<uint64_t>(elapsed.count() * TICKS_PER_SECOND);
    return static_cast<uint32_t>((startTicks_ + passed) % TICKS_PER_DAY);
}

// Kept below a day at every step: a plain sum would wrap at 2^32, which is not a midnight.
void Clock::advance(uint32_t ticks) {
    if (kind_ == Kind::Virtual)
        virtualTicks_ = static_cast<uint32_t>((uint64_t{virtualTicks_} + ticks) % TICKS_PER_DAY);
}

void Clock::waitTick() {
    if (kind_ == Kind::Virtual) {
        advance(1);
        return;
    }
    uint32_t start = ticks();
    while (ticks() == start) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::chrono::system_clock::time_point Clock::now() const {
    if (kind_ == Kind::Real) return std::chrono::system_clock::now();
    // 1 January 1990, 12:00 local time: a date DOS can store, the same in every run.
    std::tm day{};
    day.tm_year = 90;
    day.tm_mon = 0;
    day.tm_mday = 1;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&day));
}

} // namespace retka::platform
