// Files replaced whole or not at all, whichever step fails.
#include "settings/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace retka::settings {
namespace {

// A file that cannot be opened yields an empty vector, the same as an empty file.
std::vector<uint8_t> contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileReplace, AFailureAtAnyStepLeavesNewFilesAbsentAndOldOnesAsTheyWere) {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/retka-replace-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::filesystem::path fresh = dir / "NEW.DAT", old = dir / "OLD.DAT";
    const std::vector<uint8_t> oldBytes = {1, 2, 3};
    // One target does not exist yet and the other does. The new contents differ from the old in
    // length as well as value, so a partial replacement would show.
    const std::vector<FileContents> files = {{fresh, {9, 9}}, {old, {7, 7, 7, 7}}};
    int steps = 0;
    for (int step = 0; step == 0 || step < steps; ++step) {
        SCOPED_TRACE(step);
        std::filesystem::remove(fresh);
        std::ofstream(old, std::ios::binary).write("\1\2\3", 3);
        int calls = 0;
        // The callback stands in for the system: a non-zero return is taken as the errno of that
        // step, and its text must come back as the reason.
        const ReplaceResult result = replaceFiles(files, [&](int at) {
            ++calls;
            return at == step ? EIO : 0;
        });
        if (step == 0) steps = calls;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, std::strerror(EIO));
        EXPECT_FALSE(std::filesystem::exists(fresh));
        EXPECT_EQ(contentsOf(old), oldBytes);
        // The one entry left is OLD.DAT, so no temporary file stays behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()),
                  1);
    }
    EXPECT_TRUE(replaceFiles(files).ok);
    EXPECT_EQ(contentsOf(fresh), files[0].bytes);
    EXPECT_EQ(contentsOf(old), files[1].bytes);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace retka::settings
