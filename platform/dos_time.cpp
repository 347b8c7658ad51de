/*
 * Converts between host time and the packed DOS fields by way of a local broken-down time,
 * clamping the year only when packing.
 */
#include "platform/dos_time.h"

namespace retka::platform {

namespace {
constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = FIRST_YEAR + 127;
} // namespace

PackedDateTime packDateTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    int year = local.tm_year + 1900;
    // Midnight on 1 January 1980: month and day count from 1, so an all-zero date would name no
    // day.
    if (year < FIRST_YEAR) return {0, (1 << 5) | 1};
    if (year > LAST_YEAR)
        return {(23 << 11) | (59 << 5) | 29, static_cast<uint16_t>((127 << 9) | (12 << 5) | 31)};
    // Halving drops an odd second: 13:45:31 packs to 6DAFh and unpacks as 13:45:30.
    PackedDateTime packed;
    packed.time =
        static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    packed.date = static_cast<uint16_t>(((year - FIRST_YEAR) << 9) | ((local.tm_mon + 1) << 5) |
                                        local.tm_mday);
    return packed;
}

std::time_t unpackDateTime(PackedDateTime packed) {
    std::tm local{};
    local.tm_year = (packed.date >> 9) + FIRST_YEAR - 1900;
    local.tm_mon = ((packed.date >> 5) & 0x0F) - 1;
    local.tm_mday = packed.date & 0x1F;
    local.tm_hour = packed.time >> 11;
    local.tm_min = (packed.time >> 5) & 0x3F;
    local.tm_sec = (packed.time & 0x1F) * 2;
    // Lets mktime work out whether daylight saving applies, since the packed form doesn't record
    // it.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

} // namespace retka::platform
