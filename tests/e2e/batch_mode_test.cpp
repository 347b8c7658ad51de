// qv run with its input redirected, as a script would run it: no screen, the answer in the
// exit status and standard error.
#include "host/host_names.h"
#include "tests/e2e/host_files.h"
#include "tests/e2e/sample_finds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <vector>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, errors;
};

class BatchModeTest : public ::testing::Test {
protected:
    BatchModeTest() {
        char pattern[] = "/tmp/retka-batch-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory / "A.TXT") << "garden tools\r\n";
    }
    ~BatchModeTest() override {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    // The arguments as a shell would take them; standard input from /dev/null. `shell` runs
    // first in the same shell (a file size limit).
    Outcome run(const std::string& arguments, const fs::path& in = {},
                const std::string& shell = "") {
        const fs::path out = directory / "out.txt", errors = directory / "errors.txt";
        const std::string command = "cd '" + (in.empty() ? directory : in).string() + "' && " +
                                    shell + "'" + QV + "' " + arguments + " < /dev/null > '" +
                                    out.string() + "' 2> '" + errors.string() + "'";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = contentOf(out);
        outcome.errors = contentOf(errors);
        fs::remove(out);
        fs::remove(errors);
        return outcome;
    }
    fs::path directory;
};

TEST_F(BatchModeTest, TextStepWaitingForAKeyEndsQvWithTheScreenOnStandardError) {
    Outcome outcome = run("/N");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("ENTER TEXT TO GO FOR\n"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("waits for a key"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.out, "") << "nothing is drawn";
}

TEST_F(BatchModeTest, BuildOptionsLoadTheReducedAndTheSmallestBuild) {
    // The main bar says which build runs: the smallest has no "Files?".
    for (const char* option : {"/N", "/N /S", "/N /SS"}) {
        const Outcome outcome = run(option);
        EXPECT_EQ(outcome.status, 1) << option;
        const bool smallest = std::string(option).ends_with("/SS");
        EXPECT_EQ(outcome.errors.find("Files?") == std::string::npos, smallest) << option << "\n"
                                                                                << outcome.errors;
    }
}

TEST_F(BatchModeTest, InvalidCommandLinePathIsReportedBeforeTheWait) {
    Outcome outcome = run("/N /VS 'C:\\ABCDEFGHIJ\\X.TXT'");
    EXPECT_EQ(outcome.status, 1);
    const size_t message = outcome.errors.find("Invalid path specification on command line\n");
    ASSERT_NE(message, std::string::npos) << outcome.errors;
    EXPECT_LT(message, outcome.errors.find("waits for a key")) << outcome.errors;
}

// A prompt at initialisation, before any activation, ends qv the same way.
TEST_F(BatchModeTest, DevicePromptWhileReadingTheCommandLineEndsQv) {
    Outcome outcome = run("/N 'A:\\DOCS'");
    EXPECT_EQ(outcome.status, 1);
    const size_t prompt = outcome.errors.find("Not ready error- Drive A- Please correct.\n");
    ASSERT_NE(prompt, std::string::npos) << outcome.errors;
    EXPECT_LT(prompt, outcome.errors.find("waits for a key")) << outcome.errors;
}

// The samples searched as a script would: the export file written, qv gone by itself.
class BatchRunTest : public BatchModeTest {
protected:
    BatchRunTest() {
        fs::remove(directory / "A.TXT");
        fs::copy(fs::path(RETKA_SOURCE_DIR) / "samples", directory);
        for (const auto& entry : fs::directory_iterator(directory))
            before[entry.path().filename()] = {contentOf(entry.path()), entry.last_write_time()};
    }
    void expectSamplesUnchanged() {
        for (const auto& [name, was] : before) {
            SCOPED_TRACE(name.string());
            EXPECT_EQ(contentOf(directory / name), was.first);
            EXPECT_EQ(fs::last_write_time(directory / name), was.second);
        }
    }
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> before;
};

TEST_F(BatchRunTest, IndexOfFindsIsWrittenAndQvEndsWithoutAKey) {
    Outcome outcome = run("/N /VW /O 'C:\\OUT.QVD' /CI '\"report\"'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // The only word on standard error: a find is in QUARTE~1.TXT, an alias.
    EXPECT_EQ(outcome.errors, std::string(host::ALIAS_NOTICE) + "\n");
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX);
    expectSamplesUnchanged();

    // /+ appends the next run, which also searches the export file it found in the directory
    // (as plain text: its extension is QVD); without /+ the file is made anew.
    outcome = run("/n /vw /o C:\\OUT.QVD /+ /ci '\"report\"'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    std::string again = REPORT_INDEX;
    again.insert(again.find("\r\nFILE: C:\\QUARTE"),
                 "\r\nFILE: C:\\OUT.QVD\r\nLINE:      3\r\nLINE:     12\r\n");
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX + again);
    outcome = run("/N /VW /O C:\\OUT.QVD /CI '\"report\"'");
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX);
}

TEST_F(BatchRunTest, LineRangeWritesTheTextAroundEachFind) {
    Outcome outcome = run("/N /VW /O C:\\OUT.QVD /C0 /EJ '\"Millbrook\"' 'C:\\'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(contentOf(directory / "OUT.QVD"),
              "EXPORT File for the Following Search Text\r\n"
              " \r\n"
              "   Millbrook\r\n"
              "|-------------------\r\n"
              "FILE: C:\\LETTER.TXT\r\n"
              "LINE:      5\r\n"
              "Millbrook changed its stock system in March.  We now have the complete\r\n"
              "|-------------------\r\n"
              "FILE: C:\\NOTES.TXT\r\n"
              "LINE:     11\r\n"
              "4. The warehouse in Millbrook has finished moving to the new stock\r\n"
              "|-------------------\r\n"
              "FILE: C:\\QUARTE~1.TXT\r\n"
              "LINE:      7\r\n"
              "The Millbrook warehouse changed its stock system in March.  Deliveries\r\n"
              "|-------------------\r\n");
    expectSamplesUnchanged();
}

// An output file that cannot be made leaves no batch run: the search waits for the first
// activation as a View, whose find needs a key.
TEST_F(BatchRunTest, OutputFileThatCannotBeMadeLeavesAnInteractiveSearch) {
    fs::create_directory(directory / "OUT.QVD");
    Outcome outcome = run("/N /VW /O C:\\OUT.QVD /CI '\"report\"'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("waits for a key"), std::string::npos) << outcome.errors;
    EXPECT_TRUE(fs::is_directory(directory / "OUT.QVD"));
    expectSamplesUnchanged();
}

// The line that names the file and the reason, whole.
std::string failureLine(const std::string& errors, const std::string& file) {
    const size_t at = errors.find("qv: " + file + ": ");
    if (at == std::string::npos) return "";
    return errors.substr(at, errors.find('\n', at) - at);
}

// A disk that fills up during the export: a small tmpfs where the test may mount one, else the
// file size limit with SIGXFSZ ignored. The file the run made is deleted, the searched files
// are untouched, and standard error says which file and why.
TEST_F(BatchRunTest, FullDiskDeletesTheExportFileItMadeAndSaysWhy) {
    const fs::path disk = directory / "DISK";
    fs::create_directory(disk);
    const bool mounted =
        std::system(
            ("mount -t tmpfs -o size=48k tmpfs '" + disk.string() + "' 2>/dev/null").c_str()) == 0;
    std::cout << (mounted ? "[ full disk: a 48 KiB tmpfs ]\n"
                          : "[ full disk: no mount allowed, a 16 KiB file size limit ]\n");
    {
        std::ofstream story(disk / "STORY.TXT", std::ios::binary);
        for (int line = 0; line < 400; ++line) story << "the line " << line << " of the story\r\n";
    }
    const std::string story = contentOf(disk / "STORY.TXT");
    const Outcome outcome = run("/N /VW /O 'C:\\OUT.QVD' /C2 '\"the\"'", disk,
                                mounted ? "" : "ulimit -f 16; trap '' XFSZ; ");
    const bool exists = fs::exists(disk / "OUT.QVD");
    EXPECT_EQ(contentOf(disk / "STORY.TXT"), story);
    if (mounted) std::system(("umount '" + disk.string() + "'").c_str());
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_FALSE(exists);
    const std::string line = failureLine(outcome.errors, "C:\\OUT.QVD");
    EXPECT_TRUE(line == "qv: C:\\OUT.QVD: " + std::string(std::strerror(ENOSPC)) ||
                line == "qv: C:\\OUT.QVD: " + std::string(std::strerror(EFBIG)))
        << outcome.errors;
}

// An output file in a directory that does not exist: said in one line.
TEST_F(BatchRunTest, OutputFileInAMissingDirectoryIsNamedWithTheReason) {
    const Outcome outcome = run("/N /VW /O 'C:\\NODIR\\OUT.QVD' /CI '\"report\"'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(failureLine(outcome.errors, "C:\\NODIR\\OUT.QVD"),
              "qv: C:\\NODIR\\OUT.QVD: path not found")
        << outcome.errors;
    expectSamplesUnchanged();
}

// A sparse 4.5 GiB file cannot be described to DOS: passed over with a notice, never searched
// in part; the run goes on over the other files.
TEST_F(BatchRunTest, FileOfFourAndAHalfGibibytesIsPassedOverWithANotice) {
    { std::ofstream(directory / "HUGE.TXT", std::ios::binary) << "report report\r\n"; }
    fs::resize_file(directory / "HUGE.TXT", 0x120000000ull);
    const Outcome outcome = run("/N /VW /O 'C:\\OUT.QVD' /CI '\"report\"'");
    fs::remove(directory / "HUGE.TXT");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("File of 4 GB or more cannot be searched- skipping\n"),
              std::string::npos)
        << outcome.errors;
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX);
}

// Links back up the tree: /A walks each directory once and ends (a timeout stops a loop).
TEST_F(BatchRunTest, AllSubdirectoriesEndsOverLinksBackUpTheTree) {
    fs::create_directory(directory / "SUB");
    fs::create_directory_symlink("..", directory / "SUB" / "UP");
    fs::create_directory_symlink(".", directory / "SELF");
    const Outcome outcome = run("/N /A /VW /O 'C:\\OUT.QVD' /CI '\"report\"'", {}, "timeout 30 ");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX);
}

// Two links beside a directory reach it by other paths: its files are searched once, under the
// first path the walk takes.
TEST_F(BatchModeTest, AllSubdirectoriesSearchesADirectoryReachedThroughLinksOnce) {
    fs::create_directories(directory / "TREE" / "A");
    fs::create_directories(directory / "TREE" / "B" / "X");
    std::ofstream(directory / "TREE" / "B" / "ONE.TXT", std::ios::binary) << "a needle\r\n";
    std::ofstream(directory / "TREE" / "B" / "X" / "TWO.TXT", std::ios::binary) << "needle\r\n";
    fs::create_directory_symlink("../B", directory / "TREE" / "A" / "LINKB");
    fs::create_directory_symlink("B", directory / "TREE" / "LINK2");
    const Outcome outcome =
        run("/N /A /VW /O 'C:\\OUT.QVD' /CI '\"needle\"' 'C:\\TREE'", {}, "timeout 30 ");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const std::string written = contentOf(directory / "OUT.QVD");
    std::vector<std::string> files;
    for (size_t at = written.find("FILE: "); at != std::string::npos;
         at = written.find("FILE: ", at + 1)) {
        files.push_back(written.substr(at + 6, written.find('\r', at) - at - 6));
    }
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\TREE\\A\\LINKB\\ONE.TXT",
                                               "C:\\TREE\\A\\LINKB\\X\\TWO.TXT"}))
        << written;
}

// The root of a drive that is not ready gets the device prompt, answered with Esc: the run
// cannot start, and the file it made for its finds is gone again.
TEST_F(BatchRunTest, DriveNotReadyAtTheRootLeavesNoEmptyExportFile) {
    const Outcome outcome = run("/N /VW /O 'C:\\OUT.QVD' /CI '\"report\"' 'A:\\'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("Not ready error- Drive A- Please correct.\n"), std::string::npos)
        << outcome.errors;
    EXPECT_FALSE(fs::exists(directory / "OUT.QVD"));
    expectSamplesUnchanged();
}

// A command line that a person would see corrected on the screen: without one it ends with
// the message and 2, searching nothing and writing nothing.
TEST_F(BatchRunTest, CommandLineNobodyCanCorrectEndsWithTwo) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"'\"report\"' '..\\..\\..'",            "Invalid path specification on command line"},
        {"'\"report\"' 'Z:\\FOO'",               "Invalid path specification on command line"},
        {"'\"report\"' 'LETTERS\\*.DOC'",        "Directory on command line not found"},
        {"/Q '\"report\"'",                      "Unknown option on command line"},
        {"/X '\"report\"'",                      "Unknown option on command line"},
        {"/EX '\"report\"'",                     "Unknown option on command line"},
        {"/VX '\"report\"'",                     "Unknown option on command line"},
        {"/C123 '\"report\"'",                   "Unknown option on command line"},
        {"'\"report on the garden and the kitchen\"'",
                                                 "Search text on command line longer than 20 characters"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(std::string("/N /VW /O 'C:\\OUT.QVD' /CI ") + c.arguments);
        EXPECT_EQ(outcome.status, 2) << outcome.errors;
        EXPECT_NE(outcome.errors.find(std::string(c.message) + "\n"), std::string::npos)
            << outcome.errors;
        EXPECT_FALSE(fs::exists(directory / "OUT.QVD"));
    }
    expectSamplesUnchanged();
}

// Nobody can answer whether to replace a file: only an earlier export is replaced.
TEST_F(BatchRunTest, OutputFileOverAFileThatIsNoExportIsRefused) {
    Outcome outcome = run("/N /VW /O 'C:\\NOTES.TXT' /CI '\"report\"'");
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    EXPECT_NE(outcome.errors.find("Output file exists and is not an export file\n"),
              std::string::npos)
        << outcome.errors;
    expectSamplesUnchanged();

    std::ofstream(directory / "OUT.QVD", std::ios::binary) << "EXPORT File for the Following "
                                                              "Search Text\r\n old finds\r\n";
    outcome = run("/N /VW /O 'C:\\OUT.QVD' /CI '\"report\"'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(contentOf(directory / "OUT.QVD"), REPORT_INDEX);
}

// More files than the delivered table of 300 holds, and no list to choose from: every one is
// searched, table-full after table-full.
TEST_F(BatchModeTest, DirectoryOfMoreFilesThanTheTableHoldsIsSearchedWhole) {
    fs::create_directory(directory / "MANY");
    std::set<std::string> made;
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.TXT", i);
        std::ofstream(directory / "MANY" / name, std::ios::binary) << "a needle\r\n";
        made.insert(std::string("C:\\MANY\\") + name);
    }
    const Outcome outcome = run("/N /VW /O 'C:\\OUT.QVD' /CI '\"needle\"' 'C:\\MANY'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const std::string written = contentOf(directory / "OUT.QVD");
    std::set<std::string> found;
    size_t records = 0;
    for (size_t at = written.find("FILE: "); at != std::string::npos;
         at = written.find("FILE: ", at + 1)) {
        found.insert(written.substr(at + 6, written.find('\r', at) - at - 6));
        ++records;
    }
    EXPECT_EQ(records, made.size()) << "each file once";
    EXPECT_EQ(found, made);
}

// The same directory summarized, with nobody at the console: the summary lists every file of
// every table-full with its count, page after page on standard error, and qv ends by itself.
TEST_F(BatchModeTest, SummaryOfMoreFilesThanTheTableHoldsListsThemAll) {
    fs::create_directory(directory / "MANY");
    std::map<std::string, int> made;
    int total = 0;
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d", i);
        std::ofstream file(directory / "MANY" / (std::string(name) + ".TXT"), std::ios::binary);
        file << "nothing\r\n";
        for (int find = 0; find < i % 4; ++find) file << "a needle\r\n";
        made[name] = i % 4;
        total += i % 4;
    }
    const Outcome outcome = run("/N /VS '\"needle\"' 'C:\\MANY'");
    EXPECT_EQ(outcome.status, 0) << outcome.errors.substr(0, 4000);
    EXPECT_EQ(outcome.errors.find("waits for a key"), std::string::npos);
    // A summary line: the name and extension in the file list's columns, then the count.
    const std::regex line("(F[0-9]{4}) +TXT +([0-9]+)");
    std::map<std::string, int> listed;
    std::map<std::string, size_t> at;
    size_t lines = 0;
    for (auto it = std::sregex_iterator(outcome.errors.begin(), outcome.errors.end(), line);
         it != std::sregex_iterator(); ++it) {
        listed[(*it)[1]] = std::stoi((*it)[2]);
        at[(*it)[1]] = static_cast<size_t>(it->position());
        ++lines;
    }
    EXPECT_EQ(lines, made.size()) << "each file once";
    EXPECT_EQ(listed, made);
    // In the order the directory gives them: each page of 32 after the one before.
    for (int page = 1; page * 32 < 2000; ++page) {
        char last[8], first[8];
        std::snprintf(last, sizeof last, "F%04d", page * 32 - 1);
        std::snprintf(first, sizeof first, "F%04d", page * 32);
        EXPECT_LT(at[last], at[first]) << first;
    }
    std::smatch finds;
    const std::regex totalLine("Total Finds: +([0-9]+)");
    ASSERT_TRUE(std::regex_search(outcome.errors, finds, totalLine))
        << outcome.errors.substr(0, 4000);
    EXPECT_EQ(std::stoi(finds[1]), total);
}

TEST_F(BatchModeTest, HelpPrintsTheUsageAndRunsNothing) {
    Outcome outcome = run("--help");
    EXPECT_EQ(outcome.status, 0);
    for (const char* text : {"usage: qv", "/D:X=directory", "/CDx", "/O file", "Examples:"}) {
        EXPECT_NE(outcome.out.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(outcome.errors, "");
}

TEST_F(BatchModeTest, BadHostOptionExitsWithTwo) {
    Outcome outcome = run("/D:A=/tmp");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.errors.find("cannot be mapped"), std::string::npos) << outcome.errors;
}

} // namespace
} // namespace retka::testing
