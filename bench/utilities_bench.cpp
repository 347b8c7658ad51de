// One file utility over every file of a directory, as the UTILITIES box runs it: each file
// opened, read in blocks of the search buffer, coded or decoded or copied, written through
// the target's prompts into another directory with the source's date and time. One run per
// process; bench/utilities.sh times it beside cp and gzip.
//
//   retka_utilities_bench copy|compress|expand SOURCE_DIR TARGET_DIR [paragraphs]
//
// Output: files=N processed=P bytes=B (the source bytes)
#include "bench/bench_frame.h"
#include "module/files/file_selection.h"
#include "module/frame/frame.h"
#include "module/menu/utilities/utility_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace retka;
using namespace retka::module;

// The module's frame with the source on drive C: and the target on D:.
struct Bench : bench::BenchFrame {
    Bench(const std::filesystem::path& source, const std::filesystem::path& target,
          uint16_t paragraphs)
        : BenchFrame({{'C', source}, {'D', target}}, paragraphs) {}
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s copy|compress|expand SOURCE_DIR TARGET_DIR [paragraphs]\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const uint8_t outputMode = mode == "copy"       ? MODE_COPY
                               : mode == "compress" ? MODE_COMPRESS
                               : mode == "expand"   ? MODE_EXPAND
                                                    : MODE_NONE;
    if (outputMode == MODE_NONE) return 2;
    const auto paragraphs = static_cast<uint16_t>(argc > 4 ? std::atoi(argv[4]) : 3750);
    Bench bench(std::filesystem::absolute(argv[2]), std::filesystem::absolute(argv[3]), paragraphs);
    Frame& frame = bench.frame;
    frame.state.output_mode = outputMode;

    FileTable table;
    std::array<uint8_t, platform::DTA_LENGTH> area{};
    frame.dos().setDta(area.data());
    uint64_t bytes = 0;
    for (platform::DosError found = frame.dos().findFirst("C:\\*.*", 0); found == platform::DOS_OK;
         found = frame.dos().findNext()) {
        table.append(DirectoryEntry::fromDta(area.data()));
        setSelected(table, table.size() - 1, true);
        bytes += table.entries.back().size();
    }
    const UtilityRunResult result = runUtility(frame, table, "C:\\", "D:\\");
    std::printf("files=%zu processed=%u bytes=%llu\n", table.size(), result.processed,
                static_cast<unsigned long long>(bytes));
    return result.processed == table.size() ? 0 : 1;
}
