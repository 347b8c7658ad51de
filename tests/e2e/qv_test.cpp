// qv /N in a real terminal, as the user sees it.
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace retka::testing {
namespace {

const std::string QV = std::string(RETKA_BINARY_DIR) + "/bin/qv";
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
            if (codes.find(";47;") != std::string::npos) highlighted = true;
            else if (codes.find(";44;") != std::string::npos) highlighted = false;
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

TEST(QvEndToEnd, MainBarMovesAndQuitGivesTheShellBack) {
    TmuxSession tmux;
    tmux.typeLine("cd " + SAMPLES + " && clear && echo before-qv");
    ASSERT_TRUE(tmux.waitFor(0, 0, "before-qv"));
    auto before = tmux.screen();

    tmux.typeLine(QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR")) << "a normal activation opens on the text step";
    tmux.sendKeys({"Escape"});
    auto barAt = [&](int column) {
        for (int i = 0; i < 200; ++i) {
            if (highlightColumn(tmux.screen(true)[1]) == column) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    EXPECT_TRUE(barAt(3)) << "Esc leaves the text step; the bar starts on Text?";
    EXPECT_TRUE(tmux.waitFor(0, 27, " Retka Main Menu ")) << tmux.screen()[0];
    EXPECT_TRUE(tmux.waitFor(1, 3, "Text?  Drive\\Directory?"));
    EXPECT_TRUE(tmux.waitFor(0, 0, "╔═"));
    for (const auto& row : tmux.screen()) {
        EXPECT_EQ(row.find("ENTER TEXT TO GO FOR"), std::string::npos) << "the text box is gone";
    }

    tmux.sendKeys({"Right"});
    EXPECT_TRUE(barAt(10)) << "Right moves the bar to Drive\\Directory?";

    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor(0, 0, "before-qv"));
    auto after = tmux.screen();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1].find("qv /N"), std::string::npos) << "the command line is still there";
    EXPECT_TRUE(tmux.waitFor(2, 0, "$")) << "and the prompt is back";
}

} // namespace
} // namespace retka::testing
