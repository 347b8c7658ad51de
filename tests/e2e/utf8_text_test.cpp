// Linux text as users have it: a UTF-8 file beside a PC one, searched by a text typed in the
// field or given in the shell, found alike, and shown with its accents in the viewer.
#include "tests/e2e/host_files.h"
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

class Utf8TextTest : public ::testing::Test {
protected:
    Utf8TextTest() {
        char pattern[] = "/tmp/retka-utf8-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory / "MENU.TXT", std::ios::binary)
            << "Breakfast\r\nLe caf\xC3\xA9 est ouvert \xE2\x80\x94 enfin.\r\n";
        std::ofstream(directory / "OLD.TXT", std::ios::binary)
            << "Notes\r\nmore notes\r\nUn caf\x82 noir\r\n";
        std::ofstream(directory / "PLAIN.TXT", std::ios::binary) << "no coffee here\r\n";
    }
    ~Utf8TextTest() override {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    // The index of finds that a batch run writes.
    std::string batchIndex(const std::string& arguments) {
        fs::remove(directory / "OUT.QVD");
        const std::string command = "cd '" + directory.string() + "' && '" + QV +
                                    "' /N /VW /CI /O OUT.QVD " + arguments + " < /dev/null 2>&1";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << arguments;
        return contentOf(directory / "OUT.QVD");
    }
    fs::path directory;
};

TEST_F(Utf8TextTest, TheShellsTextFindsTheUtf8AndThePcFileAlike) {
    const std::string index = batchIndex("'\"caf\xC3\xA9\"'");
    const std::string utf8Record = "FILE: C:\\MENU.TXT\r\nLINE:      2\r\n";
    const std::string pcRecord = "FILE: C:\\OLD.TXT\r\nLINE:      3\r\n";
    EXPECT_NE(index.find(utf8Record), std::string::npos) << index;
    EXPECT_NE(index.find(pcRecord), std::string::npos) << index;
    EXPECT_EQ(index.find("PLAIN"), std::string::npos);
    // The same finds with exactness A forgiving the missing accent.
    const std::string forgiving = batchIndex("/EA '\"cafe\"'");
    EXPECT_NE(forgiving.find(utf8Record), std::string::npos) << forgiving;
    EXPECT_NE(forgiving.find(pcRecord), std::string::npos) << forgiving;
}

TEST_F(Utf8TextTest, ATextTypedInTheFieldFindsTheUtf8FileAndTheViewerShowsItsAccents) {
    TmuxSession tmux;
    tmux.typeLine("cd '" + directory.string() + "' && clear && " + QV + " /N");
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER TEXT TO GO FOR"));
    tmux.sendKeys({"caf\xC3\xA9"});
    ASSERT_TRUE(tmux.waitFor(5, 9, "caf\xC3\xA9")) << "the field shows what was typed";
    tmux.sendKeys({"M-f"});
    ASSERT_TRUE(tmux.waitForAnywhere("ENTER OR EDIT DRIVE\\PATH NAME"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForAnywhere("Select Source Files"));
    // A marks every file; the list reads its keys afresh (type-ahead is flushed), and the
    // marks show only as attributes, so Enter follows after a moment.
    tmux.sendKeys({"a"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(3, 36, " OUTPUT "));
    tmux.sendKeys({"v"});
    ASSERT_TRUE(tmux.waitFor(1, 32, "MENU.TXT"));
    EXPECT_TRUE(tmux.waitFor(1, 54, "Line:     2"));
    EXPECT_EQ(tmux.title(), (directory / "MENU.TXT").string()) << "the host file in the title";
    // One cell per character: the accent, and the stand-in for the dash the PC set lacks.
    EXPECT_TRUE(tmux.waitForAnywhere("Le caf\xC3\xA9 est ouvert \xE2\x96\xAC enfin."));
    tmux.sendKeys({"Enter"}); // the next find
    ASSERT_TRUE(tmux.waitFor(1, 32, "OLD.TXT"));
    // The delivered profile hides the bytes from 80h of a file in the PC's own code page.
    EXPECT_TRUE(tmux.waitForAnywhere("Un caf noir"));
    EXPECT_EQ(tmux.title(), (directory / "OLD.TXT").string());
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitForAnywhere("SUMMARY"));
    tmux.sendKeys({"Escape"});
    tmux.sendKeys({"q"});
}

TEST_F(Utf8TextTest, ExportFilesInUtf8ForTheEditorsOfTheHost) {
    const std::string pc = batchIndex("/C0 '\"caf\xC3\xA9\"'");
    EXPECT_NE(pc.find("   caf\x82\r\n"), std::string::npos) << "the PC's code page by default";
    const std::string utf8 = batchIndex("/U /C0 '\"caf\xC3\xA9\"'");
    EXPECT_NE(utf8.find("   caf\xC3\xA9\r\n"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("Le caf\xC3\xA9 est ouvert \xE2\x96\xAC enfin.\r\n"), std::string::npos)
        << utf8;
    EXPECT_EQ(utf8.find('\x82'), std::string::npos) << "no byte of the PC's code page is left";
}

TEST_F(Utf8TextTest, TheFindMapNamesTheHostFileBehindEachAlias) {
    std::ofstream(directory / "Caf\xC3\xA9 menu.txt", std::ios::binary) << "one caf\xC3\xA9\r\n";
    const std::string command =
        "cd '" + directory.string() + "' && '" + QV +
        "' /N /H /VW /CI /O OUT.QVD '\"caf\xC3\xA9\"' < /dev/null 2> errors.txt";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "C:\\CAF_ME~1.TXT\t" + (directory / "Caf\xC3\xA9 menu.txt").string() + "\n" +
                       "C:\\MENU.TXT\t" + (directory / "MENU.TXT").string() + "\n" +
                       "C:\\OLD.TXT\t" + (directory / "OLD.TXT").string() + "\n");
    EXPECT_NE(contentOf(directory / "errors.txt").find("is the DOS alias of a host file"),
              std::string::npos);
}

} // namespace
} // namespace retka::testing
