// Which QV.EXE the setup program edits, and where qv can look for it.
#include "settings/settings_location.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdlib.h>

namespace retka::settings {
namespace {

// chooseSettingsLocation takes its existence check as a callback, so the table runs against a set
// of names and touches no disk. A row gives the files present, the two environment values, and the
// directory and copy source that must come out.
TEST(SettingsLocation, CurrentDirectoryThenTheUsersCopyThenTheInstalledOne) {
    struct Case {
        const char* name;
        std::set<std::string> files;
        std::string xdg, home;
        // An empty copyFrom means there is nothing to copy: either the directory already holds
        // QV.EXE, or no QV.EXE was found at all.
        std::string directory, copyFrom;
    };
    const Case cases[] = {
        {"current directory first", {"/work/QV.EXE", "/cfg/retka/QV.EXE"}, "/cfg", "/home/u",
         "/work", ""},
        {"the user's own copy", {"/cfg/retka/QV.EXE", "/opt/bin/QV.EXE"}, "/cfg", "/home/u",
         "/cfg/retka", ""},
        {"copied from beside the program", {"/opt/bin/QV.EXE"}, "", "/home/u",
         "/home/u/.config/retka", "/opt/bin/QV.EXE"},
        {"copied from share", {"/opt/share/retka/QV.EXE"}, "/cfg", "/home/u", "/cfg/retka",
         "/opt/share/retka/QV.EXE"},
        {"a relative XDG_CONFIG_HOME is ignored", {"/opt/bin/QV.EXE"}, "cfg", "/home/u",
         "/home/u/.config/retka", "/opt/bin/QV.EXE"},
        {"none anywhere: the current directory says so", {}, "/cfg", "/home/u", "/work", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is normalised before the lookup, so a candidate spelled
        // /opt/bin/../share/retka/QV.EXE still matches /opt/share/retka/QV.EXE in the set.
        LocationInputs inputs{"/work", "/opt/bin", c.xdg, c.home,
                              [&](const std::filesystem::path& p) { return c.files.count(p.lexically_normal().string()) > 0; }};
        const SettingsLocation location = chooseSettingsLocation(inputs);
        EXPECT_EQ(location.directory.string(), c.directory);
        EXPECT_EQ(location.copyFrom.string(), c.copyFrom);
    }
}

TEST(SettingsLocation, TheInstalledCopyIsCopiedAndMadeWritable) {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/retka-location-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "QV.EXE") << "MZ";
    // The source has no write bit. A copy that took over its mode would fail the owner_write check
    // below.
    std::filesystem::permissions(dir / "bin" / "QV.EXE", std::filesystem::perms::owner_read);
    // Neither cfg nor cfg/retka exists yet, so the copy has to create both levels before it can
    // write the file.
    const SettingsLocation location{dir / "cfg" / "retka", dir / "bin" / "QV.EXE"};
    std::string reason;
    ASSERT_TRUE(copyInstalledSettings(location, reason)) << reason;
    const auto perms = std::filesystem::status(location.directory / "QV.EXE").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    EXPECT_EQ(std::filesystem::file_size(location.directory / "QV.EXE"), 2u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace retka::settings
