// Function code 10 through the full build: the UTILITIES box, the files, the target
// drive\path (a new directory made on request), the run and the summary with
// "Esc: Utilities Menu", back to the box and out with result 8.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;
constexpr KeyCode KEY_F9 = 0x4300; // clears the path field after the drive

class UtilitiesFlowTest : public ::testing::Test {
protected:
    UtilitiesFlowTest() {
        write("ALPHA.TXT", "The first letter, of 1987.\r\nNOTE: kept.\r\n");
        write("BRAVO.TXT", std::string(5000, '-') + "\r\nbravo bravo bravo\r\n");
        harness.initialise();
        harness.scripted.beforeEachKey = [this] {
            std::vector<std::string> rows;
            for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
            screens.push_back(rows);
        };
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(harness.driveC / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(harness.driveC / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Runs code 10 with the keys; the call ends at the options menu with every region back.
    void utilities(std::vector<KeyCode> keys) {
        screens.clear();
        harness.scripted.script.assign(keys.begin(), keys.end());
        EXPECT_EQ(harness.call(FN_UTILITIES), RESULT_OPTIONS);
        EXPECT_TRUE(harness.scripted.script.empty());
        EXPECT_EQ(harness.regions.depth(), 0u);
    }
    bool shown(int row, int column, const std::string& text) const {
        for (const auto& rows : screens)
            if (rows[row].compare(column, text.size(), text) == 0) return true;
        return false;
    }
    static std::vector<KeyCode> path(const std::string& directory) {
        std::vector<KeyCode> keys = {KEY_F9};
        for (char ch : directory) keys.push_back(keyOf(ch));
        return keys;
    }
    static std::vector<KeyCode> join(std::initializer_list<std::vector<KeyCode>> parts) {
        std::vector<KeyCode> keys;
        for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    }

    testing::ModuleHarness harness;
    std::vector<std::vector<std::string>> screens;
};

TEST_F(UtilitiesFlowTest, CompressIntoANewDirectoryThenExpandIntoAnotherGivesTheBytesBack) {
    // comPress: the source path, all files, a target that does not exist yet.
    utilities(join({{keyOf('p'), KEY_ENTER, keyOf('a'), KEY_ENTER},
                    path("PACKED"),
                    {KEY_ENTER, keyOf('y'), KEY_ESC, KEY_ESC}}));
    EXPECT_TRUE(shown(10, 11, " ENTER OR EDIT TARGET DRIVE\\PATH "));
    EXPECT_TRUE(shown(13, 2, "PATH DOES NOT EXIST! Create (y/n)?: "));
    EXPECT_TRUE(shown(1, 32, "SUMMARY"));
    EXPECT_TRUE(shown(24, 60, "Esc: Utilities Menu"));
    EXPECT_TRUE(shown(4, 50, " UTILITIES ")) << "the box again after the summary";
    ASSERT_TRUE(std::filesystem::exists(harness.driveC / "PACKED/ALPHA.CMP"));
    ASSERT_TRUE(std::filesystem::exists(harness.driveC / "PACKED/BRAVO.CMP"));
    EXPECT_LT(std::filesystem::file_size(harness.driveC / "PACKED/BRAVO.CMP"), 300u) << "runs";

    // Expand: the compressed files' directory as the source, another new directory.
    utilities(join({{keyOf('e')},
                    path("PACKED"),
                    {KEY_ENTER, keyOf('a'), KEY_ENTER},
                    path("BACK"),
                    {KEY_ENTER, keyOf('y'), KEY_ESC, KEY_ESC}}));
    EXPECT_EQ(read("BACK/ALPHA.TXT"), read("ALPHA.TXT"));
    EXPECT_EQ(read("BACK/BRAVO.TXT"), read("BRAVO.TXT"));
}

TEST_F(UtilitiesFlowTest, DeleteWithConfirmationAndRenameThroughTheBox) {
    // Delete: "Confirm each deletion" keeps Y; ALPHA is deleted, BRAVO kept with N.
    utilities({keyOf('d'), KEY_ENTER, keyOf('a'), KEY_ENTER, KEY_ENTER, keyOf('y'), keyOf('n'),
               KEY_ESC, KEY_ESC});
    EXPECT_TRUE(shown(12, 10, "Confirm each deletion (Y/N)? Y"));
    EXPECT_TRUE(shown(12, 10, "Delete file?  Y = yes    N = no"));
    EXPECT_FALSE(std::filesystem::exists(harness.driveC / "ALPHA.TXT"));
    EXPECT_TRUE(std::filesystem::exists(harness.driveC / "BRAVO.TXT"));
    // The summary marks the file left alone as skipped.
    bool skippedMark = false;
    for (const auto& rows : screens)
        for (const auto& row : rows)
            skippedMark |=
                row.find("*BRAVO") != std::string::npos || row.find("* BRAVO") != std::string::npos;
    EXPECT_TRUE(skippedMark);

    // Rename: the one file left gets a new name.
    std::vector<KeyCode> keys = {keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER};
    for (char ch : std::string("last.txt")) keys.push_back(keyOf(ch));
    keys.insert(keys.end(), {KEY_ENTER, KEY_ESC, KEY_ESC});
    utilities(keys);
    EXPECT_TRUE(shown(13, 15, "Current file name: BRAVO.TXT"));
    EXPECT_FALSE(std::filesystem::exists(harness.driveC / "BRAVO.TXT"));
    EXPECT_TRUE(std::filesystem::exists(harness.driveC / "LAST.TXT"));
}

TEST_F(UtilitiesFlowTest, EscInTheViewersTargetStepGoesBackToTheFile) {
    harness.scripted.script.assign({keyOf('v'), keyOf('b'), KEY_ENTER, keyOf('a'), KEY_ENTER,
                                    keyOf('m'), keyOf('c'), KEY_ESC, KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    EXPECT_EQ(harness.regions.depth(), 0u);
    EXPECT_EQ(std::filesystem::directory_iterator(harness.driveC)
                  ->path()
                  .filename()
                  .string()
                  .find("COPIES"),
              std::string::npos);
    EXPECT_EQ(read("ALPHA.TXT"), "The first letter, of 1987.\r\nNOTE: kept.\r\n");
}

TEST_F(UtilitiesFlowTest, FileManagementBoxInTheViewerRunsTheUtilityOnTheViewedFile) {
    // View?: Browse, all files, the first one in the viewer; M, Copy, a new directory.
    screens.clear();
    harness.scripted.script.assign(
        {keyOf('v'), keyOf('b'), KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('m'), keyOf('c')});
    for (KeyCode key : path("COPIES")) harness.scripted.script.push_back(key);
    for (KeyCode key : std::vector<KeyCode>{KEY_ENTER, keyOf('y'), KEY_ESC, KEY_ESC, keyOf('q')})
        harness.scripted.script.push_back(key);
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    EXPECT_EQ(harness.regions.depth(), 0u);
    EXPECT_TRUE(shown(5, 28, "FILE MGT. UTILITIES"));
    EXPECT_TRUE(shown(10, 11, " ENTER OR EDIT TARGET DRIVE\\PATH "));
    EXPECT_EQ(read("COPIES/ALPHA.TXT"), read("ALPHA.TXT"));
    EXPECT_FALSE(std::filesystem::exists(harness.driveC / "COPIES/BRAVO.TXT"));
}

} // namespace
} // namespace retka::module
