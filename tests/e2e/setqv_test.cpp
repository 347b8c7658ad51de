// setqv in a real terminal on a scratch copy of the delivered QV.EXE, then qv on what it saved.
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <thread>

namespace retka::testing {
namespace {

// The programs are started from here and the delivered QV.EXE is copied or read from here; setqv
// itself always runs with another directory as its current one.
const std::string BIN = std::string(RETKA_BINARY_DIR) + "/bin";

// A file that cannot be opened reads as an empty vector, so check the size before relying on fixed
// offsets.
std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The low byte comes first: the bytes 00h 43h give 4300h. Past the end, at() throws instead of
// reading stray memory.
uint16_t wordAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

// Whether a captured row (with attributes) holds the text with a green background on it.
bool greenBehind(const TmuxSession& tmux, const std::string& text) {
    // qv draws in its own time, so the screen is captured afresh up to 100 times with 50 ms
    // between, five seconds plus the time tmux takes.
    for (int i = 0; i < 100; ++i) {
        for (const std::string& row : tmux.screen(true)) {
            const size_t at = row.find(text);
            if (at == std::string::npos) continue;
            // The last escape sequence at or before the text is the one that sets the colours in
            // force there.
            const size_t sgr = row.rfind("\x1b[", at);
            if (sgr == std::string::npos) continue;
            // A semicolon at both ends lets one search find the code in any position: ESC[37;42m
            // becomes ";37;42;", which holds ";42;", while a code of 142 would not match.
            const std::string codes = ";" + row.substr(sgr + 2, row.find('m', sgr) - sgr - 2) + ";";
            if (codes.find(";42;") != std::string::npos) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(SetqvEndToEnd, SelectTwoProgramsChangeTheKeyAndColoursSaveAndQvShowsThem) {
    char pattern[] = "/tmp/retka-setqv-e2e-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::copy_file(BIN + "/QV.EXE", dir / "QV.EXE");

    TmuxSession tmux;
    // The copy lies in the current directory, where setqv picks it up. The typed line shows "$?"
    // and not a digit, so the later wait for "setqv-status=0" can match only what echo prints
    // after setqv has ended.
    tmux.typeLine("cd " + dir.string() + " && clear && " + BIN + "/setqv; echo setqv-status=$?");
    ASSERT_TRUE(tmux.waitFor(0, 26, "           Retka            "));
    ASSERT_TRUE(tmux.waitFor(3, 14, "0 Programs have been selected for use with Retka"));
    tmux.sendKeys({"a"});
    ASSERT_TRUE(tmux.waitFor(9, 10, "ASCII (editor)"));
    tmux.sendKeys({"Space", "Down", "Space"});
    ASSERT_TRUE(tmux.waitFor(21, 10, "You have selected 2 programs."));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(3, 14, "2 Programs have been selected for use with Retka"));
    tmux.sendKeys({"b"});
    ASSERT_TRUE(tmux.waitFor(17, 19, "    Type the new Command Key:"));
    tmux.sendKeys({"F9"});
    ASSERT_TRUE(tmux.waitFor(22, 34, " Okay? (Y/N) "));
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor(4, 14, "         To Activate Retka, press:  F9"));
    tmux.sendKeys({"d"});
    ASSERT_TRUE(tmux.waitForAnywhere("SELECT COLORS"));
    tmux.sendKeys({"Right", "Enter"}); // interior background blue -> green
    ASSERT_TRUE(tmux.waitFor(19, 15, "J. Save Changes and Exit to DOS"));
    tmux.sendKeys({"j"});
    ASSERT_TRUE(tmux.waitFor(8, 24, "RETKA WILL ALWAYS START WITH:"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("Press any key to continue"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("setqv-status=0"));

    // The exit status has been seen by now, so setqv is done writing.
    const std::vector<uint8_t> exe = bytesOf(dir / "QV.EXE");
    ASSERT_EQ(exe.size(), 1536u);
    EXPECT_EQ(exe[0], 'M');
    // The settings are addressed from byte 512 of the file. 188 is such an offset too: the first
    // slot's name is read at 512 + 188 below, and the next slots follow 50 bytes apart, at 238 and
    // 288.
    EXPECT_EQ(wordAt(exe, 512 + 42), 188) << "source: the first slot";
    EXPECT_EQ(wordAt(exe, 512 + 44), 188) << "target: the first slot";
    // Scan code 43h in the high byte, no character in the low one.
    EXPECT_EQ(wordAt(exe, 512 + 46), 0x4300) << "F9";
    // The explicit length of 4 keeps the closing zero byte in the comparison.
    EXPECT_EQ(std::string(exe.begin() + 512 + 48, exe.begin() + 512 + 52), std::string("F9 \0", 4));
    // The high digit is the background: blue 1 became green 2, and the foreground Fh stayed.
    EXPECT_EQ(exe[512 + 168], 0x2F) << "interior: 1Fh with the next background";
    EXPECT_EQ(std::string(exe.begin() + 512 + 188, exe.begin() + 512 + 202), "ASCII (editor)");
    EXPECT_EQ(std::string(exe.begin() + 512 + 238, exe.begin() + 512 + 252), "BankStreet    ");
    // Two programs were selected, so the third slot must still be free.
    EXPECT_EQ(std::string(exe.begin() + 512 + 288, exe.begin() + 512 + 297), "available");
    const std::vector<uint8_t> usr = bytesOf(dir / "QV.USR");
    ASSERT_EQ(usr.size(), 1678u);
    EXPECT_EQ(wordAt(usr, 0), 33);
    EXPECT_EQ(wordAt(usr, 2), 0);
    EXPECT_EQ(wordAt(usr, 4), 0);
    EXPECT_EQ(wordAt(usr, 6), 0);
    EXPECT_EQ(wordAt(usr, 8), 1);
    EXPECT_EQ(wordAt(usr, 10), 0xFFFF);

    // RETKA_HOME points qv at the scratch directory, so it draws with the settings just saved.
    tmux.typeLine("clear && RETKA_HOME=" + dir.string() + " " + BIN + "/qv /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    EXPECT_TRUE(greenBehind(tmux, " AND ")) << "qv draws the box interior in the saved colour";
    std::filesystem::remove_all(dir);
}

TEST(SetqvEndToEnd, WithoutQvExeHereTheInstalledOneIsCopiedToTheUsersConfig) {
    char pattern[] = "/tmp/retka-setqv-home-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::create_directories(dir / "work");
    TmuxSession tmux;
    // XDG_CONFIG_HOME keeps the test out of the real user's configuration and fixes where the copy
    // must appear.
    tmux.typeLine("cd " + (dir / "work").string() + " && clear && XDG_CONFIG_HOME=" + dir.string() +
                  "/cfg " + BIN + "/setqv; echo setqv-status=$?");
    ASSERT_TRUE(tmux.waitFor(1, 26, "     SETQV Program  2.0     "));
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitForAnywhere("OK to quit without saving"));
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForAnywhere("setqv-status=0"));
    EXPECT_TRUE(tmux.waitForAnywhere("setqv: copied the installed settings"));
    // Leaving without saving must keep the copy identical byte for byte.
    EXPECT_EQ(bytesOf(dir / "cfg" / "retka" / "QV.EXE"), bytesOf(BIN + "/QV.EXE"));
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "QV.EXE"));
    EXPECT_FALSE(std::filesystem::exists(dir / "cfg" / "retka" / "QV.USR")) << "nothing saved";
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace retka::testing
