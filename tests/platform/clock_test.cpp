/*
 * Checks the two kinds of Clock. A virtual one stands still between calls and moves through
 * advance() and waitTick(), and a real one runs by itself. Tick counts stay within one day and
 * start again from 0 at midnight. Each case builds its own Clock, so no count carries over.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace retka::platform {
namespace {

TEST(VirtualClock, StandsStillUntilAdvanced) {
    Clock clock(Clock::Kind::Virtual);
    EXPECT_EQ(clock.kind(), Clock::Kind::Virtual);
    EXPECT_EQ(clock.ticks(), 0u);
    EXPECT_EQ(clock.ticks(), 0u);
    clock.advance(18);
    EXPECT_EQ(clock.ticks(), 18u);
}

TEST(VirtualClock, WaitTickMovesOnByExactlyOne) {
    Clock clock(Clock::Kind::Virtual);
    for (uint32_t expected = 1; expected <= 30; ++expected) {
        clock.waitTick();
        ASSERT_EQ(clock.ticks(), expected);
    }
}

TEST(VirtualClock, WrapsAtMidnight) {
    struct Case {
        const char* name;
        uint32_t first, second;
        uint32_t ticks;
    };
    constexpr uint32_t DAY = 0x1800B0;
    // clang-format off
    const Case cases[] = {
        {"last tick of the day", DAY - 1,     0,          DAY - 1},
        {"midnight",             DAY - 1,     1,          0},
        {"a day and a bit",      DAY,         5,          5},
        {"past 2^32",            0xFFFFFFFFu, 0xFFFFFFFFu, static_cast<uint32_t>((2ull * 0xFFFFFFFFu) % DAY)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock(Clock::Kind::Virtual);
        clock.advance(c.first);
        // The last row needs the sum kept past 32 bits: 8589934590 modulo the day is 1136190,
        // while a sum cut at 2^32 would give 568094.
        clock.advance(c.second);
        EXPECT_EQ(clock.ticks(), c.ticks);
    }

    Clock clock(Clock::Kind::Virtual);
    clock.advance(DAY - 1);
    clock.waitTick();
    EXPECT_EQ(clock.ticks(), 0u);
}

TEST(VirtualClock, DateIsTheSameFixedDayEveryRun) {
    Clock clock(Clock::Kind::Virtual);
    std::time_t when = std::chrono::system_clock::to_time_t(clock.now());
    std::tm local{};
    localtime_r(&when, &local);
    // tm_year counts from 1900 and tm_mon from 0: noon on 1 January 1990, local time.
    EXPECT_EQ(local.tm_year, 90);
    EXPECT_EQ(local.tm_mon, 0);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 12);
}

TEST(RealClock, MovesOnByItselfAndIgnoresAdvance) {
    Clock clock(Clock::Kind::Real);
    EXPECT_EQ(clock.kind(), Clock::Kind::Real);
    uint32_t before = clock.ticks();
    EXPECT_LT(before, Clock::TICKS_PER_DAY);
    clock.waitTick();
    uint32_t after = clock.ticks();
    EXPECT_NE(after, before);
    EXPECT_LT(after, Clock::TICKS_PER_DAY);

    // Asking a real clock to jump a whole hour does nothing.
    clock.advance(65543);
    uint32_t later = clock.ticks();
    // Adding a day first keeps the unsigned difference right across midnight: from TICKS_PER_DAY -
    // 1 to 2 gives 3.
    uint32_t moved = (later + Clock::TICKS_PER_DAY - after) % Clock::TICKS_PER_DAY;
    EXPECT_LT(moved, 65543u);
}

} // namespace
} // namespace retka::platform
