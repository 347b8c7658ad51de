// The directory tree: its table built depth first, the tree lines, and the screen that
// scrolls through it.
#include "module/files/directory_tree_screen.h"
#include "module/files/subdirectory_files.h"
#include "tests/module/files/file_screen_fixture.h"

namespace retka::module {
namespace {

// Builds directory trees on the harness's drive C and works the tree screen with scripted keys,
// then checks the table, the drawn lines and the choice. build() fills the member tree, which the
// table tests read; show() runs the screen and leaves that member alone. The screen tests read
// shots, where shots[i] is the screen as key i was about to be handled, so the effect of key i is
// seen in shots[i + 1].
class DirectoryTreeTest : public FileScreenTest {
protected:
    TreeBuild build(size_t capacity = 1000) {
        // Starts as a result that no test here expects, so a lambda that did not run cannot pass
        // for a finished build.
        TreeBuild outcome = TreeBuild::DiskError;
        inModule({}, [&](Frame& f) { outcome = buildDirectoryTree(f, 'C', capacity, tree); });
        return outcome;
    }
    // listBytes is the part of the table room already taken by the subdirectory list; the larger
    // it is, the fewer directories the tree can hold.
    TreeChoice show(std::vector<KeyCode> keys, const std::string& path = "C:\\",
                    size_t listBytes = 0) {
        TreeChoice choice;
        inModule(std::move(keys),
                 [&](Frame& f) { choice = showDirectoryTree(f, path, listBytes); });
        return choice;
    }
    DirectoryTree tree;
};

TEST_F(DirectoryTreeTest, DepthFirstWithBranchesCornersAndBlanksUnderLastChildren) {
    for (const char* name : {"A/X", "A/Y/Z", "B/W", "C/D/E", ".hidden"}) directory(name);
    file("A/NOTE.TXT");
    EXPECT_EQ(build(), TreeBuild::Complete);
    // C3 opens a directory with a later sibling and C0 a last child. Below them, B3 carries the
    // line on under a parent with later siblings, and blanks stand under a last child. The
    // literals are split because a hex escape takes in all hex digits that follow: "\xC4A" would
    // be one escape, not C4 and the letter A.
    const std::vector<std::string> lines = {
        "C:",
        "\xC3\xC4"
        "A",
        "\xB3 \xC3\xC4"
        "X",
        "\xB3 \xC0\xC4"
        "Y",
        "\xB3   \xC0\xC4"
        "Z",
        "\xC3\xC4"
        "B",
        "\xB3 \xC0\xC4"
        "W",
        "\xC0\xC4"
        "C",
        "  \xC0\xC4"
        "D",
        "    \xC0\xC4"
        "E",
    };
    ASSERT_EQ(tree.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree.lineOf(i), lines[i]);
    }
    EXPECT_EQ(tree.entries[0].name(), "C:\\");
    EXPECT_EQ(tree.entries[3].name(), "Y\\");
    // The low byte is the depth and 0x0100 marks a last child: X and Y both have depth 2, and only
    // Y carries the mark.
    EXPECT_EQ(tree.entries[2].depthWord, 0x0002) << "X has a later sibling";
    EXPECT_EQ(tree.entries[3].depthWord, 0x0102) << "Y is the last child of A";
    EXPECT_EQ(tree.pathOf(4), "C:\\A\\Y\\Z\\");
    EXPECT_EQ(tree.pathOf(9), "C:\\C\\D\\E\\");
    EXPECT_EQ(tree.pathOf(0), "C:\\");
}

// Two links to one directory beside it: the tree has it once, under the first path.
TEST_F(DirectoryTreeTest, ADirectoryReachedThroughLinksIsListedOnce) {
    for (const char* name : {"A", "B/X"}) directory(name);
    // A relative target is resolved from the directory holding the link, so ../B inside A means B
    // in the root. Depth first, A\LINKB is reached before B and LINK2, and these two then add
    // nothing.
    std::filesystem::create_directory_symlink("../B", harness.driveC / "A" / "LINKB");
    std::filesystem::create_directory_symlink("B", harness.driveC / "LINK2");
    EXPECT_EQ(build(), TreeBuild::Complete);
    std::vector<std::string> paths;
    for (size_t i = 0; i < tree.size(); ++i) paths.push_back(tree.pathOf(i));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"C:\\", "C:\\A\\", "C:\\A\\LINKB\\", "C:\\A\\LINKB\\X\\"}));
}

TEST_F(DirectoryTreeTest, AFullTableKeepsWhatWasFound) {
    for (const char* name : {"A/X", "B"}) directory(name);
    // C:\, A and X fill the three entries and B finds no room. A therefore counts as a last child
    // although B follows it on the disk.
    EXPECT_EQ(build(3), TreeBuild::Exceeded);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree.pathOf(2), "C:\\A\\X\\");
    EXPECT_TRUE(tree.entries[1].lastChild()) << "as far as the table knows";
}

TEST_F(DirectoryTreeTest, DirectoriesDeeperThan30LevelsAreNotEntered) {
    std::string path;
    for (int level = 1; level <= 32; ++level) path += (level > 1 ? "/" : "") + std::string("D");
    directory(path);
    // Stopping at the depth limit is still a complete build; Exceeded is kept for a full table.
    EXPECT_EQ(build(), TreeBuild::Complete);
    ASSERT_EQ(tree.size(), 31u) << "the root and 30 levels";
    EXPECT_EQ(tree.entries.back().depth(), 30);
}

TEST_F(DirectoryTreeTest, CapacityIsTheWorkAreaAboveTheSubdirectoryList) {
    MemoryLayout memory;
    // Leaves 4400 bytes above the fixed part. At 16 bytes an entry that is 275 directories; a list
    // of 4000 bytes leaves 400, or 25 directories. A list larger than the whole room must give 0,
    // not an unsigned wraparound.
    memory.workAreaBytes = WORK_AREA_FIXED + 44 * 100;
    EXPECT_EQ(treeCapacity(memory, 0), 275u);
    EXPECT_EQ(treeCapacity(memory, 4000), 25u);
    EXPECT_EQ(treeCapacity(memory, 5000), 0u);
    EXPECT_EQ(subdirectoryListLimit(memory), 4400u - 1470u);
}

TEST_F(DirectoryTreeTest, ScreenScrollsALineAtTheEdgesAndAPageWithThePageKeys) {
    // Entry 0 is the root, so entry i is the directory D(100 + i), 21 entries in all.
    for (int i = 1; i <= 20; ++i) directory("D" + std::to_string(100 + i)); // entries 1 to 20
    std::vector<KeyCode> keys(13, KEY_DOWN);                                // 0: to entry 13
    keys.push_back(KEY_DOWN);                                               // 13: entry 14
    keys.insert(keys.end(), 13, KEY_UP);                                    // 14: to entry 1
    keys.push_back(KEY_LEFT);                                               // 27: entry 0
    // Keys 28 to 33, starting on entry 0: Up stays there, PgDn goes to 14, Right to 15, PgDn is
    // held at 20, PgUp goes to 6, and Enter accepts D106.
    keys.insert(keys.end(), {KEY_UP, KEY_PGDN, KEY_RIGHT, KEY_PGDN, KEY_PGUP, KEY_ENTER});
    const TreeChoice choice = show(keys);
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.path, "C:\\D106\\");

    const Shot& first = shots[0];
    EXPECT_TRUE(first.shows(5, 2, "C:", HIGHLIGHT));
    EXPECT_TRUE(first.shows(6, 2, "\xC3\xC4", INTERIOR));
    EXPECT_TRUE(first.shows(6, 4, "D101", INTERIOR));
    // The window is rows 5 to 18, so entry 13 stands on the last row: 5 + 13 = 18.
    EXPECT_TRUE(first.shows(18, 2,
                            "\xC3\xC4"
                            "D113"));
    EXPECT_TRUE(first.blank(19, 2, 10)) << "14 rows";
    EXPECT_TRUE(first.shows(20, 7, "Use Arrow or Page keys to highlight desired subdirectory."));
    EXPECT_TRUE(first.shows(22, 2, "Esc", HOT));
    EXPECT_TRUE(first.shows(22, 5, ": Cancel", INTERIOR));
    EXPECT_TRUE(first.shows(22, 45, "Enter", HOT));
    EXPECT_TRUE(first.shows(22, 50, ": Accept Subdirectory", INTERIOR));
    EXPECT_TRUE(first.shows(4, 0, "\xC9", BORDER));

    EXPECT_TRUE(shots[13].shows(18, 4, "D113", HIGHLIGHT)) << "at the edge, not yet scrolled";
    EXPECT_TRUE(shots[13].shows(5, 2, "C:"));
    EXPECT_TRUE(shots[14].shows(5, 4, "D101", INTERIOR)) << "scrolled by one line";
    EXPECT_TRUE(shots[14].shows(17, 4, "D113", INTERIOR));
    EXPECT_TRUE(shots[14].shows(18, 4, "D114", HIGHLIGHT));
    EXPECT_TRUE(shots[27].shows(5, 4, "D101", HIGHLIGHT)) << "at the top edge";
    EXPECT_TRUE(shots[28].shows(5, 2, "C:", HIGHLIGHT)) << "scrolled back by one line";
    EXPECT_TRUE(shots[28].shows(6, 4, "D101", INTERIOR));
    EXPECT_TRUE(shots[28].shows(18, 4, "D113", INTERIOR));
    EXPECT_TRUE(shots[29].shows(5, 2, "C:", HIGHLIGHT)) << "Up at the first directory";
    // The last full window of 21 entries starts at entry 21 - 14 = 7, which puts entry 14 on row 5
    // + 14 - 7 = 12.
    EXPECT_TRUE(shots[30].shows(5, 4, "D107", INTERIOR)) << "PgDn: the last 14";
    EXPECT_TRUE(shots[30].shows(12, 4, "D114", HIGHLIGHT));
    EXPECT_TRUE(shots[30].shows(18, 2,
                                "\xC0\xC4"
                                "D120"))
        << "the last child";
    EXPECT_TRUE(shots[31].shows(13, 4, "D115", HIGHLIGHT));
    EXPECT_TRUE(shots[32].shows(18, 4, "D120", HIGHLIGHT)) << "PgDn stops at the last";
    // From entry 20 a page up is entry 6. The window is back at entry 0, so the row is 5 + 6 = 11.
    EXPECT_TRUE(shots[33].shows(11, 4, "D106", HIGHLIGHT)) << "PgUp";
    EXPECT_TRUE(shots[33].shows(5, 2, "C:", INTERIOR));
    expectRegionsGivenBack();
}

TEST_F(DirectoryTreeTest, EscLeavesWithoutAChoice) {
    directory("A");
    EXPECT_FALSE(show({testing::keyOf('x'), KEY_DOWN, KEY_ESC}).chosen);
    expectRegionsGivenBack();
}

TEST_F(DirectoryTreeTest, UnreadableDriveGivesDiskAccessError) {
    for (const char* path : {"A:\\", "Q:\\DOCS\\"}) {
        SCOPED_TRACE(path);
        int ticksShown = 0;
        // The hook moves the clock itself, one tick per idle call, and adds 1 whenever the message
        // is on the screen. The total is thus the time the message stood, and with no keys given
        // it has to go away by itself.
        harness.machine.idleHook = [&] {
            ticksShown += harness.row(13, 2, 18) == "Disk Access Error!";
            harness.machine.clock.advance(1);
        };
        EXPECT_FALSE(show({}, path).chosen);
        EXPECT_EQ(ticksShown, 30);
        EXPECT_EQ(beeps(), 1u);
        expectRegionsGivenBack();
    }
}

TEST_F(DirectoryTreeTest, TreeFullOfTheRoomLeftAboveTheListSaysSo) {
    for (const char* name : {"A", "B", "C", "D"}) directory(name);
    const size_t room = tableRoom(frame().memory);
    // Leaves room for three entries: the root, A and B. Enter dismisses the message, and PgDn in a
    // tree shorter than a page goes to its last entry, B on row 7.
    show({KEY_ENTER, KEY_PGDN, KEY_ESC}, "C:\\", room - 3 * TREE_ENTRY_SIZE);
    EXPECT_TRUE(shots[0].shows(12, 18, "Entries Exceed Maximum Number Allowed."));
    EXPECT_TRUE(shots[0].shows(13, 18, "Press any key to continue."));
    EXPECT_EQ(beeps(), 1u);
    EXPECT_TRUE(shots[1].shows(7, 4, "B")) << "three directories";
    EXPECT_TRUE(shots[1].blank(8, 2, 10));
    EXPECT_TRUE(shots[1].blank(12, 18, 38)) << "the tree covers the message";
    EXPECT_TRUE(shots[2].shows(7, 4, "B", HIGHLIGHT));
}

} // namespace
} // namespace retka::module
