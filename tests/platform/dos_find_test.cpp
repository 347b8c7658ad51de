#include "platform/dos_wildcard.h"

#include "dos_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace retka::platform {
namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

TEST(DosWildcards, MatchAsDosComparesDirectoryEntries) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // clang-format off
    const Case cases[] = {
        {"*.*",      "README.TXT", true},
        {"*.*",      "README",     true},
        {"*",        "README",     true},
        {"*",        "README.TXT", false},  // "*" alone: names without an extension
        {"*.",       "README",     true},
        {"*.TXT",    "A.TXT",      true},
        {"*.txt",    "A.TXT",      true},   // the pattern is upper-cased
        {"*.TXT",    "A.TX",       false},
        {"A?.TXT",   "A.TXT",      true},   // "?" at the end of a part matches nothing
        {"A?.TXT",   "AB.TXT",     true},
        {"A?.TXT",   "ABC.TXT",    false},
        {"?B.TXT",   "B.TXT",      false},  // but not at the start
        {"R*E.DOC",  "RX.DOC",     true},   // what follows "*" in a part is ignored
        {"*.D?",     "X.D",        true},
        {"*.D?",     "X.DOC",      false},
        {"*.*",      ".",          true},
        {"*.*",      "..",         true},
        {"A*.*",     "..",         false},
        {"README",   "README.TXT", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " against " + c.name);
        EXPECT_EQ(matchesSearch(searchFormOf(c.pattern), entryFormOf(c.name)), c.matches);
    }
}

class DosFind : public DosFixture {
protected:
    void SetUp() override {
        DosFixture::SetUp();
        makeFile("a.txt");
        makeFile("ro.txt");
        std::filesystem::permissions(root / "ro.txt", std::filesystem::perms(0444));
        makeFile(".hidden");
        makeFile(".git/config");
        makeFile("sub/b.doc");
        makeFile("sub/inner/c.txt");
    }

    uint8_t attributeOf(const std::string& pattern) {
        uint8_t area[DTA_LENGTH] = {};
        dos.setDta(area);
        EXPECT_EQ(dos.findFirst(pattern, ATTR_DIRECTORY), DOS_OK) << pattern;
        dos.setDta(nullptr);
        return area[DTA_ATTRIBUTE];
    }
};

TEST_F(DosFind, AttributesChooseWhatIsFound) {
    struct Case {
        const char* pattern;
        uint8_t attribute;
        const char* names;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\*.*",        0,                               "A.TXT RO.TXT"},
        {"C:\\*.*",        ATTR_READ_ONLY | ATTR_DIRECTORY, "A.TXT RO.TXT SUB"},
        {"C:\\*",          ATTR_DIRECTORY,                  "SUB"},
        {"C:\\SUB\\*.*",   0,                               "B.DOC"},
        {"C:\\SUB\\*.*",   ATTR_DIRECTORY,                  ". .. B.DOC INNER"},
        {"C:\\SUB\\*",     ATTR_DIRECTORY,                  ". .. INNER"},
        {"SUB\\*.DOC",     ATTR_DIRECTORY,                  "B.DOC"},
        {"C:\\SUB\\INNER\\..\\..\\*.TXT", 0,                "A.TXT RO.TXT"},
        {"C:\\*.*",        ATTR_HIDDEN | ATTR_SYSTEM,       "A.TXT RO.TXT"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " attribute " + std::to_string(c.attribute));
        EXPECT_EQ(joined(found(c.pattern, c.attribute)), c.names);
    }
    EXPECT_EQ(attributeOf("C:\\A.TXT"), ATTR_ARCHIVE);
    EXPECT_EQ(attributeOf("C:\\RO.TXT"), ATTR_ARCHIVE | ATTR_READ_ONLY);
    EXPECT_EQ(attributeOf("C:\\SUB"), ATTR_DIRECTORY);
    EXPECT_EQ(attributeOf("C:\\SUB\\.."), ATTR_DIRECTORY);
}

// A link to the directory it is in or to one above it, along the path as walked, is never
// listed: a walk of the tree would go round through it without end. Other links to
// directories are listed.
TEST_F(DosFind, LinksBackUpTheTreeAreNotListed) {
    makeDir("a");
    makeDir("b");
    std::filesystem::create_directory_symlink("..", root / "sub" / "up");
    std::filesystem::create_directory_symlink(".", root / "sub" / "self");
    std::filesystem::create_directory_symlink(root, root / "sub" / "inner" / "top");
    std::filesystem::create_directory_symlink("../b", root / "a" / "tob");
    std::filesystem::create_directory_symlink("../a", root / "b" / "toa");
    struct Case {
        const char* pattern;
        const char* names;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\SUB\\*",          ". .. INNER"},
        {"C:\\SUB\\INNER\\*", ". .."},
        {"C:\\A\\*",            ". .. TOB"},     // a link across is a directory like any
        {"C:\\A\\TOB\\*",     ". .."},         // but not the way back through it
        {"C:\\B\\*",            ". .. TOA"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(joined(found(c.pattern, ATTR_DIRECTORY)), c.names);
    }
}

// Paths through links to one directory tell the same host directory; others differ.
TEST_F(DosFind, DirectoryIdentityIsTheSameThroughEveryLink) {
    makeDir("a");
    makeDir("b");
    std::filesystem::create_directory_symlink("../b", root / "a" / "tob");
    DirectoryIdentity b, throughA, a, file;
    EXPECT_EQ(dos.directoryIdentity("C:\\B", b), DOS_OK);
    EXPECT_EQ(dos.directoryIdentity("C:\\A\\TOB\\", throughA), DOS_OK);
    EXPECT_EQ(dos.directoryIdentity("C:\\A", a), DOS_OK);
    EXPECT_EQ(throughA, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(dos.directoryIdentity("C:\\A.TXT", file), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dos.directoryIdentity("C:\\NOSUCH", file), DOS_PATH_NOT_FOUND);
}

TEST_F(DosFind, EndsWithNoMoreFilesAndTellsAMissingPath) {
    uint8_t area[DTA_LENGTH] = {};
    dos.setDta(area);
    EXPECT_EQ(dos.findFirst("C:\\*.XYZ", 0), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos.findFirst("C:\\.hidden", 0), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos.findFirst("C:\\NOSUCH\\*.*", 0), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dos.findFirst("C:\\A.TXT\\*.*", 0), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dos.findFirst("C:\\SUB\\*.*", 0), DOS_OK);
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES);
    uint8_t fresh[DTA_LENGTH] = {};
    dos.setDta(fresh);
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES) << "a DTA no search has filled";
}

TEST_F(DosFind, FillsTheDtaAsDosLaysItOut) {
    makeFile("SIZE.BIN", std::string(0x012345, 'z'));
    std::tm local{};
    local.tm_year = 94;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const timespec when[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "SIZE.BIN").c_str(), when, 0), 0);

    uint8_t area[DTA_LENGTH + 1];
    std::memset(area, 0xAA, sizeof area);
    dos.setDta(area);
    ASSERT_EQ(dos.findFirst("C:\\SIZE.BIN", 0), DOS_OK);
    EXPECT_EQ(area[DTA_ATTRIBUTE], ATTR_ARCHIVE);
    EXPECT_EQ(area[DTA_TIME] | area[DTA_TIME + 1] << 8, 10 << 11 | 20 << 5 | 15);
    EXPECT_EQ(area[DTA_DATE] | area[DTA_DATE + 1] << 8, 14 << 9 | 3 << 5 | 7);
    const uint8_t size[4] = {0x45, 0x23, 0x01, 0x00};
    EXPECT_EQ(std::memcmp(area + DTA_SIZE, size, 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(area + DTA_NAME), 9),
              std::string("SIZE.BIN\0", 9));
    for (int i = DTA_NAME + 9; i < DTA_LENGTH; ++i) EXPECT_EQ(area[i], 0) << "name byte " << i;
    EXPECT_EQ(area[DTA_LENGTH], 0xAA) << "nothing written past the DTA";
}

TEST_F(DosFind, GoesOnFromACopyOfTheDta) {
    uint8_t area[DTA_LENGTH] = {};
    uint8_t copy[DTA_LENGTH] = {};
    dos.setDta(area);
    ASSERT_EQ(dos.findFirst("C:\\*.*", ATTR_DIRECTORY), DOS_OK);
    std::memcpy(copy, area, sizeof area);
    ASSERT_EQ(dos.findNext(), DOS_OK);
    ASSERT_EQ(dos.findNext(), DOS_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(area + DTA_NAME), "SUB");
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES);
    // Another search in between does not disturb the copied one.
    EXPECT_EQ(dos.findFirst("C:\\SUB\\*.*", 0), DOS_OK);
    dos.setDta(copy);
    ASSERT_EQ(dos.findNext(), DOS_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(copy + DTA_NAME), "RO.TXT");
}

TEST_F(DosFind, AVolumeSearchFindsOnlyTheLabel) {
    std::ofstream(root / ".volume") << "mydisklabel and more\n";
    uint8_t area[DTA_LENGTH] = {};
    dos.setDta(area);
    ASSERT_EQ(dos.findFirst("C:\\*.*", ATTR_VOLUME), DOS_OK);
    EXPECT_EQ(area[DTA_ATTRIBUTE], ATTR_VOLUME);
    EXPECT_STREQ(reinterpret_cast<char*>(area + DTA_NAME), "MYDISKLA.BEL");
    EXPECT_EQ(dos.findNext(), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos.findFirst("C:\\SUB\\*.*", ATTR_VOLUME), DOS_NO_MORE_FILES);
    std::filesystem::remove(root / ".volume");
    EXPECT_EQ(dos.findFirst("C:\\*.*", ATTR_VOLUME), DOS_NO_MORE_FILES);
}

// The names of a large directory are looked up through an index: every entry listed must open
// under its listed name as that very file, from above and from inside the directory, and a
// name that is not there must not.
TEST_F(DosFind, EveryEntryOfALargeDirectoryOpensAsItselfUnderItsListedName) {
    constexpr int FILES = 1200;
    for (int i = 0; i < FILES; ++i) {
        // half 8.3 names, half long names that get aliases of their own
        const std::string name = i % 2 == 0 ? "F" + std::to_string(i) + ".TXT"
                                            : "report number " + std::to_string(i) + ".txt";
        makeFile("big/" + name, name);
    }
    uint8_t area[DTA_LENGTH] = {};
    dos.setDta(area);
    std::vector<std::string> listed;
    for (DosError result = dos.findFirst("BIG\\*.*", 0); result == DOS_OK; result = dos.findNext())
        listed.emplace_back(reinterpret_cast<const char*>(area + DTA_NAME));
    dos.setDta(nullptr);
    ASSERT_EQ(listed.size(), size_t{FILES});

    auto contents = [&](const std::string& path) {
        uint16_t handle = 0;
        if (dos.open(path, OPEN_READ, handle) != DOS_OK) return std::string("(not opened)");
        uint8_t bytes[64] = {};
        uint16_t done = 0;
        EXPECT_EQ(dos.read(handle, bytes, sizeof bytes, done), DOS_OK);
        dos.close(handle);
        return std::string(reinterpret_cast<const char*>(bytes), done);
    };
    std::set<std::string> files;
    for (const std::string& name : listed) files.insert(contents("BIG\\" + name));
    EXPECT_EQ(files.size(), size_t{FILES}) << "each listed name opens a file of its own";
    EXPECT_EQ(files.count("(not opened)"), 0u);
    EXPECT_EQ(contents("BIG\\F0.TXT"), "F0.TXT");
    ASSERT_EQ(dos.changeDirectory("BIG"), DOS_OK);
    EXPECT_EQ(contents(listed.back()), contents("\\BIG\\" + listed.back()));
    EXPECT_EQ(contents("F1198.TXT"), "F1198.TXT");
    uint16_t handle = 0;
    EXPECT_EQ(dos.open("F1199.TXT", OPEN_READ, handle), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(dos.open("\\BIG\\NOTHERE.TXT", OPEN_READ, handle), DOS_FILE_NOT_FOUND);
}

} // namespace
} // namespace retka::platform
