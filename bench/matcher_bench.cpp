// The in-memory matcher on a corpus, one thread: each case's best time of a few runs, as
// bytes per second. The corpus is read into memory first. Each case is timed twice: with
// resident buffers (every block laid out once before timing: the matcher alone) and with
// the file scan's two alternating buffers (every block copied in as the scan reaches it).
//
//   retka_matcher_bench CORPUS_FILE [FILES_DIR] [runs] [case]
//
// CORPUS_FILE is one large text file; FILES_DIR (optional) holds the same text as many small
// files, for the per-file cases (AND, NEARBY). Each line of output is one case and layout:
//   case=NAME layout=resident|alternating bytes=N finds=F seconds=S bytes_per_second=B
#include "module/search/matcher.h"
#include "module/search/memory_block_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace retka::module;

constexpr uint32_t BUFFER_SIZE = 3750 * 16; // the search buffer QV.EXE is delivered with

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

struct Counter final : FindSink {
    uint64_t finds = 0;
    FindAnswer find(const Find&) override {
        ++finds;
        return FindAnswer::Continue;
    }
};

struct Case {
    const char* name;
    std::vector<const char*> group1, group2;
    LogicOperator logicOperator = LogicOperator::Or;
    Exactness exactness = Exactness::U;
    bool perFile = false;
};

SearchRequest compile(const Case& c) {
    SearchEntry entry;
    entry.logicOperator = c.logicOperator;
    entry.exactness = c.exactness;
    for (size_t i = 0; i < c.group1.size(); ++i) entry.setField(static_cast<int>(i), c.group1[i]);
    for (size_t i = 0; i < c.group2.size(); ++i)
        entry.setField(4 + static_cast<int>(i), c.group2[i]);
    SearchRequest request = compileSearchRequest(entry);
    request.nearbyActive = c.logicOperator == LogicOperator::Nearby;
    return request;
}

// Resident sources are laid out before the clock starts; alternating ones are made as the
// scan goes, as the file scan would read each file.
uint64_t search(const SearchRequest& request, const std::vector<std::vector<uint8_t>>& texts,
                std::vector<MemoryBlockSource>& resident, Matcher& matcher) {
    Counter counter;
    if (!resident.empty()) {
        for (auto& source : resident) matcher.searchFile(request, source, counter);
        return counter.finds;
    }
    for (const auto& text : texts) {
        MemoryBlockSource source(text, BUFFER_SIZE);
        matcher.searchFile(request, source, counter);
    }
    return counter.finds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FILE [FILES_DIR] [runs]\n", argv[0]);
        return 2;
    }
    const std::vector<std::vector<uint8_t>> single = {readFile(argv[1])};
    std::vector<std::vector<uint8_t>> files;
    if (argc > 2) {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(argv[2]))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) files.push_back(readFile(path));
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string only = argc > 4 ? argv[4] : "";

    const Case cases[] = {
        {"common_word_U", {"the"}, {}},
        {"rare_word_U", {"kangaroo"}, {}},
        {"phrase_U", {"regular expression"}, {}},
        {"word_A", {"kangaroo"}, {}, LogicOperator::Or, Exactness::A},
        {"and_files", {"kangaroo"}, {"penguin"}, LogicOperator::And, Exactness::U, true},
        {"nearby5_files", {"kangaroo"}, {"penguin"}, LogicOperator::Nearby, Exactness::U, true},
    };
    Matcher matcher(ScanPath::Fast);
    for (const Case& c : cases) {
        const auto& texts = c.perFile ? files : single;
        if (texts.empty() || (!only.empty() && only != c.name)) continue;
        uint64_t bytes = 0;
        for (const auto& text : texts) bytes += text.size();
        const SearchRequest request = compile(c);
        for (BufferLayout layout : {BufferLayout::Resident, BufferLayout::Alternating}) {
            std::vector<MemoryBlockSource> resident;
            if (layout == BufferLayout::Resident) {
                for (const auto& text : texts)
                    resident.emplace_back(text, BUFFER_SIZE, FileConventions{}, layout);
            }
            double best = 1e30;
            uint64_t finds = 0;
            for (int run = 0; run < runs; ++run) {
                const auto start = std::chrono::steady_clock::now();
                finds = search(request, texts, resident, matcher);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                best = std::min(best, took.count());
            }
            std::printf(
                "case=%s layout=%s bytes=%llu finds=%llu seconds=%.4f bytes_per_second=%.0f\n",
                c.name, layout == BufferLayout::Resident ? "resident" : "alternating",
                static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(finds),
                best, static_cast<double>(bytes) / best);
            std::fflush(stdout);
        }
    }
    return 0;
}
