// qvdw3 in a real terminal, in a scratch directory of its own: the answers a user types, the
// files it leaves, compared byte for byte.
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

const std::string QVDW3 = std::string(RETKA_BINARY_DIR) + "/bin/qvdw3";

// A long line with the command at column 200, one without it, the commands in their letter
// cases, and a last line without a line end.
const std::string LONG_WITH_KQE = std::string(199, 'a') + "KQE" + std::string(98, 'b') + "\r\n";
const std::string LONG_KEPT = std::string(300, 'c') + "\r\n";
const std::string BATCH = "ECHO OFF\r\nKQE /X\r\nCD \\DW3\r\ncall kqe\r\nKqe\r\nXKKQE\r\n" +
                          LONG_WITH_KQE + LONG_KEPT + "DW3";
// Of the nine lines in BATCH, four are expected to go: KQE /X, call kqe, XKKQE and the long one.
// The command therefore counts anywhere in a line, inside a longer word too, but only in all
// capitals or all small letters: Kqe stays. The last line still has no line end.
const std::string CONVERTED = "ECHO OFF\r\nCD \\DW3\r\nKqe\r\n" + LONG_KEPT + "DW3";
const std::string ROOT_BATCH = "KQE\r\nROOT\r\n";
const std::string ROOT_CONVERTED = "ROOT\r\n";

const std::string QUESTION = "Type F for FIXED disk";
// The answer F or f leads to this prompt, and d leads to DISKETTE_PROMPT. Waiting for the right
// one also checks which way the answer was taken.
const std::string FIXED_PROMPT = "(for example, C:\\DW3\\DW3.BAT)";
const std::string DISKETTE_PROMPT = "(for example, A:\\DW3.BAT)";
// The runs expect DW3.BAT here word for word, even after another name such as nothere.bat was
// typed.
const std::string HALTED = "Escape pressed -- Program halted without change to DW3.BAT";

// One exchange: wait until waitFor is on the screen, then send the key if there is one, otherwise
// the text.
struct Step {
    std::string waitFor;
    std::string text; // typed as it stands, then Enter; empty: the key alone
    std::string key;  // a tmux key name sent instead of text
};

struct Dw3Run {
    const char* what;
    // Put into the shell command line without quotes, so a blank would split it into two
    // arguments.
    std::string options;
    std::map<std::string, std::string> files; // relative to the scratch directory
    std::vector<Step> steps;
    std::vector<std::string> shown;           // on the screen at the end
    // A file listed here with the same bytes as in files checks that the run left it unchanged.
    std::map<std::string, std::string> after; // files expected, byte for byte
    std::vector<std::string> absent;
    int questions = 0; // how often the question stands on the screen at the end; 0: not checked
};

Step key(std::string waitFor, std::string name) {
    return {std::move(waitFor), "", std::move(name)};
}
Step line(std::string waitFor, std::string text) {
    return {std::move(waitFor), std::move(text), ""};
}

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty have to check for the file first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::vector<Dw3Run> RUNS = {
    {"Enter alone converts the default C:\\DW3.BAT",
     "",
     {{"DW3.BAT", BATCH}},
     {key(QUESTION, "f"), key(FIXED_PROMPT, "Enter")},
     {"-- Conversion complete --", "EXCEPT TYPE DWG INSTEAD OF DW3"},
     {{"DWG.BAT", CONVERTED}, {"DW3.BAT", BATCH}},
     {}},
    {"c:\\dw3\\dw3.bat gives C:\\DW3\\DWG.BAT and, with C:\\DW3.BAT there, C:\\DWG.BAT",
     "",
     {{"DW3/DW3.BAT", BATCH}, {"DW3.BAT", ROOT_BATCH}},
     {key(QUESTION, "F"), line(FIXED_PROMPT, "c:\\dw3\\dw3.bat")},
     {"EXCEPT TYPE DWG INSTEAD OF DW3"},
     {{"DW3/DWG.BAT", CONVERTED}, {"DWG.BAT", ROOT_CONVERTED}, {"DW3/DW3.BAT", BATCH}},
     {}},
    {"c:\\dw3\\dw3.bat alone leaves the root without DWG.BAT",
     "",
     {{"DW3/DW3.BAT", BATCH}},
     {key(QUESTION, "f"), line(FIXED_PROMPT, "c:\\dw3\\dw3.bat")},
     {"-- Conversion complete --"},
     {{"DW3/DWG.BAT", CONVERTED}},
     {"DWG.BAT"}},
    {"MYDW.BAT writes DWG.BAT in the current directory and shows MYDW",
     "",
     {{"MYDW.BAT", BATCH}},
     {key(QUESTION, "d"), line(DISKETTE_PROMPT, "MYDW.BAT")},
     {"EXCEPT TYPE DWG INSTEAD OF MYDW"},
     {{"DWG.BAT", CONVERTED}},
     {}},
    {"b: asks for the diskette, and an unmapped drive is not found",
     "",
     {},
     {key(QUESTION, "d"), line(DISKETTE_PROMPT, "b:\\dw3.bat"),
      key("Place the DW3 Vol. 1 diskette in drive B and", "Enter"),
      key("SORRY, B:\\DW3.BAT could not be found", "Escape")},
     {"Press ENTER when ready to continue", "batch file with QVDW3, the new name must be entered.",
      HALTED},
     {},
     {"DWG.BAT"}},
    {"a drive mapped with /D: is read and written",
     "/D:E=disk",
     {{"disk/DW3.BAT", BATCH}},
     {key(QUESTION, "f"), line(FIXED_PROMPT, "e:\\dw3.bat")},
     {"EXCEPT TYPE DWG INSTEAD OF DW3"},
     {{"disk/DWG.BAT", CONVERTED}},
     {"DWG.BAT"}},
    {"a name not found asks again with it as the default",
     "",
     {{"DW3.BAT", BATCH}},
     {key(QUESTION, "f"), line(FIXED_PROMPT, "nothere.bat"),
      key("SORRY, NOTHERE.BAT could not be found", "Escape")},
     {HALTED},
     {},
     {"DWG.BAT"}},
    {"DWG.BAT itself is refused and asked for again",
     "",
     {{"DWG.BAT", ROOT_BATCH}, {"DW3.BAT", BATCH}},
     {key(QUESTION, "f"), line(FIXED_PROMPT, "C:\\DWG.BAT"),
      line("is the file QVDW3 writes", "dw3.bat")},
     {"SORRY, C:\\DWG.BAT", "EXCEPT TYPE DWG INSTEAD OF DW3"},
     {{"DWG.BAT", CONVERTED}},
     {}},
    {"another letter asks the question again",
     "",
     {{"DW3.BAT", BATCH}},
     {key(QUESTION, "x"), key("x", "Escape")},
     {"Do you keep your DisplayWrite programs on", HALTED},
     {{"DW3.BAT", BATCH}},
     {"DWG.BAT"},
     2},
    {"Esc in the field changes nothing",
     "",
     {{"DW3.BAT", BATCH}, {"DWG.BAT", ROOT_BATCH}},
     {key(QUESTION, "f"), key(FIXED_PROMPT, "Escape")},
     {HALTED},
     {{"DW3.BAT", BATCH}, {"DWG.BAT", ROOT_BATCH}},
     {}},
};

// The parameter is an index into RUNS. Test names show only that number, so the messages carry
// run.what.
class Qvdw3EndToEnd : public ::testing::TestWithParam<size_t> {};

TEST_P(Qvdw3EndToEnd, AnswersGiveTheFiles) {
    const Dw3Run& run = RUNS[GetParam()];
    std::string pattern = (fs::temp_directory_path() / "qvdw3-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so scratch can be taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    fs::create_directories(scratch / "disk");
    for (const auto& [name, bytes] : run.files) {
        fs::create_directories((scratch / name).parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are written
        // before qvdw3 starts.
        std::ofstream(scratch / name, std::ios::binary) << bytes;
    }

    TmuxSession tmux;
    tmux.typeLine("cd '" + scratch.string() + "' && clear");
    // The typed command shows a literal $? on the screen, so the later wait for qvdw3-ended-0 can
    // match only the output of echo. Runs left with Escape must end with status 0 too.
    tmux.typeLine(QVDW3 + " " + run.options + "; echo qvdw3-ended-$?");
    for (const Step& step : run.steps) {
        ASSERT_TRUE(tmux.waitForAnywhere(step.waitFor))
            << run.what << ": waiting for " << step.waitFor;
        if (!step.key.empty())
            tmux.sendKeys({step.key});
        else
            tmux.typeLine(step.text);
    }
    ASSERT_TRUE(tmux.waitForAnywhere("qvdw3-ended-0")) << run.what;
    for (const auto& text : run.shown)
        EXPECT_TRUE(tmux.waitForAnywhere(text)) << run.what << ": " << text;
    // Rows are counted, not waited for. After the answer x the first question still stands above
    // the repeated one, which gives 2.
    if (run.questions > 0) {
        int questions = 0;
        for (const auto& row : tmux.screen())
            if (row.find("Do you keep your DisplayWrite programs on") != std::string::npos)
                ++questions;
        EXPECT_EQ(questions, run.questions) << run.what;
    }
    for (const auto& [name, bytes] : run.after) {
        // Without this check a missing file would be compared as an empty one.
        ASSERT_TRUE(fs::exists(scratch / name)) << run.what << ": " << name;
        EXPECT_EQ(readFile(scratch / name), bytes) << run.what << ": " << name;
    }
    for (const auto& name : run.absent)
        EXPECT_FALSE(fs::exists(scratch / name)) << run.what << ": " << name;
    // The search goes through subdirectories, so a .$$$ file left beside a converted file in DW3
    // or disk is found as well.
    for (const auto& entry : fs::recursive_directory_iterator(scratch))
        EXPECT_NE(entry.path().extension(), ".$$$") << run.what << ": left " << entry.path();
    fs::remove_all(scratch);
}

// Range leaves out its end: ten runs give 0 to 9, and a new row in RUNS becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(Runs, Qvdw3EndToEnd, ::testing::Range(size_t{0}, RUNS.size()));

TEST(Qvdw3CommandLine, HelpAndVersionGoToStandardOutput) {
    // The process number keeps test processes running at the same time out of each other's file.
    const std::string out =
        (fs::temp_directory_path() / ("qvdw3-help-" + std::to_string(getpid()))).string();
    // Only standard output is redirected here, so usage text sent to standard error would not be
    // found. Each later command empties the file again before writing.
    ASSERT_EQ(std::system((QVDW3 + " --help > " + out).c_str()), 0);
    EXPECT_NE(readFile(out).find("usage: qvdw3 [/D:X=directory]..."), std::string::npos);
    ASSERT_EQ(std::system((QVDW3 + " --version > " + out).c_str()), 0);
    // rfind from position 0 can match only at the very start, so the output must begin with this
    // text.
    EXPECT_EQ(readFile(out).rfind("qvdw3 (Retka) ", 0), 0u) << readFile(out);
    // 2>&1 takes in standard error as well, so this check does not settle which stream carries the
    // message.
    EXPECT_NE(std::system((QVDW3 + " /X > " + out + " 2>&1").c_str()), 0);
    EXPECT_NE(readFile(out).find("unknown option /X"), std::string::npos);
    fs::remove(out);
}

} // namespace
} // namespace retka::testing
