/*
 * Checks both directions of the name mapping: host names turned into unique 8.3 names, and typed
 * DOS names and paths leading back to host files. The first tests feed tables straight to
 * assignDosNames and typedDosName. The later ones make files on the host side through the fixture
 * and then list, open, create, rename or delete them, so that aliases, kept listings and lookups
 * are tested together. Order matters in the comparisons, since aliases are numbered in the order
 * of the host names.
 */
#include "platform/dos_names.h"

#include "dos_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace retka::platform {
namespace {

// One string per list lets a failure show both lists on one line, while order and count still take
// part in the comparison.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

TEST(DosNames, DirectoryContentsGiveTheirNames) {
    struct Case {
        std::vector<std::string> sortedHostNames;
        std::vector<std::string> dosNames;
    };
    // clang-format off
    const Case cases[] = {
        {{"readme.txt", "x"},                      {"README.TXT", "X"}},
        {{"LONGNA~1.TXT", "longname1.txt", "longname2.txt"},
                                                   {"LONGNA~1.TXT", "LONGNA~2.TXT", "LONGNA~3.TXT"}},
        {{"my.notes.txt"},                         {"MYNOTE~1.TXT"}},
        {{"report.htm", "report.html"},            {"REPORT.HTM", "REPORT~1.HTM"}},
        {{"README.TXT", "readme.txt"},             {"README.TXT", "README~1.TXT"}},
        {{"a b.c"},                                {"AB~1.C"}},
        {{"caf\xc3\xa9.txt"},                      {"CAF_~1.TXT"}},
        {{"x+y=z"},                                {"X_Y_Z~1"}},
        {{"verylongname"},                         {"VERYLO~1"}},
        {{" .txt", "name."},                       {"_~1.TXT", "NAME~1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.sortedHostNames));
        // Results stand in the order of the input. A host name that is already a valid DOS name
        // keeps it: LONGNA~1.TXT is taken, so longname1.txt moves on to ~2 and longname2.txt to
        // ~3. A name that loses characters gets a number even without a clash, as my.notes.txt
        // does.
        EXPECT_EQ(joined(assignDosNames(c.sortedHostNames)), joined(c.dosNames));
    }
}

TEST(DosNames, ManyClashesStayUniqueAndWithinEightCharacters) {
    std::vector<std::string> hosts;
    // Counting from 100 keeps three digits in every name, so the list is already sorted; the names
    // differ only after the eighth character and all compete for one stem.
    for (int i = 0; i < 12; ++i) hosts.push_back("longname" + std::to_string(100 + i) + ".txt");
    std::vector<std::string> names = assignDosNames(hosts);
    EXPECT_EQ(names[0], "LONGNA~1.TXT");
    // The tenth clash needs two digits, so the stem gives up a letter: LONGN~10 is still eight
    // characters, where LONGNA~10 would be nine.
    EXPECT_EQ(names[9], "LONGN~10.TXT");
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(hosts[i]);
        // The position of the dot is the length of the stem. A name without a dot would fail here
        // too, since npos is greater than 8.
        EXPECT_LE(names[i].find('.'), 8u);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
    }
}

TEST(DosNames, TypedNamesAreReadTheWayDosReadsThem) {
    struct Case {
        const char* typed;
        const char* read; // "" = refused
    };
    // clang-format off
    const Case cases[] = {
        {"readme.txt",     "README.TXT"},
        {"LONGNAME1.TEXT", "LONGNAME.TEX"},
        {"name.",          "NAME"},
        {"*.txt",          ""},
        {"a?b",            ""},
        {".volume",        ""},
        {"a.b.c",          ""},
        {"a+b",            ""},
        {"with space",     ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typed names are cut, not aliased: LONGNAME1.TEXT loses the 1 and the last T. Wildcards,
        // a second dot, an empty stem, a plus sign or a space are refused, and value_or turns that
        // refusal into the empty string of the table.
        EXPECT_EQ(typedDosName(c.typed).value_or(""), c.read);
    }
}

using DosNameLookup = DosFixture;

TEST_F(DosNameLookup, AliasesAreTheSameInEveryListingAndEveryDos) {
    const std::vector<std::string> hostNames = {
        "zeta-long-name.txt", "LONGNA~1.TXT", "longname1.txt", "longname2.txt",
        "two.dots.here",      "data.json",    "notes"};
    for (const std::string& name : hostNames) makeFile(name);
    // The same contents made in the other order: the host lists them differently.
    for (auto it = hostNames.rbegin(); it != hostNames.rend(); ++it) makeFile("SAME/" + *it);
    // Attribute 0 leaves directories out, so SAME, which lies in the same root, is missing from
    // the expected names.
    std::vector<std::string> first = found("C:\\*.*", 0);
    // In the order of the host names: upper case sorts first.
    EXPECT_EQ(joined(first), "LONGNA~1.TXT DATA~1.JSO LONGNA~2.TXT LONGNA~3.TXT NOTES "
                             "TWODOT~1.HER ZETA-L~1.TXT");
    EXPECT_EQ(found("C:\\*.*", 0), first);
    EXPECT_EQ(found("C:\\SAME\\*.*", 0), first);
    // A second Dos shares only the host directory with the first, so equal aliases must come from
    // the directory's contents and not from remembered state.
    Dos other;
    other.mapDrive('C', {root.string(), false});
    uint8_t area[DTA_LENGTH] = {};
    // The helper found() searches with the fixture's own Dos, so the same loop is written out here
    // with a transfer area for the other one.
    other.setDta(area);
    std::vector<std::string> again;
    for (DosError e = other.findFirst("C:\\*.*", 0); e == DOS_OK; e = other.findNext())
        again.emplace_back(reinterpret_cast<const char*>(area + DTA_NAME));
    EXPECT_EQ(again, first);
}

// Listings are kept between calls; none may outlive a change to its directory, made on the
// host a moment after the listing or long after it, or made through DOS.
TEST_F(DosNameLookup, ListingsFollowEveryChangeToTheirDirectory) {
    makeFile("a.txt");
    makeFile("b.txt");
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "A.TXT B.TXT");
    makeFile("c.txt"); // within the host clock's tick, most likely
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "A.TXT B.TXT C.TXT");

    std::this_thread::sleep_for(std::chrono::milliseconds(80)); // the directory has settled
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "A.TXT B.TXT C.TXT");
    // The listing just taken came after the pause and may be kept; the removal must still show in
    // the next one.
    std::filesystem::remove(root / "b.txt");
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "A.TXT C.TXT");
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "A.TXT C.TXT");
    // After a host rename the lookup in open has to follow as well, not only the search: the old
    // name must fail and the new one open.
    std::filesystem::rename(root / "a.txt", root / "d.txt");
    uint16_t handle = 0;
    EXPECT_EQ(dos.open("C:\\A.TXT", OPEN_READ, handle), DOS_FILE_NOT_FOUND);
    ASSERT_EQ(dos.open("C:\\D.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);

    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(joined(found("C:\\*.*", 0)), "C.TXT D.TXT");
    // From here the changes go through DOS itself, right after a settled listing: a file made, one
    // deleted and a directory made must all show in the next search.
    ASSERT_EQ(dos.create("C:\\E.TXT", 0, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(dos.deleteFile("C:\\C.TXT"), DOS_OK);
    EXPECT_EQ(dos.makeDirectory("C:\\SUB"), DOS_OK);
    // Sorting goes by host name, not by alias: DOS made E.TXT and SUB in upper case, while D.TXT
    // is still d.txt on the host and so comes last.
    EXPECT_EQ(joined(found("C:\\*.*", ATTR_DIRECTORY)), "E.TXT SUB D.TXT") << "host order";
}

TEST_F(DosNameLookup, OpensByAliasAndByRealNameInAnyCase) {
    makeFile("longname1.txt", "long one");
    makeFile("longname2.txt", "long two");
    makeFile("Short.Txt", "short");
    struct Case {
        const char* dosPath;
        const char* contents;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\LONGNA~1.TXT", "long one"},
        {"c:\\longna~2.txt", "long two"},
        {"C:\\SHORT.TXT",    "short"},
        {"short.txt",        "short"},
        {"C:/Short.TxT",     "short"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        uint16_t handle = 0;
        ASSERT_EQ(dos.open(c.dosPath, OPEN_READ, handle), DOS_OK);
        uint8_t buffer[32] = {};
        uint16_t done = 0;
        EXPECT_EQ(dos.read(handle, buffer, sizeof buffer, done), DOS_OK);
        // The length comes from the count that read returned, so bytes past the end of the file
        // are not compared.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), c.contents);
        EXPECT_EQ(dos.close(handle), DOS_OK);
    }
    uint16_t handle = 0;
    // The typed name is cut to LONGNAME.TXT before the lookup, and the file's alias is
    // LONGNA~1.TXT, so nothing matches.
    EXPECT_EQ(dos.open("C:\\LONGNAME1.TXT", OPEN_READ, handle), DOS_FILE_NOT_FOUND)
        << "a long name reads as LONGNAME.TXT, as DOS cuts it";
}

TEST_F(DosNameLookup, NewFilesGetTheUpperCaseNameDosGaveThem) {
    uint16_t handle = 0;
    ASSERT_EQ(dos.create("C:\\new.txt", 0, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    ASSERT_EQ(dos.create("C:\\LONGFILENAME.TEXT", 0, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    // On a case-sensitive host this proves the stored spelling: the file was asked for as new.txt
    // and must lie there as NEW.TXT.
    EXPECT_TRUE(std::filesystem::exists(root / "NEW.TXT"));
    EXPECT_TRUE(std::filesystem::exists(root / "LONGFILE.TEX"));
}

} // namespace
} // namespace retka::platform
