// setqv's own command line: --help and --version on standard output with status 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace retka::testing {
namespace {

// The status stays -1 when the pipe cannot be opened, and is also -1 when setqv ends by a signal,
// so neither can pass for an exit code.
struct Output {
    std::string text;
    int status = -1;
};

Output runSetqv(const std::string& arguments) {
    const std::string command =
        std::string(RETKA_BINARY_DIR) + "/bin/setqv " + arguments + " 2>/dev/null";
    Output out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, got);
    // pclose waits for the process and returns a wait status, not the exit code: an exit with 2
    // has to be unpacked by WEXITSTATUS.
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(SetqvCommandLine, HelpVersionAndAnythingElse) {
    const Output help = runSetqv("--help");
    EXPECT_EQ(help.status, 0);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(help.text.rfind("usage: setqv [--help | --version]", 0), 0u) << help.text;
    EXPECT_NE(help.text.find("QV.EXE in the current directory"), std::string::npos);
    const Output version = runSetqv("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "setqv (Retka) " RETKA_VERSION "\n");
    const Output other = runSetqv("/X");
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.text, "");
}

} // namespace
} // namespace retka::testing
