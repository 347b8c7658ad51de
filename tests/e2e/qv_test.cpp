// qv /N in a real terminal, as the user sees it.
#include "tests/e2e/host_files.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace retka::testing {
namespace {

const std::string SAMPLES = std::string(RETKA_SOURCE_DIR) + "/samples";

// The column at which the reverse-video highlight starts on a captured row with attributes.
int highlightColumn(const std::string& row) {
    // tmux writes the highlight (black on white) as SGR 30 and 47 in some order.
    std::regex sgr("\x1b\\[([0-9;]*)m");
    int column = 0;
    bool highlighted = false;
    for (size_t i = 0; i < row.size();) {
        std::smatch m;
        std::string rest = row.substr(i);
        if (std::regex_search(rest, m, sgr, std::regex_constants::match_continuous)) {
            std::string codes = ";" + m[1].str() + ";";
            if (codes.find(";47;") != std::string::npos)
                highlighted = true;
            else if (codes.find(";44;") != std::string::npos)
                highlighted = false;
            i += m.length(0);
            continue;
        }
        if (highlighted) return column;
        ++i;
        while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
        ++column;
    }
    return -1;
}

// Waits (ten seconds at most) until the main bar's highlight starts at the column.
bool barAt(const TmuxSession& tmux, int column) {
    for (int i = 0; i < 200; ++i) {
        if (highlightColumn(tmux.screen(true)[1]) == column) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(QvEndToEnd, MainBarMovesAndQuitGivesTheShellBack) {
    TmuxSession tmux;
    tmux.typeLine("cd " + SAMPLES + " && clear && echo before-qv");
    ASSERT_TRUE(tmux.waitFor(0, 0, "before-qv"));
    auto before = tmux.screen();

    tmux.typeLine(QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"))
        << "a normal activation opens on the text step";
    tmux.sendKeys({"Escape"});
    EXPECT_TRUE(barAt(tmux, 3)) << "Esc leaves the text step; the bar starts on Text?";
    EXPECT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu ")) << tmux.screen()[0];
    EXPECT_TRUE(tmux.waitFor(1, 3, "Text?  Drive\\Directory?"));
    EXPECT_TRUE(tmux.waitFor(0, 0, "╔═"));
    for (const auto& row : tmux.screen()) {
        EXPECT_EQ(row.find("ENTER TEXT TO GO FOR"), std::string::npos) << "the text box is gone";
    }

    tmux.sendKeys({"Right"});
    EXPECT_TRUE(barAt(tmux, 10)) << "Right moves the bar to Drive\\Directory?";

    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor(0, 0, "before-qv"));
    auto after = tmux.screen();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1].find("qv /N"), std::string::npos) << "the command line is still there";
    EXPECT_TRUE(tmux.waitFor(2, 0, "$")) << "and the prompt is back";
}

} // namespace
} // namespace retka::testing

namespace retka::testing {
namespace {

// The attributes tmux reports for the cell at a column of a row captured with -e: the SGR
// codes in force there, as one string.
std::string sgrAt(const std::string& row, int column) {
    std::regex sgr("\x1b\\[([0-9;]*)m");
    std::string codes;
    int at = 0;
    for (size_t i = 0; i < row.size();) {
        std::smatch m;
        std::string rest = row.substr(i);
        if (std::regex_search(rest, m, sgr, std::regex_constants::match_continuous)) {
            std::string c = m[1].str();
            codes = (c.empty() || c == "0") ? "" : codes + ";" + c;
            i += m.length(0);
            continue;
        }
        if (at == column) return codes;
        ++i;
        while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
        ++at;
    }
    return codes;
}

void slowly(TmuxSession& tmux, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        tmux.sendKeys({key});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

TEST(QvEndToEnd, WholeSearchViewsFindsAndSummarises) {
    TmuxSession tmux;
    tmux.typeLine("cd " + SAMPLES + " && clear");
    tmux.typeLine(QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    // Two words in Group 1, accepted all at once.
    slowly(tmux, {"garden", "Tab", "kitchen", "M-f"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
    slowly(tmux, {"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("Select Source Files"));
    EXPECT_TRUE(tmux.waitForAnywhere(" LETTER   TXT      602 "));
    EXPECT_TRUE(tmux.waitForAnywhere(" QUARTE~1 TXT      490 ")) << "a long name under its alias";
    // LETTER is the third entry; Space marks it and moves on, so NOTES is two further down.
    slowly(tmux, {"Down", "Down", "Space", "Down", "Space", "Enter"});
    ASSERT_TRUE(tmux.waitFor(3, 36, " OUTPUT "));
    slowly(tmux, {"v"});
    ASSERT_TRUE(tmux.waitFor(0, 32, "View Find"));
    ASSERT_TRUE(tmux.waitFor(1, 32, "LETTER.TXT"));
    EXPECT_TRUE(tmux.waitFor(0, 54, "Hit :     1"));
    EXPECT_TRUE(tmux.waitFor(1, 54, "Line:     6"));
    // The find's first character, in attribute F0h: black on white, blinking.
    auto rows = tmux.screen(true);
    int findRow = -1;
    for (int r = 4; r < 21; ++r) {
        if (tmux.screen()[r].find("garden tools rose") != std::string::npos) findRow = r;
    }
    ASSERT_GE(findRow, 4);
    int column = static_cast<int>(tmux.screen()[findRow].find("garden tools rose"));
    std::string codes = sgrAt(rows[findRow], column);
    EXPECT_NE(codes.find(";5"), std::string::npos) << codes;
    EXPECT_NE(codes.find("30"), std::string::npos) << codes;
    EXPECT_NE(codes.find("47"), std::string::npos) << codes;
    EXPECT_EQ(sgrAt(rows[findRow], column + 1).find(";5"), std::string::npos) << "only the first";

    slowly(tmux, {"Enter"});
    EXPECT_TRUE(tmux.waitFor(0, 54, "Hit :     2")) << "kitchen, the next find";
    slowly(tmux, {"Enter"});
    EXPECT_TRUE(tmux.waitFor(1, 32, "NOTES.TXT"));
    slowly(tmux, {"Escape"});
    ASSERT_TRUE(tmux.waitFor(1, 32, "SUMMARY"));
    EXPECT_TRUE(tmux.waitFor(4, 0, " LETTER   TXT        2"));
    EXPECT_TRUE(tmux.waitFor(5, 0, "#NOTES    TXT        1")) << "left with Esc: partly searched";
    EXPECT_TRUE(tmux.waitFor(21, 62, "Total Finds:     3"));
    slowly(tmux, {"Escape"});
    ASSERT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu "));
    slowly(tmux, {"q"});
    EXPECT_TRUE(tmux.waitForAnywhere("$ ")) << "the shell is back";
}

} // namespace
} // namespace retka::testing

namespace retka::testing {
namespace {

TEST(QvEndToEnd, FileListShowsTheSamplesAndBrowsesOne) {
    TmuxSession tmux;
    tmux.typeLine("cd " + SAMPLES + " && clear");
    tmux.typeLine(QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    slowly(tmux, {"Escape", "d"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
    slowly(tmux, {"Enter"});
    ASSERT_TRUE(tmux.waitFor(1, 26, "Select Source Files"));
    EXPECT_TRUE(tmux.waitFor(2, 0, "Path: C:\\"));
    // Every sample with its size and date; the long name under its alias.
    int letterRow = -1;
    for (int r = 4; r < 20; ++r) {
        const std::string row = tmux.screen()[r];
        if (row.rfind(" LETTER   TXT      602 ", 0) == 0) letterRow = r;
    }
    ASSERT_GE(letterRow, 4) << "LETTER.TXT with its size";
    const std::string letter = tmux.screen()[letterRow];
    EXPECT_TRUE(std::regex_search(letter, std::regex("602 [0-9]{2}-[0-9]{2}-[0-9]{2}"))) << letter;
    EXPECT_TRUE(tmux.waitForAnywhere(" QUARTE~1 TXT      490 "));
    // Down to LETTER, then B browses it from its first line.
    std::vector<std::string> downs(static_cast<size_t>(letterRow - 4), "Down");
    slowly(tmux, downs);
    slowly(tmux, {"b"});
    ASSERT_TRUE(tmux.waitFor(4, 0, "Dear Ms. Hollander,"));
    EXPECT_TRUE(tmux.waitForAnywhere("Top/Bottom of File"));
    slowly(tmux, {"Escape"});
    ASSERT_TRUE(tmux.waitFor(1, 26, "Select Source Files")) << "Esc comes back to the list";
    // The long host name opens under its alias: three entries further down.
    slowly(tmux, {"Down", "Down", "Down", "b"});
    EXPECT_TRUE(tmux.waitFor(4, 0, "Quarterly report, northern region (draft)"));
    slowly(tmux, {"Escape"});
    ASSERT_TRUE(tmux.waitFor(1, 26, "Select Source Files"));
    slowly(tmux, {"Escape"});
    ASSERT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu "));
    slowly(tmux, {"q"});
    EXPECT_TRUE(tmux.waitForAnywhere("$ "));
}

// Esc on the text step has been taken (and no key that follows can join it as Alt).
bool textStepLeft(const TmuxSession& tmux) {
    for (int i = 0; i < 200; ++i) {
        auto rows = tmux.screen();
        bool boxShown = false;
        for (const auto& row : rows)
            boxShown |= row.find("ENTER TEXT TO GO FOR") != std::string::npos;
        if (!boxShown && !rows.empty() && rows[0].find(" Retka Main Menu ") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The console has no alternate screen: qv clears what it drew when it ends.
TEST(QvEndToEnd, QuitOnATerminalWithoutAlternateScreenLeavesNothingBehind) {
    TmuxSession tmux;
    tmux.withoutAlternateScreen();
    tmux.typeLine("cd " + SAMPLES + " && clear");
    tmux.typeLine("TERM=linux " + QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(textStepLeft(tmux));
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor(0, 0, "$")) << "the screen is cleared, the prompt at its top";
    for (const auto& row : tmux.screen()) {
        EXPECT_EQ(row.find("Main Menu"), std::string::npos) << row;
        EXPECT_EQ(row.find("Drive\\Directory?"), std::string::npos) << row;
    }
}

// A terminal too small for the screen shows a notice; keys typed then must not act unseen.
TEST(QvEndToEnd, KeysTypedWhileTheTerminalIsTooSmallDoNothing) {
    TmuxSession tmux;
    tmux.typeLine("cd " + SAMPLES + " && clear");
    tmux.typeLine(QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(textStepLeft(tmux));
    tmux.resize(60, 20);
    ASSERT_TRUE(tmux.waitFor(0, 0, "Retka needs a terminal of at least 80 x 25"));
    tmux.sendKeys({"Right", "q"}); // would move the bar and quit
    ASSERT_TRUE(tmux.waitForBell()) << "refused keys ring the bell";
    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu ")) << "qv is still running";
    EXPECT_TRUE(barAt(tmux, 3)) << "the bar did not move unseen";
    tmux.sendKeys({"q"});
    EXPECT_TRUE(tmux.waitForAnywhere("$"));
}

} // namespace
} // namespace retka::testing
