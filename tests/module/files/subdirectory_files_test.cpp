// The subdirectory files list: its packed records, "<OTHERS>" once the list is full, and
// its screen.
#include "module/files/directory_scan.h"
#include "module/files/subdirectory_files_screen.h"
#include "tests/module/files/file_screen_fixture.h"

namespace retka::module {
namespace {

// The list of files found under each directory is checked as packed bytes, as decoded lines and as
// a scrolling screen. A list is first cleared with a byte limit, then fed a directory followed by
// its files, since a file belongs to the directory announced last. bytesOf and linesOf turn the
// two forms into strings, so that a whole list compares at once. The screen tests run inside an
// activation: one fills the list from a walk of the drive, the other shows a list made by hand.
std::string bytesOf(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
std::string lineText(const SubdirectoryLine& line) {
    // The bar appears only with a count, so a count of five blanks still differs from no count at
    // all.
    return (line.directory ? "dir " : "file ") + line.text +
           (line.count.empty() ? "" : "|" + line.count);
}
std::vector<std::string> linesOf(const SubdirectoryFiles& list) {
    std::vector<std::string> result;
    for (const auto& line : list.lines()) result.push_back(lineText(line));
    return result;
}

using namespace std::string_literals;

TEST(SubdirectoryFiles, PackedRecordsAndDirectoriesWithoutFilesLeaveNoLine) {
    SubdirectoryFiles list;
    list.clear(1000);
    // The s suffix keeps the zero bytes; a plain literal would end at the first one.
    EXPECT_EQ(bytesOf(list.packed()), "\0\0"s) << "an empty list is its end record";
    list.listDirectory("C:\\A\\");
    list.listFile("X.TXT", 0);
    list.listFile("Y.TXT", 3);
    list.listDirectory("C:\\B\\"); // no file follows: C takes its place
    list.listDirectory("C:\\C\\");
    list.listFile("Z", 12);
    list.listDirectory("C:\\D\\"); // written, but nothing followed it
    // A record is a two-byte length, high byte first, then the text; a file has 0x0F before its
    // name. The length covers the name alone: Y.TXT is 5, though a count five wide follows it. The
    // literals are split after the length because C is a hex digit, and "\x05C" would be read as
    // one character.
    EXPECT_EQ(bytesOf(list.packed()), "\0\x05"
                                      "C:\\A\\"
                                      "\0\x05\x0F"
                                      "X.TXT"
                                      "\0\x05\x0F"
                                      "Y.TXT    3"
                                      "\0\x05"
                                      "C:\\C\\"
                                      "\0\x01\x0F"
                                      "Z   12"
                                      "\0\x05"
                                      "C:\\D\\"
                                      "\0\0"s);
    EXPECT_EQ(linesOf(list),
              (std::vector<std::string>{"dir C:\\A\\", "file X.TXT", "file Y.TXT|    3",
                                        "dir C:\\C\\", "file Z|   12"}));
    EXPECT_EQ(list.filesReported(), 3u);
    list.clear(1000);
    EXPECT_EQ(list.filesReported(), 0u);
    EXPECT_TRUE(list.lines().empty());
}

TEST(SubdirectoryFiles, OthersCountsEveryFileAfterTheRecordThatCrossesTheLimit) {
    SubdirectoryFiles list;
    // The sizes add up as 2 + 5 = 7 for the directory, 2 + 1 + 7 = 10 for ONE.TXT, and 10 + 5 for
    // TWO.TXT with its count. TWO.TXT starts below the limit of 20, so it is still written whole.
    list.clear(20);
    list.listDirectory("C:\\A\\"); // 7 bytes
    list.listFile("ONE.TXT", 0);   // 17
    list.listFile("TWO.TXT", 2);   // 32: crosses, kept by name
    EXPECT_EQ(linesOf(list).back(), "file <OTHERS>|     ") << "five blanks until a file is counted";
    list.listFile("THREE.TXT", 3); // with 3 finds
    list.listFile("FOUR.TXT", 0);  // located, no finds
    list.listDirectory("C:\\B\\");
    list.listFile("FIVE.TXT", 0);
    // Only three files come after the crossing; the 5 is the 3 finds of THREE.TXT plus one each
    // for FOUR.TXT and FIVE.TXT. The directory B gets no line.
    EXPECT_EQ(linesOf(list),
              (std::vector<std::string>{"dir C:\\A\\", "file ONE.TXT", "file TWO.TXT|    2",
                                        "file <OTHERS>|    5"}));
    EXPECT_EQ(list.filesReported(), 5u) << "every file counts";
    const std::string packed = bytesOf(list.packed());
    // The last 18 bytes are 2 of length, the 0x0F, 8 of name, 5 of count and the 2 of the end
    // record.
    EXPECT_EQ(packed.substr(packed.size() - 18), "\0\x08\x0F<OTHERS>    5\0\0"s);
}

class SubdirectoryScreenTest : public FileScreenTest {};

TEST_F(SubdirectoryScreenTest, WalkRecordsOnlyDirectoriesWithReportedFiles) {
    file("TOP.TXT");
    file("A/ONE.TXT");
    // The same filler as in the other files, so only its name can make the text filter pass it
    // over.
    file("B/PROG.EXE");
    file("C/TWO.TXT");
    SubdirectoryFiles list;
    inModule({}, [&](Frame& f) {
        // The limit is worked out from the frame's memory, so the list is cleared inside the
        // activation; it is declared outside to be read afterwards.
        list.clear(subdirectoryListLimit(f.memory));
        walkTree(f, "C:\\", false, [&](const std::string& directory) {
            list.listDirectory(directory);
            forEachFile(f, directory, "*.*", {MODE_VIEW, 0, FILTER_TEXT_ONLY},
                        [&](const DirectoryEntry& e) {
                            list.listFile(e.name(), 0);
                            return WalkStep::Continue;
                        });
            return WalkStep::Continue;
        });
    });
    EXPECT_EQ(linesOf(list),
              (std::vector<std::string>{"dir C:\\", "file TOP.TXT", "dir C:\\A\\", "file ONE.TXT",
                                        "dir C:\\C\\", "file TWO.TXT"}));
}

TEST_F(SubdirectoryScreenTest, TwentyRecordsPagedAndScrolled) {
    SubdirectoryFiles list;
    list.clear(1000);
    list.listDirectory("C:\\DOCS\\"); // record 1
    // The number in the name is the record's number, with 100 added to keep the names equally
    // long. Odd records have 7 finds, even ones none.
    for (int i = 2; i <= 20; ++i)
        list.listFile("R" + std::to_string(100 + i) + ".TXT", i % 2 ? 7 : 0);
    const KeyCode x = testing::keyOf('x');
    // A shot is taken before each key is read, so shots[n] shows the effect of the first n keys.
    // Twelve keys give shots 0 to 11, and what Esc does to the screen is in none of them.
    inModule({KEY_PGDN, KEY_PGUP, KEY_DOWN, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_UP, KEY_LEFT, x,
              KEY_PGUP, KEY_ENTER, KEY_ESC},
             [&](Frame& f) { showSubdirectoryFiles(f.console, list); });
    // The record shown at a row: its number, by the name.
    auto recordAt = [&](size_t shot, int row) { return shots[shot].text(row, 6, 8); };
    const Shot& s = shots[0];
    EXPECT_TRUE(s.shows(3, 0, "\xC9", BORDER));
    EXPECT_TRUE(s.shows(24, 72, "\xBC", BORDER));
    EXPECT_TRUE(s.shows(21, 1, std::string(71, '\xCD'), BORDER));
    EXPECT_TRUE(s.shows(22, 3, "Esc", HOT));
    EXPECT_TRUE(s.shows(22, 6, ": Exit", INTERIOR));
    EXPECT_TRUE(s.shows(22, 60, "   19 Files"));
    EXPECT_TRUE(s.shows(23, 3, "Arrows, PgUp, PgDn: Scroll through File List"));
    EXPECT_TRUE(s.shows(4, 3, "C:\\DOCS\\ ")) << "a directory from column 3";
    EXPECT_TRUE(s.shows(5, 6, "R102.TXT      ")) << "no finds: no count";
    EXPECT_TRUE(s.shows(6, 6, "R103.TXT         7")) << "the count from column 19";
    // Rows 4 to 20 hold 17 records. With 20 records the last page starts at 20 - 17 + 1 = 4, where
    // PgDn stops instead of going on to 18.
    EXPECT_EQ(recordAt(0, 20), "R117.TXT") << "records 1 to 17";
    EXPECT_EQ(recordAt(1, 4), "R104.TXT") << "PgDn: records 4 to 20";
    EXPECT_EQ(recordAt(1, 20), "R120.TXT");
    EXPECT_TRUE(shots[2].shows(4, 3, "C:\\DOCS\\")) << "PgUp: records 1 to 17 again";
    EXPECT_EQ(recordAt(2, 20), "R117.TXT");
    EXPECT_EQ(recordAt(3, 4), "R102.TXT") << "Down scrolls one line";
    EXPECT_EQ(recordAt(3, 20), "R118.TXT");
    EXPECT_EQ(recordAt(4, 20), "R119.TXT") << "Right as Down";
    EXPECT_EQ(recordAt(5, 20), "R120.TXT");
    EXPECT_EQ(recordAt(6, 20), "R120.TXT") << "the last record is shown: nothing";
    EXPECT_EQ(recordAt(6, 4), "R104.TXT");
    EXPECT_EQ(recordAt(7, 4), "R103.TXT") << "Up scrolls back";
    EXPECT_EQ(recordAt(8, 4), "R102.TXT") << "Left as Up";
    EXPECT_EQ(recordAt(9, 4), "R102.TXT") << "other keys do nothing";
    // The top was record 2, so a full page back is cut short at record 1.
    EXPECT_TRUE(shots[10].shows(4, 3, "C:\\DOCS\\")) << "PgUp from the list's first page";
    EXPECT_EQ(recordAt(11, 20), "R117.TXT") << "Enter does nothing";
    EXPECT_EQ(beeps(), 0u);
    expectRegionsGivenBack();
}

} // namespace
} // namespace retka::module
