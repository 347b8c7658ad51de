// qv run with its input redirected, as a script would run it: no screen, the answer in the
// exit status and standard error.
#include "host/host_names.h"
#include "tests/e2e/sample_finds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

const std::string QV = std::string(RETKA_BINARY_DIR) + "/bin/qv";

struct Outcome {
    int status = -1;
    std::string out, errors;
};

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
    // The arguments as a shell would take them; standard input from /dev/null.
    Outcome run(const std::string& arguments) {
        const fs::path out = directory / "out.txt", errors = directory / "errors.txt";
        const std::string command = "cd '" + directory.string() + "' && '" + QV + "' " + arguments +
                                    " < /dev/null > '" + out.string() + "' 2> '" + errors.string() +
                                    "'";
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
