// Listing a large directory through the machine's DOS layer: find first/next with the
// attribute rules and 8.3 aliases, as the file list's scan does, every entry read. Prints
// the seconds per listing and the peak resident size.
#include "platform/dos.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace retka::platform;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s directory [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    Dos dos;
    dos.mapDrive('C', {argv[1], false});
    dos.selectDisk(2);
    std::vector<uint8_t> dta(DTA_LENGTH);
    dos.setDta(dta.data());

    double best = 1e9;
    size_t entries = 0;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        entries = 0;
        uint64_t bytes = 0;
        for (DosError e = dos.findFirst("C:\\*.*", 0x11); e == DOS_OK; e = dos.findNext()) {
            ++entries;
            bytes += dta[DTA_SIZE] | dta[DTA_SIZE + 1] << 8;
        }
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
        if (bytes == 0 && entries > 0) std::fprintf(stderr, "(all files empty)\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("entries %zu\nseconds %.6f\npeak_rss_kib %ld\n", entries, best, usage.ru_maxrss);
    return 0;
}
