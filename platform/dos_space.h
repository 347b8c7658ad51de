// INT 21h 36h figures for a host file system, in the 16-bit fields DOS has: 512-byte sectors,
// the smallest cluster of up to 64 sectors that brings the disk under FFFFh clusters, and the
// counts capped at FFFFh beyond that (a large disk shows as 2 GB, as later DOS versions do).
#pragma once

#include "platform/dos_types.h"

#include <cstdint>

namespace retka::platform {

FreeSpace freeSpaceFor(uint64_t totalBytes, uint64_t availableBytes);

} // namespace retka::platform
