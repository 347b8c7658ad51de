// Two groups and their operator given from the shell: a batch run of the command tail finds
// what the same request typed in the text step finds, for AND, NOT, OR and NEARBY.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;

constexpr KeyCode KEY_ALT_F = 0x2100, KEY_F7 = 0x4100;

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFiles(testing::ModuleHarness& harness) {
    const std::pair<const char*, const char*> files[] = {
        {"ALPHA.TXT", "a cat sat on the mat\r\n"},
        {"CHARLIE.TXT", "the cat and the dog\r\n"},
        {"DELTA.TXT", "dogs only\r\n"},
        {"NEAR.TXT", "cat\r\nx\r\ndog\r\n"},
        {"FAR.TXT", "cat\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\ndog\r\n"},
    };
    for (const auto& [name, text] : files) {
        std::ofstream(harness.driveC / name, std::ios::binary) << text;
    }
}

struct OperatorCase {
    const char* name;
    const char* option; // on the command line
    int presses;        // of F7 in the text step, from AND
};

// The export of "cat" in Group 1 and "dog" in Group 2 as typed on the screens.
std::string typedExport(const OperatorCase& c) {
    testing::ModuleHarness harness;
    writeFiles(harness);
    harness.initialise();
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_PGDN});
    harness.type("dog");
    for (int i = 0; i < c.presses; ++i) harness.keys({KEY_F7});
    harness.keys({KEY_ALT_F});
    if (std::string(c.name) == "NEARBY") harness.keys({KEY_ENTER}); // the dialog's five lines
    harness.keys({KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'), KEY_ENTER /* TEXT OUTPUT */,
                  KEY_ENTER /* target path */});
    harness.type("FINDS");
    harness.keys({KEY_ENTER, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty()) << "the typed run went as planned";
    return contentOf(harness.driveC / "FINDS.QVD");
}

std::string shellExport(const OperatorCase& c) {
    testing::ModuleHarness harness;
    writeFiles(harness);
    harness.segment.setCommandTail(std::string(" \"cat\" /G \"dog\" ") + c.option +
                                   " /VW /O FINDS.QVD");
    harness.initialise();
    EXPECT_EQ(harness.call(9), RESULT_DONE) << "a batch run leaves at once";
    return contentOf(harness.driveC / "FINDS.QVD");
}

TEST(ShellRequest, EachOperatorFindsWhatTheTypedRequestFinds) {
    const OperatorCase cases[] = {
        {"AND", "/LA", 0}, {"NOT", "/LN", 1}, {"OR", "/LO", 2}, {"NEARBY", "/W", 3}};
    std::vector<std::string> exports;
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string typed = typedExport(c);
        ASSERT_FALSE(typed.empty());
        EXPECT_EQ(shellExport(c), typed);
        exports.push_back(typed);
    }
    // The operators lead to different finds, so the comparison above says something.
    EXPECT_NE(exports[0].find("CHARLIE"), std::string::npos);
    EXPECT_EQ(exports[1].find("CHARLIE"), std::string::npos) << "NOT: no file with a dog";
    EXPECT_NE(exports[1].find("ALPHA"), std::string::npos);
    EXPECT_NE(exports[2].find("DELTA"), std::string::npos) << "OR: dogs alone too";
    EXPECT_NE(exports[3].find("NEAR.TXT"), std::string::npos);
    EXPECT_EQ(exports[3].find("FAR.TXT"), std::string::npos) << "NEARBY: within five lines";
    EXPECT_NE(exports[0].find("FAR.TXT"), std::string::npos) << "AND: anywhere in the file";
}

} // namespace
} // namespace retka::module
