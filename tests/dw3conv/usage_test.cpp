// qvdw3 --help and the manual page name the same options.
#include "dw3conv/command_line.h"
#include "tests/man/usage_options.h"

#include <gtest/gtest.h>

namespace retka::dw3conv {
namespace {

// Compares the options named in the help text and in the manual page with one fixed set, then
// checks what the parser accepts and refuses. A new option must therefore be added to the text,
// the page and the set together.
TEST(Dw3UsageAndManPage, NameTheSameOptions) {
    const auto usage = testing::usageOptions(dw3UsageText());
    const auto page = testing::manPageOptions(std::string(RETKA_SOURCE_DIR) + "/man/qvdw3.1");
    const std::set<std::string> expected = {"/D:", "--help", "--version"};
    EXPECT_EQ(usage, expected);
    EXPECT_EQ(page, expected);
}

TEST(Dw3CommandLine, DrivesHelpVersionAndWhatIsRefused) {
    // The option and its drive letter may be in lower case; the letter is stored as a capital, the
    // directory as typed.
    const Dw3Options options = parseDw3CommandLine({"/d:e=/srv/dw3", "--version"});
    ASSERT_EQ(options.drives.size(), 1u);
    EXPECT_EQ(options.drives[0].letter, 'E');
    EXPECT_EQ(options.drives[0].hostDirectory, "/srv/dw3");
    EXPECT_TRUE(options.version);
    EXPECT_TRUE(options.error.empty());
    EXPECT_NE(parseDw3CommandLine({"/D:A=/x"}).error.find("cannot be mapped"), std::string::npos);
    EXPECT_NE(parseDw3CommandLine({"/D:E"}).error.find("/D:X=directory"), std::string::npos);
    EXPECT_NE(parseDw3CommandLine({"DW3.BAT"}).error.find("unknown option"), std::string::npos);
}

} // namespace
} // namespace retka::dw3conv
