// The file utilities in qv, through the real terminal: two samples compressed into a new
// directory, expanded into another, the bytes compared; then Delete with confirmation, and
// Rename.
#include "tests/e2e/host_files.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace retka::testing {
namespace {

// The originals are the reference for the round trip; qv works on copies of them.
const std::filesystem::path SAMPLES = std::filesystem::path(RETKA_SOURCE_DIR) / "samples";

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// SetUp leaves qv at the UTILITIES box, where chooseFiles must start. Target or the prompts of the
// chosen utility come next, and summaryThenBox returns to the box, ready for another chooseFiles.
class UtilitiesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart; a directory left under the same id is
        // cleared first.
        work = std::filesystem::temp_directory_path() /
               ("retka-utilities-" + std::to_string(::getpid()));
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        for (const char* name : {"LETTER.TXT", "NOTES.TXT"})
            std::filesystem::copy_file(SAMPLES / name, work / name);
        // qv inherits this directory, so relative names such as PACKED end up below it.
        tmux.typeLine("cd " + work.string() + " && clear");
        tmux.typeLine(QV + " /N");
        ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
        tmux.sendKeys({"Escape"});
        ASSERT_TRUE(textStepGone()) << "Esc leaves the text step for the main bar";
        tmux.sendKeys({"o"});
        ASSERT_TRUE(tmux.waitForAnywhere("qv Options"));
        tmux.sendKeys({"u"});
        ASSERT_TRUE(tmux.waitForAnywhere(" UTILITIES "));
    }
    // Runs even if a fatal assertion ended SetUp or the test early.
    void TearDown() override { std::filesystem::remove_all(work); }

    // Goes into failure messages, to show where qv stood when a wait ran out.
    std::string dump() const {
        std::string text;
        for (const std::string& row : tmux.screen()) text += row + "\n";
        return text;
    }
    bool rowChanges(int row, const std::string& before) const {
        for (int i = 0; i < 200; ++i) {
            // Compared with attributes, since a selection may alter nothing but colours. The row
            // must exist on the screen.
            if (tmux.screen(true)[row] != before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The reverse of waitForAnywhere: succeeds once a whole capture has no row with the text, and
    // gives up after 200 tries.
    bool textStepGone() const {
        for (int i = 0; i < 200; ++i) {
            bool shown = false;
            for (const std::string& row : tmux.screen())
                shown |= row.find("ENTER TEXT TO GO FOR") != std::string::npos;
            if (!shown) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // From the UTILITIES box: the utility's letter, the source directory, every file.
    void chooseFiles(const std::string& letter, const std::string& directory) {
        tmux.sendKeys({letter});
        ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
        tmux.sendKeys({"F9"});
        // With an empty name no path is typed, and the files come from the directory qv was
        // started in.
        if (!directory.empty()) tmux.sendKeys({directory});
        tmux.sendKeys({"Enter"});
        // Rows count from 0, so 24 is the bottom line of the 25.
        ASSERT_TRUE(tmux.waitFor(24, 63, "Enter: Accept")) << dump();
        // The list reads each key afresh: Enter goes once the files show as selected.
        const std::string unselected = tmux.screen(true)[4];
        // The row must be captured before this key; taken afterwards it could already show the
        // selection, and rowChanges would wait for a change that has passed.
        tmux.sendKeys({"a"});
        ASSERT_TRUE(rowChanges(4, unselected)) << "A selects every file";
        tmux.sendKeys({"Enter"});
    }
    // The target directory, made when it does not exist.
    void target(const std::string& directory) {
        ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT TARGET DRIVE\\PATH")) << dump();
        tmux.sendKeys({"F9", directory, "Enter"});
        // The question is required, so each call needs a directory that does not exist yet, as
        // PACKED and BACK do not when they are named.
        ASSERT_TRUE(tmux.waitForAnywhere("PATH DOES NOT EXIST! Create (y/n)?:"));
        tmux.sendKeys({"y"});
    }
    // The summary, and Esc back to the box.
    void summaryThenBox() {
        // The summary marks the end of the work; the tests look at the disk only after it.
        ASSERT_TRUE(tmux.waitFor(24, 60, "Esc: Utilities Menu"));
        tmux.sendKeys({"Escape"});
        ASSERT_TRUE(tmux.waitForAnywhere(" UTILITIES "));
    }

    TmuxSession tmux;
    std::filesystem::path work;
};

// The steps build on each other: PACKED is the source for expanding, and BACK for deleting and
// renaming, so their order matters.
TEST_F(UtilitiesEndToEnd, CompressExpandDeleteAndRename) {
    chooseFiles("p", "");
    target("PACKED");
    summaryThenBox();
    ASSERT_TRUE(std::filesystem::exists(work / "PACKED/LETTER.CMP"));
    ASSERT_TRUE(std::filesystem::exists(work / "PACKED/NOTES.CMP"));
    // A smaller file shows that the data was packed and not merely copied.
    EXPECT_LT(std::filesystem::file_size(work / "PACKED/LETTER.CMP"),
              std::filesystem::file_size(work / "LETTER.TXT"));

    chooseFiles("e", "PACKED");
    target("BACK");
    summaryThenBox();
    for (const char* name : {"LETTER.TXT", "NOTES.TXT"}) {
        // Expanding must restore the .TXT names as well as the exact bytes.
        EXPECT_EQ(bytesOf(work / "BACK" / name), bytesOf(SAMPLES / name)) << name;
    }

    // Delete in BACK: each file confirmed, the first deleted, the second kept.
    chooseFiles("d", "BACK");
    ASSERT_TRUE(tmux.waitFor(12, 10, "Confirm each deletion (Y/N)? Y"));
    // Accepts the Y already in the field, which brings a question for each file.
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(12, 10, "Delete file?  Y = yes    N = no"));
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor(12, 10, "Delete file?  Y = yes    N = no"));
    tmux.sendKeys({"n"});
    summaryThenBox();
    // The two results add up as 0 or 1 each, so a sum of 1 means one file is gone and one kept,
    // whichever was asked about first.
    EXPECT_EQ(std::filesystem::exists(work / "BACK/LETTER.TXT") +
                  std::filesystem::exists(work / "BACK/NOTES.TXT"),
              1);

    // Rename the file left in BACK.
    chooseFiles("r", "BACK");
    ASSERT_TRUE(tmux.waitFor(13, 15, "Current file name: "));
    // One name is enough because one file is left. It is typed in small letters and expected on
    // disk in capitals.
    tmux.sendKeys({"kept.txt", "Enter"});
    summaryThenBox();
    EXPECT_TRUE(std::filesystem::exists(work / "BACK/KEPT.TXT"));
    EXPECT_FALSE(std::filesystem::exists(work / "BACK/LETTER.TXT") ||
                 std::filesystem::exists(work / "BACK/NOTES.TXT"));
}

} // namespace
} // namespace retka::testing
