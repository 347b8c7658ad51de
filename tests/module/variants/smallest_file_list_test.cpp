// The smallest build has no file list: the files the scan found are all taken, nothing is
// shown, and there is no target directory to view. The directory tree is still there.
#include "module/files/directory_scan.h"
#include "module/files/directory_tree_screen.h"
#include "module/files/file_list.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

static_assert(!HAS_FILE_LIST);

TEST(SmallestFileList, EveryScannedFileIsTakenWithoutAScreen) {
    std::function<void(Frame&)> body;
    FunctionTable table;
    table.activate = [&](Frame& f) { body(f); };
    testing::FrameHarness harness({}, table);
    for (const char* name : {"A.TXT", "B.TXT"}) std::ofstream(harness.driveC / name) << "text";
    std::filesystem::create_directories(harness.driveC / "SUB");

    FileSelection selection;
    FileListOutcome outcome = FileListOutcome::Cancelled;
    bool viewed = true;
    TreeChoice choice;
    harness.keys({KEY_DOWN, KEY_ENTER}); // for the tree only
    body = [&](Frame& f) {
        scanDirectory(f, "C:\\*.*", {MODE_VIEW, 0, 0}, selection.table, false);
        outcome = runFileList(f, selection, {FileListKind::SearchSources, "C:\\", "All Files"});
        viewed = viewTargetDirectory(f, selection, "C:\\");
        choice = showDirectoryTree(f, "C:\\");
    };
    harness.call(9);
    EXPECT_EQ(outcome, FileListOutcome::Accepted);
    EXPECT_EQ(selection.table.selectedCount, 2u);
    EXPECT_FALSE(selection.table.allSubdirectories);
    EXPECT_FALSE(viewed);
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.path, "C:\\SUB\\");
    EXPECT_TRUE(harness.scripted.script.empty());
}

} // namespace
} // namespace retka::module
