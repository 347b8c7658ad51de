// qv run with its input redirected, as a script would run it: no screen, the answer in the
// exit status and standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
