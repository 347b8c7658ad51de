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

constexpr size_t DISK_BLOCK = 4096; // the export file is written in blocks of this size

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

TEST_F(BatchRunTest, AFileAddedToKeepsItsEarlierBytesAndNoTornHeader) {
    std::ofstream(harness.driveC / "OUT.QVD", std::ios::binary) << "EARLIER\r\n";
    const std::string prompt = runFilling(" \"garden\" /VW /O OUT.QVD /+", 20);
    EXPECT_EQ(prompt, "Target file not written.  Possible full disk.");
    EXPECT_EQ(contentOf(harness.driveC / "OUT.QVD"), "EARLIER\r\n")
        << "the header that did not fit is cut away";
}

// More records than one block: the disk fills in the second, and the file ends where the last
// record that went whole ends.
TEST_F(BatchRunTest, AFileAddedToIsCutBackToItsLastCompleteRecord) {
    {
        std::ofstream notes(harness.driveC / "NOTES.TXT", std::ios::binary);
        for (int line = 0; line < 600; ++line) notes << "garden\r\n";
    }
    std::ofstream(harness.driveC / "OUT.QVD", std::ios::binary) << "EARLIER\r\n";
    const std::string tail = " \"garden\" /VW /CI /O OUT.QVD /+";
    runFilling(tail, 5000);
    const std::string kept = contentOf(harness.driveC / "OUT.QVD");

    std::ofstream(harness.driveC / "OUT.QVD", std::ios::binary) << "EARLIER\r\n";
    testing::ModuleHarness whole;
    fs::copy_file(harness.driveC / "NOTES.TXT", whole.driveC / "NOTES.TXT");
    fs::copy_file(harness.driveC / "OUT.QVD", whole.driveC / "OUT.QVD");
    whole.segment.setCommandTail(tail);
    whole.initialise();
    EXPECT_EQ(whole.call(9), RESULT_DONE);
    const std::string complete = contentOf(whole.driveC / "OUT.QVD");

    ASSERT_GT(kept.size(), 9u + 100u) << "the first block went whole";
    EXPECT_LE(kept.size(), 9u + DISK_BLOCK);
    EXPECT_EQ(complete.substr(0, kept.size()), kept);
    EXPECT_EQ(complete.substr(kept.size(), 6), "LINE: ") << "a record begins where it ends";
}

} // namespace
} // namespace retka::module
