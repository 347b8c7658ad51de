// The file scan over the files of a directory, one thread, against plain reading of the same
// files: every file read block by block through the machine's DOS services into the two
// alternating buffers (sentinels, per-block table, keyboard polled at each switch), and, for
// the search figure, the matcher looking for a word that never occurs. Best of a few runs,
// the three taken in turn within each run.
//
//   retka_filescan_bench FILES_DIR [paragraphs] [runs] [read|scan|search]
//
// Each line of output is one measurement:
//   mode=read|scan|search files=N bytes=B seconds=S bytes_per_second=R
// then ratio lines: ratio=scan/read value=X (time over time: at most 1.5 is the target).
#include "bench/bench_frame.h"
#include "module/frame/frame.h"
#include "module/search/file_scan.h"
#include "module/search/matcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace retka;
using namespace retka::module;

struct NoFinds final : FindSink {
    uint64_t finds = 0;
    FindAnswer find(const Find&) override {
        ++finds;
        return FindAnswer::Continue;
    }
};

// The module's frame with drive C: on the directory.
struct Bench : bench::BenchFrame {
    Bench(const std::filesystem::path& directory, uint16_t paragraphs)
        : BenchFrame({{'C', directory}}, paragraphs) {}
};

struct File {
    std::filesystem::path host;
    std::string dos;
    uint32_t size;
};

std::string dosName(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "C:\\" + name;
}

// Plain reading: read(2) in 128 KiB pieces, as cat does.
uint64_t readPlain(const std::vector<File>& files) {
    static std::vector<char> buffer(128 * 1024);
    uint64_t total = 0;
    for (const File& file : files) {
        const int fd = ::open(file.host.c_str(), O_RDONLY);
        if (fd < 0) continue;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += static_cast<uint64_t>(got);
        ::close(fd);
    }
    return total;
}

// Every block through the scan; a checksum keeps the reads from being idle.
uint64_t scanFiles(Bench& bench, const std::vector<File>& files, const SearchRequest* request,
                   uint64_t& checksum) {
    Matcher matcher;
    NoFinds sink;
    uint64_t total = 0;
    FileScan scan(bench.frame);
    for (const File& file : files) {
        ScanSetup setup;
        setup.path = file.dos;
        setup.size = file.size;
        if (bench.machine.dos.open(setup.path, platform::OPEN_READ, setup.handle) !=
            platform::DOS_OK)
            continue;
        if (scan.start(setup) == ScanStart::Ready) {
            if (request != nullptr) {
                matcher.searchFile(*request, scan, sink);
            } else {
                for (;;) {
                    const BlockView view = scan.current();
                    checksum += view.buffer[view.begin] + view.buffer[view.end - 1];
                    if (scan.nextBlock() != BlockStep::Moved) break;
                }
            }
            scan.finish();
            total += file.size;
        }
        bench.machine.dos.close(scan.sourceHandle());
    }
    checksum += sink.finds;
    return total;
}

template <typename Run> double timed(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void report(const char* mode, size_t files, uint64_t bytes, double seconds) {
    std::printf("mode=%s files=%zu bytes=%llu seconds=%.4f bytes_per_second=%.0f\n", mode, files,
                static_cast<unsigned long long>(bytes), seconds,
                static_cast<double>(bytes) / seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILES_DIR [paragraphs] [runs] [read|scan|search]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    const auto paragraphs = static_cast<uint16_t>(argc > 2 ? std::atoi(argv[2]) : 3750);
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string only = argc > 4 ? argv[4] : ""; // one mode alone, for profiling
    auto wanted = [&](const char* mode) { return only.empty() || only == mode; };

    std::vector<File> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files.push_back(
                {entry.path(), dosName(entry.path()), static_cast<uint32_t>(entry.file_size())});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.host < b.host; });

    Bench bench(directory, paragraphs);
    SearchEntry entry;
    entry.setField(0, "qxzjvkw"); // in no file: the search runs to every file's end
    const SearchRequest request = compileSearchRequest(entry);

    uint64_t checksum = 0, bytes = 0, scanned = 0, searched = 0;
    readPlain(files); // warm the cache
    // The three in turn within each run, so that a slower spell of the machine hits them alike.
    double read = 1e30, scan = 1e30, search = 1e30;
    for (int run = 0; run < runs; ++run) {
        if (wanted("read")) read = std::min(read, timed([&] { bytes = readPlain(files); }));
        if (wanted("scan")) {
            scan = std::min(scan,
                            timed([&] { scanned = scanFiles(bench, files, nullptr, checksum); }));
        }
        if (wanted("search")) {
            search = std::min(
                search, timed([&] { searched = scanFiles(bench, files, &request, checksum); }));
        }
    }
    report("read", files.size(), bytes, read);
    report("scan", files.size(), scanned, scan);
    report("search", files.size(), searched, search);
    std::printf("ratio=scan/read value=%.2f\n", scan / read);
    std::printf("ratio=search/read value=%.2f\n", search / read);
    std::printf("buffer_bytes=%u checksum=%llu\n", 16u * paragraphs,
                static_cast<unsigned long long>(checksum));
    return 0;
}
