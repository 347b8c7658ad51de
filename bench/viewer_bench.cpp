// The viewer on one large file, one thread: End (the last page, found backwards from the end
// of the file) and then Home, each drawn into the video buffer, after the file's scan has
// started as Browse starts it (the scratch file made for the per-block table). Best of a few
// runs, each on a freshly started scan; the peak resident size shows that memory does not
// grow with the file.
//
//   retka_viewer_bench FILE [paragraphs] [runs]
//
// Output, one measurement a line:
//   action=start|end|home bytes=B seconds=S
//   last_row=TEXT          the bottom text row after End, for a look at what was drawn
//   peak_rss_kib=N
#include "bench/bench_frame.h"
#include "module/frame/frame.h"
#include "module/search/file_scan.h"
#include "module/viewer/viewer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

using namespace retka;
using namespace retka::module;

// The module's frame with what the viewer uses: the machine, the buffers, the console.
struct Bench : bench::BenchFrame {
    Bench(const std::filesystem::path& directory, uint16_t paragraphs)
        : BenchFrame({{'C', directory}}, paragraphs) {}
};

std::string dosName(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "C:\\" + name;
}

double secondsOf(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string bottomRow(Bench& bench) {
    const uint8_t* screen = bench.machine.video.at(bench.frame.console.video().screen_segment);
    std::string row;
    for (int r = TEXT_TOP_ROW + PAGE_ROWS - 1;
         r >= TEXT_TOP_ROW && row.find_first_not_of(' ') == std::string::npos; --r) {
        row.clear();
        for (int c = 0; c < 80; ++c) row.push_back(static_cast<char>(screen[(r * 80 + c) * 2]));
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [paragraphs] [runs]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    const auto paragraphs = static_cast<uint16_t>(argc > 2 ? std::atoi(argv[2]) : 3750);
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    const auto size = static_cast<uint32_t>(std::filesystem::file_size(file));

    Bench bench(file.parent_path(), paragraphs);
    double start = 1e30, end = 1e30, home = 1e30;
    std::string lastRow;
    for (int run = 0; run < runs; ++run) {
        ScanSetup setup;
        setup.path = dosName(file);
        setup.size = size;
        setup.viewing = true;
        if (bench.machine.dos.open(setup.path, platform::OPEN_READ, setup.handle) !=
            platform::DOS_OK) {
            std::fprintf(stderr, "cannot open %s\n", setup.path.c_str());
            return 1;
        }
        {
            FileScan scan(bench.frame);
            auto t = std::chrono::steady_clock::now();
            if (scan.start(setup) != ScanStart::Ready) {
                std::fprintf(stderr, "the scan did not start\n");
                return 1;
            }
            Viewer viewer(bench.frame, scan, {});
            viewer.showPage();
            start = std::min(start, secondsOf(t));

            t = std::chrono::steady_clock::now();
            viewer.end();
            viewer.showPage();
            end = std::min(end, secondsOf(t));
            lastRow = bottomRow(bench);

            t = std::chrono::steady_clock::now();
            viewer.home();
            viewer.showPage();
            home = std::min(home, secondsOf(t));
        }
        bench.machine.dos.close(setup.handle);
    }
    std::printf("action=start bytes=%u seconds=%.6f\n", size, start);
    std::printf("action=end bytes=%u seconds=%.6f\n", size, end);
    std::printf("action=home bytes=%u seconds=%.6f\n", size, home);
    std::printf("last_row=%s\n", lastRow.c_str());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kib=%ld\n", usage.ru_maxrss);
    return 0;
}
