// The properties the fuzz targets hold the formats to (fuzz/format_checks.h), over every
// fixture document read with every delivered profile, and over the inputs the fuzzers found
// (tests/fixtures/fuzz/: header-* for the header rules, blocks-* for the block converters).
#include "fuzz/format_checks.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace retka::module {
namespace {

using namespace formats_test;

const char* const FIXTURES[] = {"WP42.DOC", "WP5.WP",    "WS4.WS",       "WS5.WS",
                                "MM.DOC",   "LOTUS.WK1", "SYMPHONY.WR1", "CLIENTS.DBF",
                                "WORD.DOC", "DW3.DOC",   "ASCII7.TXT"};

// Takes each file through formats it was not written for, where lengths and codes in the data make
// no sense, and expects the same properties to hold.
TEST(FormatPropertiesTest, EveryFixtureWithEveryProfile) {
    for (const char* name : FIXTURES) {
        Bytes file = readFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        // The profiles 0 to 32 are run twice, the second time with their control characters shown.
        for (int profile = 0; profile < 66; ++profile) {
            // The byte holds the block length less one, so 0, 12 and 200 mean blocks of 1, 13 and
            // 201 bytes and no value can ask for an empty block.
            for (uint8_t blockLength : {0, 12, 200}) {
                SCOPED_TRACE(::testing::Message() << name << " profile " << profile % 33
                                                  << (profile >= 33 ? " shown" : "")
                                                  << " blocks of " << 1 + blockLength);
                // The block check takes two leading bytes before the file: the profile with 80h as
                // the "shown" flag, and the block length. Round 40 gives 40 % 33 = 7, with the
                // flag 87h.
                Bytes input = {static_cast<uint8_t>(profile % 33 | (profile >= 33 ? 0x80 : 0)),
                               blockLength};
                input.insert(input.end(), file.begin(), file.end());
                EXPECT_TRUE(fuzz::blocksConvertAloneFromTheirState(input.data(), input.size()));
                // The header check gets the plain round number, 0 to 65, in the same byte. It has
                // to be set after the block check, which needs the flag form.
                input[0] = static_cast<uint8_t>(profile);
                EXPECT_TRUE(fuzz::headerRuleKeepsToTheFile(input.data(), input.size()));
            }
        }
    }
}

TEST(FormatPropertiesTest, InputsTheFuzzersFound) {
    std::filesystem::path folder = std::filesystem::path(RETKA_SOURCE_DIR) / "tests/fixtures/fuzz";
    // Fatal, because directory_iterator throws on a folder that isn't there.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++replayed;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument are needed: without them the line would
        // declare a function named input.
        Bytes input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        // The prefix of the file name chooses the check, and a name without "header-" goes to the
        // block converters.
        if (name.starts_with("header-")) {
            EXPECT_TRUE(fuzz::headerRuleKeepsToTheFile(input.data(), input.size()));
        } else {
            EXPECT_TRUE(fuzz::blocksConvertAloneFromTheirState(input.data(), input.size()));
        }
    }
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(replayed, 0u) << "the inputs are kept in " << folder;
}

} // namespace
} // namespace retka::module
