// Printing from qv in a real terminal: the printer port reaches the file PRN in the start
// directory, or a command of the user's run without a shell.
#include "tests/e2e/host_files.h"
#include "tests/e2e/sample_finds.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

class PrintTest : public ::testing::Test {
protected:
    PrintTest() {
        char pattern[] = "/tmp/retka-print-XXXXXX";
        directory = mkdtemp(pattern);
        fs::copy(fs::path(RETKA_SOURCE_DIR) / "samples", directory);
    }
    ~PrintTest() override {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    // "Print all results" from the command line: the range box, the printer box, the summary.
    void printReportIndex(const std::string& hostOptions) {
        tmux.typeLine("cd '" + directory.string() + "' && " + QV + " /N " + hostOptions +
                      " /VP /CI '\"report\"'");
        ASSERT_TRUE(tmux.waitFor(6, 38, " TEXT OUTPUT "));
        EXPECT_TRUE(tmux.waitFor(9, 29, "index of finds only")) << "as /CI set it";
        tmux.sendKeys({"Enter"});
        ASSERT_TRUE(tmux.waitFor(13, 32, " SEND TO PRINTER "));
        tmux.sendKeys({"Enter"});
        ASSERT_TRUE(tmux.waitFor(1, 32, "SUMMARY"));
        EXPECT_TRUE(tmux.waitFor(21, 62, "Total Finds:     3"));
        tmux.sendKeys({"Escape"});
        ASSERT_TRUE(tmux.waitFor(1, 3, "Text?  Drive\\Directory?"));
        tmux.sendKeys({"q"});
        ASSERT_TRUE(tmux.waitForAnywhere("$ "));
    }

    // The command's file is complete once the command has ended, a moment after qv.
    static std::string settled(const fs::path& path, const std::string& wanted) {
        std::string text;
        for (int i = 0; i < 100 && (text = contentOf(path)) != wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return text;
    }

    TmuxSession tmux;
    fs::path directory;
};

TEST_F(PrintTest, PrinterWritesIntoPrnInTheStartDirectory) {
    EXPECT_FALSE(fs::exists(directory / "PRN"));
    printReportIndex("");
    EXPECT_EQ(settled(directory / "PRN", REPORT_INDEX), REPORT_INDEX);
}

TEST_F(PrintTest, PrinterPipesIntoACommandRunWithoutAShell) {
    // A shell would send tee's output into copy.txt; without one ">copy.txt" is a file name.
    printReportIndex("'/PC:tee printed.txt >copy.txt'");
    EXPECT_EQ(settled(directory / "printed.txt", REPORT_INDEX), REPORT_INDEX);
    EXPECT_EQ(settled(directory / ">copy.txt", REPORT_INDEX), REPORT_INDEX);
    EXPECT_FALSE(fs::exists(directory / "copy.txt"));
    EXPECT_FALSE(fs::exists(directory / "PRN"));
}

} // namespace
} // namespace retka::testing
