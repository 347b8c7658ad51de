// qv resident in a real terminal: over bash, over cat taking typed-back text, paused and
// resumed, and through a resize.
#include "settings/delivered_block.h"
#include "settings/profile.h"
#include "settings/qv_image.h"
#include "tests/e2e/host_files.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;
const std::string SAMPLES = std::string(RETKA_SOURCE_DIR) + "/samples";
constexpr const char* HOT_KEY = "M-r"; // the delivered command key, Alt-R

// A scratch directory holding the samples, and a settings image whose first program types
// without a piping delay, so that long transfers stay quick.
class ResidentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("retka-resident-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        for (const auto& entry : fs::directory_iterator(SAMPLES))
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
        settings::SettingsBlock block = settings::deliveredSettingsBlock();
        block[settings::BLOCK_PROFILE_SLOTS + settings::PROFILE_PIPING_DELAY] = 0;
        ASSERT_EQ(settings::writeQvImage(dir_ / "home" / "QV.EXE", block),
                  settings::QvWriteOutcome::Ok);
        // The user's shell, without the machine's start-up files and with a known prompt.
        std::ofstream shell(dir_ / "home" / "shell");
        shell << "#!/bin/sh\nPS1='in-qv> ' exec bash --norc --noprofile \"$@\"\n";
        shell.close();
        fs::permissions(dir_ / "home" / "shell", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // qv started from the tmux shell in the scratch directory.
    void startQv(TmuxSession& tmux, const std::string& arguments) {
        tmux.typeLine("cd '" + dir_.string() + "' && RETKA_HOME=home SHELL=$PWD/home/shell " + QV +
                      " " + arguments);
    }
    std::string file(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool waitForFile(const std::string& name, const std::string& expected) const {
        for (int i = 0; i < 200; ++i) {
            if (file(name) == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    fs::path dir_;
};

std::string shown(const TmuxSession& tmux) {
    std::string text;
    for (const auto& row : tmux.screen()) text += row + "\n";
    return text;
}

// The module reads each key after flushing those typed ahead: keys that move within one
// screen go one by one, with time for the module to come back to its key wait.
void oneByOne(TmuxSession& tmux, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        tmux.sendKeys({key});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

// From the hot key to the first find of "garden" in all the samples, viewed: the letter's.
void viewGardenFind(TmuxSession& tmux) {
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    tmux.sendKeys({"-l", "garden"});
    tmux.sendKeys({"M-f"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("Enter: Accept"));
    ASSERT_TRUE(tmux.waitForAnywhere(" MEMO     WS"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    oneByOne(tmux, {"a", "Enter"});
    ASSERT_TRUE(tmux.waitFor(3, 36, " OUTPUT "));
    tmux.sendKeys({"v"});
    ASSERT_TRUE(tmux.waitFor(0, 32, "View Find"));
    ASSERT_TRUE(tmux.waitFor(1, 32, "LETTER.TXT")) << shown(tmux);
    ASSERT_TRUE(tmux.waitFor(0, 54, "Hit :     1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

// In a shown find: E, the current program as the target, the beginning marked at the first
// text position; the cursor is left to the caller to move to the end.
void markFromTheFirstPosition(TmuxSession& tmux) {
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitForAnywhere("Current Program"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("POSITION CURSOR AT BEGINNING"));
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitForAnywhere("POSITION CURSOR AT END"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

class ResidentOverBash : public ResidentTest,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ResidentOverBash, TypedCommandsRunAndTheScreenComesBackByteForByte) {
    auto [columns, rows] = GetParam();
    TmuxSession tmux(columns, rows);
    // The status is shown by the same command line: keys typed after exit could reach qv
    // before it has seen its child end, and go to nobody.
    startQv(tmux, "; echo status=$?");
    ASSERT_TRUE(tmux.waitForAnywhere("in-qv>"));
    tmux.typeLine("printf '\\n\\n\\n\\n'; echo typed-through-qv; printf '%070d|END\\n' 7; "
                  "printf 'a \\e[1;31mred\\e[0m word and \\e[38;5;208mmore\\e[0m text\\n'; "
                  "printf '\\e[32mgreen to the end\\e[0m\\n\\e[44mblue\\e[K\\e[0m\\n'; "
                  // Cells written, then cleared in the default colours after a coloured one.
                  "printf 'aaaaaaaaaa\\r\\e[31mred\\e[K\\e[0m\\n'");
    ASSERT_TRUE(tmux.waitForAnywhere("typed-through-qv"));
    ASSERT_TRUE(tmux.waitForScreen(false, [](const auto& rows) {
        return std::find(rows.begin(), rows.end(), "in-qv>") != rows.end();
    })) << "a fresh prompt after the output";
    const std::vector<std::string> before = tmux.screen(true);
    int endRow = -1;
    for (int r = 0; r < static_cast<int>(before.size()); ++r)
        if (tmux.screen()[r].find("|END") != std::string::npos) endRow = r;
    ASSERT_GE(endRow, 0);

    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    EXPECT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu "));
    EXPECT_TRUE(tmux.waitFor(endRow, 70, "|END")) << "the child shows beside the boxes\n"
                                                  << shown(tmux);
    if (columns > 80) {
        EXPECT_TRUE(tmux.waitFor(0, 80, "")) << "beyond column 80 the child keeps its cells";
    }
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitFor(1, 3, "Text?")) << shown(tmux);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    tmux.sendKeys({"Escape"});
    EXPECT_TRUE(tmux.waitForScreen(true, [&](const auto& now) { return now == before; }))
        << "the child's screen is restored exactly\n"
        << shown(tmux);
    tmux.typeLine("echo back-in-bash");
    EXPECT_TRUE(tmux.waitForAnywhere("back-in-bash"));
    tmux.typeLine("exit 3");
    EXPECT_TRUE(tmux.waitForAnywhere("status=3")) << "qv ends with the child's status";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResidentOverBash,
                         ::testing::Values(std::pair{80, 25}, std::pair{120, 40}));

TEST_F(ResidentTest, AMarkedBlockIsTypedIntoCat) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'cat > OUT.TXT'");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NO_FATAL_FAILURE(viewGardenFind(tmux));
    ASSERT_NO_FATAL_FAILURE(markFromTheFirstPosition(tmux));
    oneByOne(tmux, {"Down", "Down"});
    tmux.sendKeys({"e"});
    // The letter's lines within a paragraph are joined by a blank; the block ends with Enter.
    EXPECT_TRUE(waitForFile("OUT.TXT",
                            "The figures for the northern region were late because the warehouse "
                            "in Millbrook changed its stock system in March.  We now have the "
                            "complete n\n"))
        << file("OUT.TXT");
}

TEST_F(ResidentTest, ABlockLongerThanTheCallBlockArrivesWholeAndOnce) {
    std::ofstream big(dir_ / "BIG.TXT");
    big << "zebra start\r\n";
    for (int line = 1; line <= 120; ++line)
        big << "line " << 1000 + line << " of the long block, words to fill it up\r\n";
    big.close();
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'cat > OUT.TXT'");
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    tmux.sendKeys({"-l", "zebra"});
    tmux.sendKeys({"M-f"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere(" BIG      TXT"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    oneByOne(tmux, {"Space", "Enter"});
    ASSERT_TRUE(tmux.waitFor(3, 36, " OUTPUT "));
    tmux.sendKeys({"v"});
    ASSERT_TRUE(tmux.waitFor(1, 32, "BIG.TXT"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_NO_FATAL_FAILURE(markFromTheFirstPosition(tmux));
    oneByOne(tmux, {"End"});
    tmux.sendKeys({"e"});
    std::string expected = "zebra start\n";
    for (int line = 1; line <= 120; ++line)
        expected +=
            "line " + std::to_string(1000 + line) + " of the long block, words to fill it up\n";
    ASSERT_GT(expected.size(), 4096u) << "longer than the call block";
    bool whole = false;
    for (int i = 0; i < 200 && !whole; ++i) {
        whole = file("OUT.TXT").size() >= expected.size() - 60;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string out = file("OUT.TXT");
    // The cursor ends at the start of the page's last row: the block runs from the start to
    // the first character of a line near the end, every line once and in order, and Enter.
    ASSERT_GT(out.size(), 4096u) << out;
    const size_t lastLine = out.rfind('\n', out.size() - 2) + 1;
    EXPECT_EQ(expected.compare(0, lastLine, out, 0, lastLine), 0) << out.substr(0, 300);
    EXPECT_EQ(out.substr(lastLine), expected.substr(lastLine, 1) + "\n");
}

// A profile made for vim: "-- INSERT --" at row 25, column 1 means Insert; Ins switches
// insert on, Esc off.
class ResidentOverVim : public ResidentTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ResidentTest::SetUp();
        settings::SettingsBlock block = settings::deliveredSettingsBlock();
        settings::Profile vim;
        std::copy_n(block.begin() + settings::BLOCK_PROFILE_SLOTS, settings::PROFILE_SIZE,
                    vim.bytes.begin());
        settings::encodeInsMode(vim, settings::InsMode::ReadScreenText, true, 1);
        vim.setScanRow(24);
        vim.setScanText("-- INS");
        vim.setInsertOnKeys({0x5200, 0});
        vim.setInsertOffKeys({0x011B, 0});
        vim.setPipingDelay(0);
        std::copy(vim.bytes.begin(), vim.bytes.end(),
                  block.begin() + settings::BLOCK_PROFILE_SLOTS);
        ASSERT_EQ(settings::writeQvImage(dir_ / "home" / "QV.EXE", block),
                  settings::QvWriteOutcome::Ok);
    }
};

TEST_P(ResidentOverVim, TheTextIsInsertedAndVimStaysInItsMode) {
    const bool insertMode = GetParam();
    TmuxSession tmux;
    startQv(tmux, "-- vim --clean -n NOTE.TXT");
    ASSERT_TRUE(tmux.waitForAnywhere("NOTE.TXT"));
    if (insertMode) {
        tmux.sendKeys({"i"});
        ASSERT_TRUE(tmux.waitFor(24, 0, "-- INSERT --"));
    }
    ASSERT_NO_FATAL_FAILURE(viewGardenFind(tmux));
    ASSERT_NO_FATAL_FAILURE(markFromTheFirstPosition(tmux));
    oneByOne(tmux, {"Right", "Right"});
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitFor(0, 0, "The")) << shown(tmux);
    EXPECT_TRUE(tmux.waitForScreen(
        false,
        [&](const auto& rows) { return (rows[24].rfind("-- INSERT --", 0) == 0) == insertMode; }))
        << "vim is left in the mode it was in\n"
        << shown(tmux);
    if (insertMode) tmux.sendKeys({"Escape"});
    tmux.typeLine(":w");
    EXPECT_TRUE(waitForFile("NOTE.TXT", "The\n\n")) << file("NOTE.TXT");
    tmux.typeLine(":q");
}

INSTANTIATE_TEST_SUITE_P(NormalAndInsert, ResidentOverVim, ::testing::Values(false, true));

TEST_F(ResidentTest, APausedViewResumesAtTheSameFind) {
    TmuxSession tmux;
    startQv(tmux, "");
    ASSERT_TRUE(tmux.waitForAnywhere("in-qv>"));
    ASSERT_NO_FATAL_FAILURE(viewGardenFind(tmux));
    EXPECT_TRUE(tmux.waitForAnywhere("P: Pause from Retka"));
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitForScreen(false, [](const auto& rows) {
        for (const auto& row : rows)
            if (row.find("View Find") != std::string::npos) return false;
        return true;
    })) << "the pause returns to the shell";
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("Resume Previous Function (Y/N)?:"));
    tmux.sendKeys({"y"});
    EXPECT_TRUE(tmux.waitFor(0, 54, "Hit :     1")) << "the same find\n" << shown(tmux);
    EXPECT_TRUE(tmux.waitFor(1, 54, "Line:     6"));
    EXPECT_TRUE(tmux.waitFor(1, 32, "LETTER.TXT")) << "the viewed file's name\n" << shown(tmux);
    EXPECT_TRUE(tmux.waitForAnywhere("sales of garden tools rose"));
}

TEST_F(ResidentTest, AResizeReachesTheChild) {
    TmuxSession tmux;
    startQv(tmux, "");
    ASSERT_TRUE(tmux.waitForAnywhere("in-qv>"));
    tmux.typeLine("stty size");
    ASSERT_TRUE(tmux.waitForAnywhere("25 80"));
    tmux.resize(100, 30);
    tmux.typeLine("stty size");
    EXPECT_TRUE(tmux.waitForAnywhere("30 100"));
}

// SIGTERM to qv: the terminal is put back and the child's line is hung up.
TEST_F(ResidentTest, TerminatingQvHangsTheChildUp) {
    TmuxSession tmux;
    tmux.typeLine("cd '" + dir_.string() + "' && RETKA_HOME=home exec " + QV +
                  " -- sh -c 'trap \"echo hung-up > HUP.TXT; exit\" HUP; echo child-\"\"up; "
                  "while :; do sleep 0.05; done'");
    // The command line shows child-""up: the output, once qv runs the child.
    ASSERT_TRUE(tmux.waitForAnywhere("child-up"));
    const std::string pid = tmux.panePid();
    ASSERT_FALSE(pid.empty());
    ::kill(std::stoi(pid), SIGTERM);
    EXPECT_TRUE(waitForFile("HUP.TXT", "hung-up\n")) << file("HUP.TXT");
}

TEST_F(ResidentTest, WithoutATerminalQvDoesNotStayResident) {
    const std::string command =
        "cd '" + dir_.string() + "' && RETKA_HOME=home " + QV + " < /dev/null > out.txt 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(file("out.txt").find("qv: staying resident needs a terminal"), std::string::npos)
        << file("out.txt");
}

TEST_F(ResidentTest, AProgramThatCannotRunIsSaidSo) {
    TmuxSession tmux;
    startQv(tmux, "-- ./no-such-program; echo status=$?");
    EXPECT_TRUE(
        tmux.waitForAnywhere("qv: cannot run ./no-such-program: No such file or directory"));
    EXPECT_TRUE(tmux.waitForAnywhere("status=127"));
}

} // namespace
} // namespace retka::testing

namespace retka::testing {
namespace {

TEST_F(ResidentTest, TheWindowTitleNamesTheViewedFileWhileTheModuleIsUp) {
    TmuxSession tmux;
    startQv(tmux, "");
    ASSERT_TRUE(tmux.waitForAnywhere("in-qv>"));
    const std::string before = tmux.title();
    viewGardenFind(tmux);
    EXPECT_EQ(tmux.title(), (dir_ / "LETTER.TXT").string());
    oneByOne(tmux, {"Escape", "Escape", "Escape"});
    ASSERT_TRUE(tmux.waitForAnywhere("in-qv>"));
    for (int i = 0; i < 100 && tmux.title() != before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(tmux.title(), before) << "the child's title is back";
}

TEST_F(ResidentTest, AChildThatEndsOnTheAlternateScreenLeavesTheTerminalOnTheMainOne) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'printf \"\\033[?1049hon the alternate screen\"; sleep 0.3; exit 3'; "
                  "echo status=$?");
    ASSERT_TRUE(tmux.waitForAnywhere("status=3"));
    EXPECT_FALSE(tmux.onAlternateScreen());
}

TEST_F(ResidentTest, AChildThatChangesScreensWhileTheModuleIsUpIsShownOnItsNewScreen) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'while [ ! -f go ]; do sleep 0.05; done; "
                  "printf \"\\033[?1049hon the alternate screen\"; sleep 30'");
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    std::ofstream(dir_ / "go") << "";
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the child's output: unseen
    oneByOne(tmux, {"Escape", "Escape"});                        // the text step, then the main bar
    ASSERT_TRUE(tmux.waitFor(0, 0, "on the alternate screen")) << shown(tmux);
    EXPECT_TRUE(tmux.onAlternateScreen());
}

} // namespace
} // namespace retka::testing

namespace retka::testing {
namespace {

// Modes the child set before the hot key are off while the module draws and reads keys, and
// on again after it; modes it set while the module was up reach the terminal on its return.
TEST_F(ResidentTest, TheTerminalIsLeftInTheModesTheChildLastSet) {
    TmuxSession tmux;
    // The quotes keep the command line from showing the words waited for.
    startQv(tmux,
            "-- sh -c 'printf \"\\033[?1000h\\033[?2004h\"; echo be\"\"fore; "
            "while [ ! -f go ]; do sleep 0.05; done; "
            "printf \"\\033[?1h\\033=\\033[?1006h\\033[?1002h\\033[?25l\"; echo modes-\"\"set; "
            "exec cat -v'");
    ASSERT_TRUE(tmux.waitForAnywhere("before"));
    EXPECT_EQ(tmux.format("#{mouse_standard_flag}"), "1");
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    EXPECT_EQ(tmux.format("#{mouse_any_flag}"), "0") << "no mouse reports for the module";
    std::ofstream(dir_ / "go") << "";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    oneByOne(tmux, {"Escape", "Escape"});
    ASSERT_TRUE(tmux.waitForAnywhere("modes-set")) << shown(tmux);
    EXPECT_EQ(tmux.format("#{keypad_cursor_flag} #{keypad_flag} #{cursor_flag}"), "1 1 0");
    EXPECT_EQ(tmux.format("#{mouse_standard_flag} #{mouse_button_flag} #{mouse_sgr_flag}"),
              "0 1 1");
    // Bracketed paste is on in the terminal, and the child gets the brackets.
    tmux.paste("xyz");
    EXPECT_TRUE(tmux.waitForAnywhere("^[[200~xyz^[[201~")) << shown(tmux);
    // A mouse report of the terminal reaches the child as the terminal made it.
    tmux.sendKeys({"-l", "\x1b[<0;5;3M"});
    EXPECT_TRUE(tmux.waitForAnywhere("^[[<0;5;3M")) << shown(tmux);
}

// Origin mode and a line-drawing G0 of the child do not garble the module's screen, and are
// the child's again after it.
TEST_F(ResidentTest, TheChildsOriginModeAndCharacterSetSurviveTheModule) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'printf \"\\033[5;20r\\033[?6h\\033(0\\033[3;1HABC\"; "
                  "while [ ! -f go ]; do sleep 0.05; done; printf qq; sleep 30'");
    ASSERT_TRUE(tmux.waitFor(6, 0, "ABC")) << shown(tmux);
    tmux.sendKeys({HOT_KEY});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR")) << shown(tmux);
    EXPECT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu ")) << shown(tmux);
    EXPECT_EQ(tmux.format("#{origin_flag}"), "0");
    std::ofstream(dir_ / "go") << "";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    oneByOne(tmux, {"Escape", "Escape"});
    // Written in the child's line-drawing set at its own cursor: right after ABC.
    EXPECT_TRUE(tmux.waitFor(6, 0, "ABC\u2500\u2500")) << shown(tmux);
    EXPECT_EQ(tmux.format("#{origin_flag}"), "1");
}

// A child that ends while the module is up ends qv at once: the module is left as with Esc.
TEST_F(ResidentTest, AChildThatEndsWhileTheModuleIsUpEndsQv) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'while [ ! -f go ]; do sleep 0.05; done; echo child-\"\"done; exit 5'; "
                  "echo status=$?");
    ASSERT_NO_FATAL_FAILURE(viewGardenFind(tmux));
    std::ofstream(dir_ / "go") << "";
    EXPECT_TRUE(tmux.waitForAnywhere("status=5")) << shown(tmux);
    EXPECT_TRUE(tmux.waitForAnywhere("child-done")) << "the child's last output is shown";
    EXPECT_EQ(shown(tmux).find("View Find"), std::string::npos) << shown(tmux);
}

// The same during an export to a disk file: the export is closed as Esc closes it, with the
// block in it.
TEST_F(ResidentTest, AnExportInProgressIsClosedWhenTheChildEnds) {
    TmuxSession tmux;
    startQv(tmux, "-- sh -c 'while [ ! -f go ]; do sleep 0.05; done; exit 4'; echo status=$?");
    ASSERT_NO_FATAL_FAILURE(viewGardenFind(tmux));
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitForAnywhere("Export to:"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    tmux.sendKeys({"d"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT TARGET DRIVE\\PATH"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere(" ENTER FILE NAME ")) << shown(tmux);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    tmux.sendKeys({"-l", "EXP.TXT"});
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("POSITION CURSOR AT BEGINNING")) << shown(tmux);
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitForAnywhere("POSITION CURSOR AT END"));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    oneByOne(tmux, {"Down", "Down"});
    tmux.sendKeys({"e"});
    ASSERT_TRUE(tmux.waitForAnywhere("R: Redefine Export")) << shown(tmux);
    std::ofstream(dir_ / "go") << "";
    EXPECT_TRUE(tmux.waitForAnywhere("status=4")) << shown(tmux);
    EXPECT_NE(file("EXP.TXT").find("The figures for the northern region"), std::string::npos)
        << file("EXP.TXT");
}

} // namespace
} // namespace retka::testing
