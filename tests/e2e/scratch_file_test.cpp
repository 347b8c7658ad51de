// The scratch file that holds a long file's block table lives in the drive's root while the
// file is searched: qv ended by a signal in the middle of a View must not leave it behind.
#include "tests/e2e/host_files.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

class ScratchFileEndToEnd : public ::testing::TestWithParam<int> {
protected:
    ScratchFileEndToEnd() {
        char pattern[] = "/tmp/retka-scratch-XXXXXX";
        directory = mkdtemp(pattern);
        // More blocks than the two pages of the table held in memory: the scratch file is made.
        std::ofstream long_(directory / "LONG.TXT", std::ios::binary);
        // (250 blocks of the delivered 60,000-byte buffers.)
        for (int line = 0; line < 800000; ++line) long_ << "a line of filler text\r\n";
        long_ << "the needle is here\r\n";
    }
    ~ScratchFileEndToEnd() override {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    bool scratchLeft() const { return fs::exists(directory / "RETKA##.%%%"); }
    pid_t qvPid() const {
        std::ifstream in(directory / "qv.pid");
        pid_t pid = 0;
        in >> pid;
        return pid;
    }
    fs::path directory;
};

TEST_P(ScratchFileEndToEnd, SignalDuringAViewLeavesNoScratchFile) {
    TmuxSession tmux;
    // The pid file lives beside the searched file and holds no finds.
    tmux.typeLine("cd " + directory.string() + " && clear && sh -c 'echo $$ > qv.pid; exec " + QV +
                  " /N \\\"needle\\\"'");
    ASSERT_TRUE(tmux.waitForAnywhere("Hit :     1")) << "the View shows the find";
    ASSERT_TRUE(scratchLeft()) << "the table is in the scratch file while the file is viewed";
    const pid_t pid = qvPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    for (int wait = 0; wait < 250 && ::kill(pid, 0) == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(::kill(pid, 0), 0) << "qv ended";
    EXPECT_FALSE(scratchLeft());
    std::string shown;
    for (const std::string& row : tmux.screen()) shown += row + "\n";
    EXPECT_TRUE(tmux.waitForAnywhere("$")) << shown;
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, ScratchFileEndToEnd,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return "Signal" + std::to_string(info.param); });

} // namespace
} // namespace retka::testing
