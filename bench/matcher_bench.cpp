// The matcher on a corpus, one thread, two ways.
//
//   retka_matcher_bench CORPUS_FILE [FILES_DIR] [runs] [case]
// In memory: the corpus is read first, then each case's best time of a few runs, as bytes
// per second. Each case is timed twice: with resident buffers (every block laid out once
// before timing: the matcher alone) and with the file scan's two alternating buffers (every
// block copied in as the scan reaches it). CORPUS_FILE is one large text file; FILES_DIR
// (optional) holds the same text as many files, for the per-file cases (AND, NEARBY). Each
// line of output is one case and layout:
//   case=NAME layout=resident|alternating bytes=N finds=F files=M seconds=S bytes_per_second=B
//
//   retka_matcher_bench --count CASE PATH...
// As a whole process over files, to be timed from outside beside a tool that reads the same
// files: each PATH is a file or a directory (its files in name order); each file is mapped
// and its blocks copied into the two alternating buffers as the scan reaches them. Prints
//   finds=F files=M bytes=N
// where M counts the files with at least one find.
#include "module/search/matcher.h"
#include "module/search/memory_block_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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

// Finds, and the files that had one.
struct Tally {
    uint64_t finds = 0;
    uint64_t files = 0;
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
Tally search(const SearchRequest& request, const std::vector<std::vector<uint8_t>>& texts,
             std::vector<MemoryBlockSource>& resident, Matcher& matcher) {
    Counter counter;
    Tally tally;
    auto one = [&](MemoryBlockSource& source) {
        const uint64_t before = counter.finds;
        matcher.searchFile(request, source, counter);
        if (counter.finds > before) ++tally.files;
    };
    if (!resident.empty()) {
        for (auto& source : resident) one(source);
    } else {
        for (const auto& text : texts) {
            MemoryBlockSource source(text, BUFFER_SIZE);
            one(source);
        }
    }
    tally.finds = counter.finds;
    return tally;
}

const Case CASES[] = {
    {"common_word_U", {"the"}, {}},
    {"rare_word_U", {"kangaroo"}, {}},
    {"phrase_U", {"regular expression"}, {}},
    {"word_A", {"kangaroo"}, {}, LogicOperator::Or, Exactness::A},
    {"and_files", {"kangaroo"}, {"penguin"}, LogicOperator::And, Exactness::U, true},
    {"nearby5_files", {"kangaroo"}, {"penguin"}, LogicOperator::Nearby, Exactness::U, true},
};

const Case* caseNamed(std::string_view name) {
    for (const Case& c : CASES) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

// A file's bytes as the page cache holds them; empty for an empty or unreadable file.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        const auto size = std::filesystem::file_size(path);
        if (size > 0) {
            void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                ::madvise(at, size, MADV_SEQUENTIAL);
                bytes_ = {static_cast<const uint8_t*>(at), size};
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (!bytes_.empty()) ::munmap(const_cast<uint8_t*>(bytes_.data()), bytes_.size());
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::span<const uint8_t> bytes() const { return bytes_; }

private:
    std::span<const uint8_t> bytes_;
};

int countOverFiles(const Case& c, int pathCount, char** paths) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < pathCount; ++i) {
        if (!std::filesystem::is_directory(paths[i])) {
            files.emplace_back(paths[i]);
            continue;
        }
        std::vector<std::filesystem::path> inside;
        for (const auto& entry : std::filesystem::directory_iterator(paths[i])) {
            if (entry.is_regular_file()) inside.push_back(entry.path());
        }
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    const SearchRequest request = compile(c);
    Matcher matcher(ScanPath::Fast);
    Counter counter;
    Tally tally;
    uint64_t bytes = 0;
    for (const auto& path : files) {
        const MappedFile file(path);
        if (file.bytes().empty()) continue;
        bytes += file.bytes().size();
        MemoryBlockSource source(file.bytes(), BUFFER_SIZE);
        const uint64_t before = counter.finds;
        matcher.searchFile(request, source, counter);
        if (counter.finds > before) ++tally.files;
    }
    std::printf(
        "finds=%llu files=%llu bytes=%llu\n", static_cast<unsigned long long>(counter.finds),
        static_cast<unsigned long long>(tally.files), static_cast<unsigned long long>(bytes));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "--count") {
        const Case* c = caseNamed(argv[2]);
        if (c == nullptr) {
            std::fprintf(stderr, "%s: no case %s\n", argv[0], argv[2]);
            return 2;
        }
        return countOverFiles(*c, argc - 3, argv + 3);
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s CORPUS_FILE [FILES_DIR] [runs] [case]\n"
                     "       %s --count CASE PATH...\n",
                     argv[0], argv[0]);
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

    Matcher matcher(ScanPath::Fast);
    for (const Case& c : CASES) {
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
            Tally tally;
            for (int run = 0; run < runs; ++run) {
                const auto start = std::chrono::steady_clock::now();
                tally = search(request, texts, resident, matcher);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                best = std::min(best, took.count());
            }
            std::printf("case=%s layout=%s bytes=%llu finds=%llu files=%llu seconds=%.4f "
                        "bytes_per_second=%.0f\n",
                        c.name, layout == BufferLayout::Resident ? "resident" : "alternating",
                        static_cast<unsigned long long>(bytes),
                        static_cast<unsigned long long>(tally.finds),
                        static_cast<unsigned long long>(tally.files), best,
                        static_cast<double>(bytes) / best);
            std::fflush(stdout);
        }
    }
    return 0;
}
