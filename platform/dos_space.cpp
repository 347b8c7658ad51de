/*
 * Doubles the cluster from one sector until the total fits a 16-bit count or the size limit is
 * reached, then rounds both byte counts down to whole clusters.
 */
#include "platform/dos_space.h"

#include <algorithm>

namespace retka::platform {

namespace {
constexpr uint16_t BYTES_PER_SECTOR = 512;
constexpr uint16_t MOST_SECTORS_PER_CLUSTER = 64;
constexpr uint64_t MOST_CLUSTERS = 0xFFFF;
} // namespace

FreeSpace freeSpaceFor(uint64_t totalBytes, uint64_t availableBytes) {
    uint16_t sectors = 1;
    // A disk of 104857600 bytes gives 204800, then 102400, then 51200 clusters, so it stops at 4
    // sectors.
    while (sectors < MOST_SECTORS_PER_CLUSTER &&
           totalBytes / (uint64_t{sectors} * BYTES_PER_SECTOR) > MOST_CLUSTERS)
        sectors = static_cast<uint16_t>(sectors * 2);
    uint64_t clusterBytes = uint64_t{sectors} * BYTES_PER_SECTOR;
    uint64_t total = std::min(totalBytes / clusterBytes, MOST_CLUSTERS);
    // Bounded by the capped total, so free clusters never exceed it.
    uint64_t available = std::min(availableBytes / clusterBytes, total);
    FreeSpace out;
    out.sectorsPerCluster = sectors;
    out.bytesPerSector = BYTES_PER_SECTOR;
    out.totalClusters = static_cast<uint16_t>(total);
    out.availableClusters = static_cast<uint16_t>(available);
    return out;
}

} // namespace retka::platform
