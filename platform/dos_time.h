// File dates and times in the packed form of DOS directory entries, in local time.
#pragma once

#include <cstdint>
#include <ctime>

namespace retka::platform {

struct PackedDateTime {
    uint16_t time = 0; // bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2
    uint16_t date = 0; // bits 9-15 year - 1980, 5-8 month, 0-4 day
};

// Times before 1980 or after 2107, which DOS cannot hold, give the nearest one it can.
PackedDateTime packDateTime(std::time_t when);
std::time_t unpackDateTime(PackedDateTime packed);

} // namespace retka::platform
