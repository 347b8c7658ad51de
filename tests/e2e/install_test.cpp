// An installation under a prefix of its own, used as a user would: from another directory,
// with an empty home and no Retka variable set.
#include "tests/e2e/host_files.h"
#include "tests/e2e/sample_finds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace retka::testing {
namespace {

namespace fs = std::filesystem;

class InstallTest : public ::testing::Test {
protected:
    InstallTest() {
        char pattern[] = "/tmp/retka-install-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "home");
    }
    ~InstallTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    int shell(const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // The samples searched in a fresh copy of them, by the given qv, in batch mode.
    std::string exportOf(const fs::path& qv, const std::string& name, std::string& errors) {
        const fs::path work = root / name;
        fs::copy(fs::path(RETKA_SOURCE_DIR) / "samples", work);
        const fs::path errorFile = root / (name + ".errors");
        const int status =
            shell("cd '" + work.string() + "' && env -u RETKA_HOME -u XDG_CONFIG_HOME HOME='" +
                  (root / "home").string() + "' '" + qv.string() +
                  "' /N /VW /O 'C:\\OUT.QVD' /CI '\"report\"' < /dev/null > /dev/null 2> '" +
                  errorFile.string() + "'");
        EXPECT_EQ(status, 0) << qv;
        errors = contentOf(errorFile);
        return contentOf(work / "OUT.QVD");
    }
    fs::path root;
};

TEST_F(InstallTest, AnInstalledQvFindsItsSettingsAndExportsAsTheBuiltOne) {
    const fs::path prefix = root / "prefix";
    ASSERT_EQ(shell(std::string(CMAKE_PROGRAM) + " --install '" RETKA_BINARY_DIR "' --prefix '" +
                    prefix.string() + "' > /dev/null"),
              0);
    for (const char* file : {"bin/qv", "bin/qvdw3", "share/retka/QV.EXE", "share/man/man1/qv.1.gz",
                             "share/man/man1/qvdw3.1.gz", "share/doc/retka/README.md",
                             "share/doc/retka/guide.md", "share/doc/retka/copyright"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }

    std::string installedErrors, builtErrors;
    const std::string installed = exportOf(prefix / "bin" / "qv", "installed", installedErrors);
    const std::string built =
        exportOf(fs::path(RETKA_BINARY_DIR) / "bin" / "qv", "built", builtErrors);
    // Only the word on the alias of a file with finds: no word on the settings.
    EXPECT_EQ(installedErrors, builtErrors) << "the settings in share/retka are found";
    EXPECT_EQ(installedErrors.find("QV.EXE"), std::string::npos) << installedErrors;
    EXPECT_EQ(installed, built);
    EXPECT_EQ(installed, REPORT_INDEX);
    EXPECT_TRUE(fs::is_empty(root / "home")) << "reading the settings writes nothing there";
}

} // namespace
} // namespace retka::testing
