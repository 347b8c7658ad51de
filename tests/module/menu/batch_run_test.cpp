// The command line's output file through a whole start-up run of the full build: an export
// that a full disk stops deletes the file the command line made, and leaves a file it added
// to with its earlier bytes.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A start-up Summarize run over more files than the table holds (100 here): the summary lists
// the files of every table-full, in the order the directory gave them, with their counts.
class ManyFilesSummaryTest : public ::testing::Test {
protected:
    static constexpr int FILES = 250;
    ManyFilesSummaryTest() {
        fs::create_directory(harness.driveC / "DOCS");
        for (int i = 0; i < FILES; ++i) {
            std::ofstream file(harness.driveC / "DOCS" / ("F" + std::to_string(1000 + i) + ".TXT"),
                               std::ios::binary);
            file << "nothing here\r\n";
            for (int find = 0; find < i % 3; ++find) file << "a needle\r\n";
        }
        harness.segment.setCommandTail(" /VS \"needle\" C:\\DOCS");
    }
    // The page on the screen, when it is a summary page not read yet: "F1000 2" per file, down
    // the first column, then the second.
    void readPage() {
        if (harness.row(1, 32, 7) != "SUMMARY") return;
        std::vector<std::string> page;
        for (int column : {1, 41}) {
            for (int row = 4; row < 20; ++row) {
                const std::string line = harness.row(row, column, 21);
                if (line[0] != 'F') continue;
                page.push_back(line.substr(0, 5) + " " +
                               std::to_string(std::stoi(line.substr(12))));
            }
        }
        if (page.empty() || (!pages.empty() && pages.back() == page)) return;
        pages.push_back(page);
        total = harness.row(21, 74, 6);
    }
    void expectEveryFileOnce() {
        std::vector<std::string> listed, expected;
        for (const auto& page : pages) listed.insert(listed.end(), page.begin(), page.end());
        int finds = 0;
        for (int i = 0; i < FILES; ++i) {
            expected.push_back("F" + std::to_string(1000 + i) + " " + std::to_string(i % 3));
            finds += i % 3;
        }
        EXPECT_EQ(pages.size(), 8u) << "32 files a page";
        EXPECT_EQ(listed, expected);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%6d", finds);
        EXPECT_EQ(total, digits) << "the total of them all";
    }
    testing::ModuleHarness harness;
    std::vector<std::vector<std::string>> pages;
    std::string total;
};

TEST_F(ManyFilesSummaryTest, OneSummaryListsTheFilesOfEveryTableFull) {
    harness.initialise();
    harness.scripted.beforeEachKey = [this] { readPage(); };
    harness.keys({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_ESC,
                  testing::keyOf('q')});
    EXPECT_EQ(harness.call(9), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    expectEveryFileOnce();
}

// Nobody at the console: every page is shown in turn and handed on, no key is waited for, and
// the call ends as after a batch run.
TEST_F(ManyFilesSummaryTest, NobodyAtTheConsoleGetsEveryPageAndTheEnd) {
    harness.machine.dos.setConsoleIsTerminal(false);
    harness.initialise();
    harness.machine.screenShownHook = [this] { readPage(); };
    harness.scripted.beforeEachKey = [] { ADD_FAILURE() << "a key was waited for"; };
    harness.keys({KEY_ESC});
    EXPECT_EQ(harness.call(9), RESULT_DONE);
    expectEveryFileOnce();
}

// With /A the files with finds in subdirectories follow the summary, as "S" would show them,
// in a list that has the room the work area gives it.
TEST(UnattendedSummary, FilesWithFindsInSubdirectoriesFollow) {
    testing::ModuleHarness harness;
    fs::create_directories(harness.driveC / "SUB" / "DEEP");
    std::ofstream(harness.driveC / "TOP.TXT", std::ios::binary) << "needle\r\n";
    std::ofstream(harness.driveC / "SUB" / "ONE.TXT", std::ios::binary) << "needle\r\nneedle\r\n";
    std::ofstream(harness.driveC / "SUB" / "DEEP" / "TWO.TXT", std::ios::binary) << "a needle\r\n";
    harness.segment.setCommandTail(" /A /VS \"needle\"");
    harness.machine.dos.setConsoleIsTerminal(false);
    harness.initialise();
    std::vector<std::string> rows; // rows 4 to 20 of the screens shown, as they were
    harness.machine.screenShownHook = [&] {
        for (int row = 4; row <= 20; ++row) rows.push_back(harness.row(row, 1, 40));
    };
    harness.scripted.beforeEachKey = [] { ADD_FAILURE() << "a key was waited for"; };
    harness.keys({KEY_ESC});
    EXPECT_EQ(harness.call(9), RESULT_DONE);
    const auto shown = [&](const std::string& text) {
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    };
    EXPECT_TRUE(shown("TOP      TXT        1" + std::string(19, ' ')));
    EXPECT_TRUE(shown("  C:\\SUB\\" + std::string(31, ' ')));
    EXPECT_TRUE(shown("     ONE.TXT          2" + std::string(17, ' ')));
    EXPECT_TRUE(shown("  C:\\SUB\\DEEP\\" + std::string(26, ' ')));
    EXPECT_TRUE(shown("     TWO.TXT          1" + std::string(17, ' ')));
}

} // namespace
} // namespace retka::module
