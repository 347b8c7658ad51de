// The command line's output file through a whole start-up run of the full build: an export
// that a full disk stops deletes the file the command line made, and leaves a file it added
// to with its earlier bytes.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BatchRunTest : public ::testing::Test {
protected:
    BatchRunTest() {
        std::ofstream(harness.driveC / "NOTES.TXT", std::ios::binary)
            << "the garden\r\nmore garden\r\n";
    }
    // The start-up run, the disk full after `free` bytes; the prompt's screen before Esc.
    std::string runFilling(const std::string& tail, size_t free) {
        harness.segment.setCommandTail(tail);
        harness.initialise();
        platform::DiskFaults faults;
        faults.freeBytesLimit = free;
        harness.machine.dos.setDiskFaults('C', faults);
        std::string prompt;
        harness.scripted.beforeEachKey = [&] { prompt = harness.row(10, 10, 45); };
        harness.keys({KEY_ESC});
        EXPECT_EQ(harness.call(9), RESULT_DONE) << "a batch run leaves at once";
        EXPECT_TRUE(harness.scripted.script.empty());
        harness.machine.dos.clearFaults();
        return prompt;
    }
    testing::ModuleHarness harness;
};

TEST_F(BatchRunTest, AFileTheCommandLineMadeIsDeletedWhenTheExportCannotBeCompleted) {
    const std::string prompt = runFilling(" \"garden\" /VW /O OUT.QVD", 20);
    EXPECT_EQ(prompt, "Target file not written.  Possible full disk.");
    EXPECT_FALSE(fs::exists(harness.driveC / "OUT.QVD"));
    EXPECT_EQ(contentOf(harness.driveC / "NOTES.TXT"), "the garden\r\nmore garden\r\n");
}

TEST_F(BatchRunTest, AFileAddedToKeepsItsEarlierBytes) {
    std::ofstream(harness.driveC / "OUT.QVD", std::ios::binary) << "EARLIER\r\n";
    const std::string prompt = runFilling(" \"garden\" /VW /O OUT.QVD /+", 20);
    EXPECT_EQ(prompt, "Target file not written.  Possible full disk.");
    const std::string kept = contentOf(harness.driveC / "OUT.QVD");
    EXPECT_EQ(kept.rfind("EARLIER\r\nEXPORT File", 0), 0u) << kept;
    EXPECT_EQ(kept.size(), 9u + 20u) << "what fitted on the disk";
}

} // namespace
} // namespace retka::module
