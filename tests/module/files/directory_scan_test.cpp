// Extension filtering, the directory scan into the file table, the walk and the disk facts.
#include "module/files/directory_scan.h"
#include "module/files/disk_facts.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

// Extension filtering is tested on directory entries built in memory, while scan and walk run on
// real files below the harness's drive C. The file helper creates them, then scanDirectory fills a
// FileTable, walkTree hands over directories and forEachFile hands over entries, and the results
// are compared in order. Tests of prompts take their copy of the screen in beforeEachKey, at the
// moment the program asks for a key. The last tests check how sizes, volume label and free space
// are reported.
DirectoryEntry entryNamed(const std::string& name) {
    DirectoryEntry entry;
    // The name takes bytes 9 to 20 of the entry, room for eight characters, a dot and three more.
    // A longer name is cut.
    for (size_t i = 0; i < name.size() && i < 12; ++i)
        entry.bytes[9 + i] = static_cast<uint8_t>(name[i]);
    return entry;
}

TEST(ExtensionFilter, FunctionsAndFileSpecModesChooseTheList) {
    struct Case {
        const char* name;
        uint8_t function, mode, setting;
        bool passes;
    };
    // An extension counts only as a whole, so EX and EXEC pass where EXE would not. The text
    // filter holds for viewing but not for Locate, Delete and Copy. Compress and Expand go by CMP
    // even under FILTER_ALL: Compress leaves such files out and Expand takes no others. The number
    // in the third column is the file specification mode, where 2 stands for a typed one.
    const Case cases[] = {
        {"DATA.SYN", MODE_VIEW, 0, FILTER_TEXT_ONLY, false},
        {"DATA.EX", MODE_VIEW, 0, FILTER_TEXT_ONLY, true},   // EX is not EXE
        {"DATA.EXEC", MODE_VIEW, 0, FILTER_TEXT_ONLY, true}, // nor is EXEC
        {"PROG.COM", MODE_NONE, 0, FILTER_TEXT_ONLY, false},
        {"PROG.COM", MODE_VIEW, 0, FILTER_ALL, true},
        {"PROG.COM", MODE_VIEW, 2, FILTER_TEXT_ONLY, true}, // a typed spec lifts the filter
        {"PROG.COM", MODE_SUMMARIZE, 1, FILTER_SPECIFIED_EXTENSION, true},
        {"README", MODE_BROWSE, 0, FILTER_TEXT_ONLY, true},
        {"NOTES.CMP", MODE_COMPRESS, 0, FILTER_ALL, false},
        {"NOTES.TXT", MODE_COMPRESS, 2, FILTER_ALL, true},
        {"NOTES.CMP", MODE_EXPAND, 2, FILTER_ALL, true},
        {"NOTES.TXT", MODE_EXPAND, 0, FILTER_ALL, false},
        {"PROG.EXE", MODE_LOCATE, 0, FILTER_TEXT_ONLY, true},
        {"PROG.EXE", MODE_DELETE, 0, FILTER_TEXT_ONLY, true},
        {"PROG.EXE", MODE_COPY, 0, FILTER_TEXT_ONLY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " function " << int(c.function) << " mode "
                                          << int(c.mode) << " setting " << int(c.setting));
        EXPECT_EQ(passesExtensionFilter(entryNamed(c.name), {c.function, c.mode, c.setting}),
                  c.passes);
    }
}

// The user may type the name of the original, but the file to find is the compressed one, so CMP
// replaces or supplies the extension. In modes 0 and 1 the specification is ignored and everything
// is scanned.
TEST(ExtensionFilter, ExpandScansTheCompressedNameOfATypedSpecification) {
    EXPECT_EQ(expandPattern(2, "REPORT"), "REPORT.CMP");
    EXPECT_EQ(expandPattern(2, "REPORT.DOC"), "REPORT.CMP");
    EXPECT_EQ(expandPattern(3, "*.TXT"), "*.CMP");
    EXPECT_EQ(expandPattern(0, "REPORT.DOC"), "*.*");
    EXPECT_EQ(expandPattern(1, "REPORT.DOC"), "*.*");
}

// GoogleTest builds a new fixture for each test, so each gets a harness of its own.
class ScanTest : public ::testing::Test {
protected:
    // Missing parent directories are created, so "A/Y/Z/DEEPER.TXT" makes the whole branch. The
    // stream is a temporary that closes at the end of its statement, which puts the content on
    // disk before a scan looks at the size.
    void file(const std::string& name, size_t size = 10) {
        std::filesystem::create_directories((harness.driveC / name).parent_path());
        std::ofstream(harness.driveC / name) << std::string(size, 'x');
    }
    // The names keep the order of the table, so comparisons check the order of the entries too.
    std::vector<std::string> names(const FileTable& table) {
        std::vector<std::string> result;
        for (const auto& e : table.entries) result.push_back(e.name());
        return result;
    }
    testing::FrameHarness harness;
};

TEST_F(ScanTest, EmptyFilesDirectoriesAndScratchFilesAreLeftOutAsTheFunctionSays) {
    file("A.TXT");
    file("EMPTY.TXT", 0);
    file("PROG.EXE");
    file("SUB/INNER.TXT");
    file("RETKA##.%%%"); // a scratch file another run left: never a file of the user's
    // One table serves all four scans. Each scan must replace what the one before it left, or the
    // lists would grow from case to case.
    FileTable table;
    struct Case {
        uint8_t function;
        std::vector<std::string> listed;
    };
    // View leaves out the empty file and, by the text filter, the program. Compress leaves out
    // only the empty one, while Delete and Rename take both. The directory SUB and the scratch
    // file appear in none of the lists.
    const Case cases[] = {{MODE_VIEW, {"A.TXT"}},
                          {MODE_COMPRESS, {"A.TXT", "PROG.EXE"}},
                          {MODE_DELETE, {"A.TXT", "EMPTY.TXT", "PROG.EXE"}},
                          {MODE_RENAME, {"A.TXT", "EMPTY.TXT", "PROG.EXE"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.function));
        ScanResult result = scanDirectory(harness.frame(), "C:\\*.*",
                                          {c.function, 0, FILTER_TEXT_ONLY}, table, false);
        EXPECT_TRUE(result.done);
        EXPECT_EQ(names(table), c.listed);
        EXPECT_EQ(result.entries, c.listed.size());
    }
}

TEST_F(ScanTest, TableHoldsTheMaximumAndSaysSoOnceWhenMoreMatch) {
    testing::HarnessOptions options;
    options.maxFiles = 100;
    // A table of 100 is exactly full with the first count and one short with the second, so an
    // off-by-one in the limit shows on either side.
    for (int count : {100, 101}) {
        SCOPED_TRACE(count);
        testing::FrameHarness small(options);
        for (int i = 0; i < count; ++i) {
            // Numbers from 1000 up all have four digits, so order by name is also order by number
            // and F1100 is the one left out.
            std::ofstream(small.driveC / ("F" + std::to_string(1000 + i) + ".TXT")) << "text";
        }
        std::string message;
        // The message is read while it waits for the key, since it need not be on the screen any
        // longer when the scan returns.
        small.scripted.beforeEachKey = [&] {
            message = small.row(12, 18, 38) + "|" + small.row(13, 18, 26);
        };
        // A key is supplied only where the message is due. The empty script checked at the end of
        // the loop shows that the scan really took it.
        if (count == 101) small.keys({0x1C0D});
        FileTable table;
        ScanResult result = scanDirectory(small.frame(), "C:\\*.*", {MODE_VIEW, 0, 0}, table, true);
        EXPECT_EQ(table.size(), 100u);
        EXPECT_EQ(result.exceeded, count == 101);
        EXPECT_EQ(table.entries.front().name(), "F1000.TXT") << "the first entries are kept";
        if (count == 101) {
            EXPECT_EQ(message, "Entries Exceed Maximum Number Allowed.|Press any key to continue.");
            EXPECT_EQ(small.machine.speaker.tones().size(), 1u);
        }
        EXPECT_TRUE(small.scripted.script.empty());
    }
}

// The root of a drive that is not ready asks as any of its directories does: Esc gives up.
TEST(ScanOfADrive, NotReadyAsksAndEscFailsTheScan) {
    // The harness is built around body, which must therefore exist first; body in turn uses the
    // harness and can be filled in only afterwards.
    std::function<void()> body;
    testing::FrameHarness harness{{}, testing::runningOnce(body)};
    FileTable table;
    std::string prompt;
    // Starts as true, so that false can come only from the scan.
    bool done = true;
    body = [&] {
        done = scanDirectory(harness.frame(), "A:\\*.*", {MODE_VIEW, 0, 0}, table, false).done;
    };
    harness.scripted.beforeEachKey = [&] { prompt = harness.row(10, 8, 45); };
    harness.keys({KEY_ESC});
    harness.call(9);
    EXPECT_FALSE(done);
    EXPECT_EQ(prompt, "    Not ready error- Drive A- Please correct.");
}

TEST_F(ScanTest, WalkGoesDepthFirstThroughEveryDirectory) {
    // The files are created out of order, B before A, so the sorted result must come from the
    // walk. A scratch file and a hidden directory are among them.
    for (const char* name : {"TOP.TXT", "B/ONE.TXT", "B/X/DEEP.TXT", "A/TWO.TXT",
                             "A/Y/Z/DEEPER.TXT", "A/Y/Z/RETKA##.%%%", ".hidden/NO.TXT"}) {
        file(name);
    }
    std::vector<std::string> visited;
    EXPECT_TRUE(walkTree(harness.frame(), "C:\\", false, [&](const std::string& directory) {
        visited.push_back(directory);
        return WalkStep::Continue;
    }));
    // A directory comes before those below it and a branch is completed before the next begins.
    // The paths end with a backslash, and .hidden is not entered.
    const std::vector<std::string> expected = {"C:\\",          "C:\\A\\", "C:\\A\\Y\\",
                                               "C:\\A\\Y\\Z\\", "C:\\B\\", "C:\\B\\X\\"};
    EXPECT_EQ(visited, expected);

    visited.clear();
    // With true the walk leaves out the directory it starts from, so of B and B\X only the second
    // is handed over.
    walkTree(harness.frame(), "C:\\B\\", true, [&](const std::string& directory) {
        visited.push_back(directory);
        return WalkStep::Continue;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"C:\\B\\X\\"}))
        << "the chosen files were handed over";

    std::vector<std::string> files;
    // This directory also holds a scratch file, which must be left out here just as in a table
    // scan.
    forEachFile(harness.frame(), "C:\\A\\Y\\Z\\", "*.*", {MODE_VIEW, 0, 0},
                [&](const DirectoryEntry& e) {
                    files.push_back(e.name());
                    return WalkStep::Continue;
                });
    EXPECT_EQ(files, (std::vector<std::string>{"DEEPER.TXT"}));
}

// Links that reach one directory by several paths: the walk enters it by the first path only,
// and what lies below it once.
TEST_F(ScanTest, WalkEntersADirectoryReachedThroughLinksOnce) {
    for (const char* name : {"A/NOTE.TXT", "B/ONE.TXT", "B/X/DEEP.TXT", "C/TWO.TXT"}) file(name);
    namespace fs = std::filesystem;
    // Link targets are relative to the directory that holds the link, so "../B" inside A leads to
    // the B in the root.
    fs::create_directory_symlink("../B", harness.driveC / "A" / "LINKB");
    fs::create_directory_symlink("B", harness.driveC / "LINK2");
    fs::create_directory_symlink("../B/X", harness.driveC / "C" / "TOX");
    std::vector<std::string> visited;
    EXPECT_TRUE(walkTree(harness.frame(), "C:\\", false, [&](const std::string& directory) {
        visited.push_back(directory);
        return WalkStep::Continue;
    }));
    // A comes first, so B is entered as A\LINKB and its X below that. B itself and LINK2 are then
    // the same directory again and are skipped, and so is C\TOX, which leads to the X already
    // seen.
    const std::vector<std::string> expected = {"C:\\", "C:\\A\\", "C:\\A\\LINKB\\",
                                               "C:\\A\\LINKB\\X\\", "C:\\C\\"};
    EXPECT_EQ(visited, expected);

    // A walk that starts below a link's target still enters the target by its own path.
    visited.clear();
    // What has been entered is remembered for one walk only: TOX, skipped above, is new to this
    // one.
    walkTree(harness.frame(), "C:\\C\\", true, [&](const std::string& directory) {
        visited.push_back(directory);
        return WalkStep::Continue;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"C:\\C\\TOX\\"}));
}

TEST(DiskFacts, BytesFieldIsTenCharactersWithBlanksForLeadingZeros) {
    // Ten characters are enough for the largest 32-bit value, 4294967295. Zero keeps its one digit
    // and is not blanked entirely.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "         0"},          {7, "         7"},           {1024, "      1024"},
        {1000000000, "1000000000"}, {4294967295u, "4294967295"}, {10, "        10"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(bytesField(value), text) << value;
}

TEST_F(ScanTest, VolumeLabelAndFreeBytesOfTheDrive) {
    // Drive 3 is C, counted from A as 1. Without a label the field is still 11 characters wide,
    // all blank.
    EXPECT_EQ(volumeLabel(harness.frame(), 3), std::string(11, ' '));
    std::ofstream(harness.driveC / ".volume") << "reports\n";
    // The label is turned into capitals, loses its line end and is filled up with 4 blanks to 11
    // characters.
    EXPECT_EQ(volumeLabel(harness.frame(), 3), "REPORTS    ");
    EXPECT_GT(freeBytes(harness.frame(), 3), 0u);
    harness.machine.dos.setDiskFaults('C', {.freeBytesLimit = 5000});
    // The limit is an upper bound, so the test accepts smaller values too.
    EXPECT_LE(freeBytes(harness.frame(), 3), 5000u);
}

} // namespace
} // namespace retka::module
