#include "platform/dos_directory.h"
#include "platform/dos_wildcard.h"

#include "dos_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <thread>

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

// 7 March 1994, 10:20:30 local time: DOS packs it as date 14/3/7, time 10:20:15 (seconds / 2).
timespec march1994() {
    std::tm local{};
    local.tm_year = 94;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    return {std::mktime(&local), 0};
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

// Required bits leave out every entry without them, whatever else the search admits; the
// entries kept come in the order of the search without them.
TEST_F(DosFind, RequiredAttributesKeepOnlyTheEntriesThatHaveThem) {
    makeDir("sub/locked");
    std::filesystem::permissions(root / "sub" / "locked", std::filesystem::perms(0555));
    makeDir("sub/zed");
    std::filesystem::create_directory_symlink("zed", root / "sub" / "tozed");
    std::filesystem::create_symlink("b.doc", root / "sub" / "tob.doc");
    struct Case {
        const char* pattern;
        uint8_t attribute;
        uint8_t required;
        const char* names;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\*.*",      ATTR_READ_ONLY | ATTR_DIRECTORY, ATTR_DIRECTORY, "SUB"},
        {"C:\\SUB\\*.*", ATTR_DIRECTORY, ATTR_DIRECTORY, ". .. INNER LOCKED TOZED ZED"},
        {"C:\\SUB\\*.*", ATTR_DIRECTORY, 0, ". .. B.DOC INNER LOCKED TOB.DOC TOZED ZED"},
        {"C:\\SUB\\Z*",  ATTR_DIRECTORY, ATTR_DIRECTORY, "ZED"},
        {"C:\\SUB\\*.*", 0,              ATTR_DIRECTORY, ""},  // no directory admitted
        {"C:\\*.*",      ATTR_READ_ONLY, ATTR_READ_ONLY, "RO.TXT"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " required " + std::to_string(c.required));
        EXPECT_EQ(joined(found(c.pattern, c.attribute, c.required)), c.names);
    }
    std::filesystem::permissions(root / "sub" / "locked", std::filesystem::perms(0755));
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
    const timespec when[2] = {march1994(), march1994()};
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

// Host names are listed byte for byte in order, also where they agree in their first eight
// bytes or one is the start of another.
TEST_F(DosFind, ListingsAreInTheByteOrderOfTheHostNames) {
    const std::vector<std::string> expected = {"B.TXT",
                                               "a",
                                               "abcdefg",
                                               "abcdefgh",
                                               "abcdefgh10",
                                               "abcdefgh2",
                                               "abcdefgh\xc3\xa9",
                                               "abcdefgi",
                                               "\xc3\xa9t\xc3\xa9.txt"};
    makeDir("order");
    for (auto name = expected.rbegin(); name != expected.rend(); ++name) makeFile("order/" + *name);
    const auto listing = readDirectory((root / "order").string(), root.string());
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : *listing) names.push_back(entry.hostName);
    EXPECT_EQ(names, expected);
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

// A listing is kept while its directory is unchanged, and opens go by it: each search must
// still give the directory as it is when the search starts, whatever changed in between and
// however it was changed.
class DosSearchesAgain : public DosFixture {
protected:
    // Each entry of a search as "NAME size attribute", the date and time after it when asked.
    std::string entries(bool withTimes = false) {
        uint8_t area[DTA_LENGTH] = {};
        dos.setDta(area);
        std::string out;
        for (DosError e = dos.findFirst("C:\\*.*", 0); e == DOS_OK; e = dos.findNext()) {
            const uint32_t size = area[DTA_SIZE] | area[DTA_SIZE + 1] << 8 |
                                  area[DTA_SIZE + 2] << 16 | uint32_t{area[DTA_SIZE + 3]} << 24;
            char attribute[8];
            std::snprintf(attribute, sizeof attribute, "%02X", area[DTA_ATTRIBUTE]);
            out += (out.empty() ? "" : ", ") +
                   std::string(reinterpret_cast<char*>(area + DTA_NAME)) + " " +
                   std::to_string(size) + " " + attribute;
            if (withTimes) {
                out += " " + std::to_string(area[DTA_DATE] | area[DTA_DATE + 1] << 8) + "/" +
                       std::to_string(area[DTA_TIME] | area[DTA_TIME + 1] << 8);
            }
        }
        dos.setDta(nullptr);
        return out;
    }

    // Long enough for the host clock's tick to pass: the directory's listing is kept.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(80)); }

    std::string opened(const std::string& path) {
        uint16_t handle = 0;
        const DosError error = dos.open(path, OPEN_READ, handle);
        if (error != DOS_OK) return "error " + std::to_string(error);
        uint8_t bytes[32] = {};
        uint16_t done = 0;
        EXPECT_EQ(dos.read(handle, bytes, sizeof bytes, done), DOS_OK);
        dos.close(handle);
        return std::string(reinterpret_cast<char*>(bytes), done);
    }
};

TEST_F(DosSearchesAgain, EachSearchSeesWhatChangedInItsDirectorySinceTheLastOne) {
    makeFile("a.txt", "aaa");
    makeFile("b.txt", "bbbbb");
    makeFile("twin.txt", "tt");
    // A second name in another directory: written through there, this directory is unchanged.
    std::filesystem::create_hard_link(root / "twin.txt", outside / "twin");
    settle();
    ASSERT_EQ(entries(), "A.TXT 3 20, B.TXT 5 20, TWIN.TXT 2 20");
    ASSERT_EQ(entries(), "A.TXT 3 20, B.TXT 5 20, TWIN.TXT 2 20") << "the same, searched again";

    const timespec when[2] = {march1994(), march1994()};
    const std::string b1994 =
        std::to_string(14 << 9 | 3 << 5 | 7) + "/" + std::to_string(10 << 11 | 20 << 5 | 15);
    struct Change {
        const char* what;
        std::function<void()> make;
        std::string seen;
    };
    const Change changes[] = {
        {"written to", [&] { std::ofstream(root / "a.txt", std::ios::app) << "aa"; },
         "A.TXT 5 20, B.TXT 5 20, TWIN.TXT 2 20"},
        {"cut", [&] { std::filesystem::resize_file(root / "b.txt", 1); },
         "A.TXT 5 20, B.TXT 1 20, TWIN.TXT 2 20"},
        {"made read-only",
         [&] { std::filesystem::permissions(root / "a.txt", std::filesystem::perms(0444)); },
         "A.TXT 5 21, B.TXT 1 20, TWIN.TXT 2 20"},
        {"written through its other name", [&] { std::ofstream(outside / "twin") << "twin twin"; },
         "A.TXT 5 21, B.TXT 1 20, TWIN.TXT 9 20"},
        {"replaced by a renamed file",
         [&] {
             std::ofstream(root / ".new") << "1234567";
             std::filesystem::rename(root / ".new", root / "b.txt");
         },
         "A.TXT 5 21, B.TXT 7 20, TWIN.TXT 9 20"},
        {"removed", [&] { std::filesystem::remove(root / "a.txt"); }, "B.TXT 7 20, TWIN.TXT 9 20"},
        {"added", [&] { makeFile("c.txt", "cccc"); }, "B.TXT 7 20, C.TXT 4 20, TWIN.TXT 9 20"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        settle();
        ASSERT_EQ(entries(), entries()) << "searched twice, the listing kept";
        change.make();
        EXPECT_EQ(entries(), change.seen);
    }
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "b.txt").c_str(), when, 0), 0);
    EXPECT_EQ(entries(true).substr(0, 11 + b1994.size()), "B.TXT 7 20 " + b1994) << "touched";
}

// An open for reading goes by the names of the listing kept from the last search, and must
// still open only what the directory holds under that name now.
TEST_F(DosSearchesAgain, AnOpenByAKeptNameMeetsWhatTheDirectoryHoldsNow) {
    for (const char* name : {"dir.txt", "link.txt", "pipe.txt", "swap.txt", "gone.txt"})
        makeFile(name, "old");
    makeFile("sub/inner.txt", "inner");
    std::ofstream(outside / "secret") << "secret";
    settle();
    ASSERT_EQ(entries(),
              "DIR.TXT 3 20, GONE.TXT 3 20, LINK.TXT 3 20, PIPE.TXT 3 20, SWAP.TXT 3 20");
    ASSERT_EQ(opened("C:\\SUB\\INNER.TXT"), "inner");
    std::filesystem::rename(root / "sub", outside / "moved"); // out of the drive
    std::filesystem::remove(root / "dir.txt");
    std::filesystem::create_directory(root / "dir.txt");
    std::filesystem::remove(root / "link.txt");
    std::filesystem::create_symlink(outside / "secret", root / "link.txt");
    std::filesystem::remove(root / "pipe.txt");
    ASSERT_EQ(mkfifo((root / "pipe.txt").c_str(), 0644), 0);
    std::ofstream(outside / "new") << "new";
    std::filesystem::rename(outside / "new", root / "swap.txt");
    std::filesystem::remove(root / "gone.txt");
    makeFile("came.txt", "came");

    // clang-format off
    const struct { const char* path; std::string contents; } cases[] = {
        {"C:\\DIR.TXT",  "error " + std::to_string(DOS_ACCESS_DENIED)},
        {"C:\\LINK.TXT", "error " + std::to_string(DOS_FILE_NOT_FOUND)}, // leads outside
        {"C:\\PIPE.TXT", "error " + std::to_string(DOS_FILE_NOT_FOUND)}, // and no wait for it
        {"C:\\SWAP.TXT", "new"},
        {"C:\\GONE.TXT", "error " + std::to_string(DOS_FILE_NOT_FOUND)},
        {"C:\\CAME.TXT", "came"},
        {"C:\\SUB\\INNER.TXT", "error " + std::to_string(DOS_PATH_NOT_FOUND)},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(opened(c.path), c.contents);
    }
}

} // namespace
} // namespace retka::platform
