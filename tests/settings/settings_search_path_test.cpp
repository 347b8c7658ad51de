// Which QV.EXE qv reads: the places in their order, for every way they can be filled.
#include "settings/delivered_block.h"
#include "settings/qv_image.h"
#include "settings/settings_search_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace retka::settings {
namespace {

namespace fs = std::filesystem;

// The values index Tree::places, so their order must match the list built in the constructor. NONE
// is one past the last place and must not be used as an index.
enum Place { RETKA_HOME_DIR, XDG_DIR, HOME_CONFIG_DIR, BESIDE_PROGRAM, INSTALLED, NONE };

// A temporary directory tree with one empty directory for each place qv may look in. A test fills
// the places it wants with put, and the destructor removes the tree even when an ASSERT leaves the
// test early.
struct Tree {
    Tree() {
        // Kept as a std::string because mkdtemp writes the final name back into the buffer it is
        // given.
        std::string pattern = (fs::temp_directory_path() / "settings-location-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
        // Same order as Place. The XDG and home entries include the retka subdirectory, while the
        // environment variables in the tests name only the directory above it.
        places = {root / "retka-home", root / "xdg" / "retka", root / "home" / ".config" / "retka",
                  root / "prefix" / "bin", root / "prefix" / "share" / "retka"};
        for (const auto& place : places) fs::create_directories(place);
    }
    ~Tree() {
        // The error_code overloads report failures without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }
    // No file called qv is created. The path serves to derive the bin directory and the
    // share/retka directory next to it.
    fs::path program() const { return root / "prefix" / "bin" / "qv"; }
    // One byte is enough because the search is expected to find the file whatever it contains. A
    // test that reads the settings needs a real image from writeQvImage.
    void put(Place place) const { std::ofstream(places[place] / SETTINGS_IMAGE_NAME) << "x"; }

    fs::path root;
    std::vector<fs::path> places;
};

TEST(SettingsLocation, TheFirstPlaceThatHoldsQvExeWins) {
    struct Case {
        const char* what;
        bool retkaHome, xdg; // variables set
        std::vector<Place> filled;
        // The place whose QV.EXE must be returned, or NONE when the search must come back empty.
        Place winner;
    };
    const Case cases[] = {
        {"only the installed copy", false, false, {INSTALLED}, INSTALLED},
        {"beside the program before the installed copy",
         false,
         false,
         {BESIDE_PROGRAM, INSTALLED},
         BESIDE_PROGRAM},
        {"the user's copy in ~/.config/retka",
         false,
         false,
         {HOME_CONFIG_DIR, BESIDE_PROGRAM, INSTALLED},
         HOME_CONFIG_DIR},
        {"XDG_CONFIG_HOME replaces ~/.config",
         false,
         true,
         {XDG_DIR, HOME_CONFIG_DIR, INSTALLED},
         XDG_DIR},
        {"with XDG_CONFIG_HOME set, ~/.config is not looked at",
         false,
         true,
         {HOME_CONFIG_DIR, INSTALLED},
         INSTALLED},
        {"RETKA_HOME before everything",
         true,
         true,
         {RETKA_HOME_DIR, XDG_DIR, BESIDE_PROGRAM, INSTALLED},
         RETKA_HOME_DIR},
        {"RETKA_HOME without QV.EXE falls through",
         true,
         false,
         {HOME_CONFIG_DIR, INSTALLED},
         HOME_CONFIG_DIR},
        {"nowhere", true, true, {}, NONE},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so files put down for one row cannot win in the next.
        Tree tree;
        for (Place place : c.filled) tree.put(place);
        SettingsEnvironment environment;
        // HOME is set in all cases, so a row where ~/.config/retka holds a file but loses shows
        // that XDG_CONFIG_HOME shut it out.
        environment.home = (tree.root / "home").string();
        if (c.retkaHome) environment.retkaHome = tree.places[RETKA_HOME_DIR].string();
        // Passed without retka, which the search path appends. RETKA_HOME above is used as the
        // directory itself.
        if (c.xdg) environment.xdgConfigHome = (tree.root / "xdg").string();
        const auto found = findSettingsImage(settingsSearchPath(tree.program(), environment));
        // NONE has to be handled first, since places[NONE] would be past the end of the vector.
        if (c.winner == NONE) {
            EXPECT_FALSE(found) << c.what;
        } else {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(*found, tree.places[c.winner] / SETTINGS_IMAGE_NAME) << c.what;
        }
    }
}

// None of these directories has to exist: settingsSearchPath lists candidates, and
// findSettingsImage does the looking. Comparing whole vectors checks the order and also that no
// extra place slips in, such as /h/.config/retka while /x is set.
TEST(SettingsLocation, TheOrderIsTheDocumentedOne) {
    SettingsEnvironment environment{"/r", "/x", "/h"};
    const std::vector<fs::path> expected = {"/r", "/x/retka", "/usr/bin", "/usr/share/retka"};
    EXPECT_EQ(settingsSearchPath("/usr/bin/qv", environment), expected);
    environment = {"", "relative", "/h"}; // not an absolute path: ignored, as XDG says
    // The empty RETKA_HOME adds no entry, so the list shrinks from four places to three.
    const std::vector<fs::path> fallback = {"/h/.config/retka", "/usr/bin", "/usr/share/retka"};
    EXPECT_EQ(settingsSearchPath("/usr/bin/qv", environment), fallback);
}

TEST(SettingsLocation, AReadOnlyInstalledCopyIsReadAndNeverWritten) {
    Tree tree;
    const fs::path installed = tree.places[INSTALLED] / SETTINGS_IMAGE_NAME;
    // A real image this time, because it is read back below and must give the outcome Ok.
    ASSERT_EQ(writeQvImage(installed, deliveredSettingsBlock()), QvWriteOutcome::Ok);
    fs::permissions(installed,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Taken after both the write and the permission change, so a later difference can only come
    // from the search or the read.
    const auto before = fs::last_write_time(installed);
    SettingsEnvironment environment;
    environment.home = (tree.root / "home").string();
    const auto found = findSettingsImage(settingsSearchPath(tree.program(), environment));
    ASSERT_TRUE(found);
    // The image holds the delivered block itself, so its contents could not show that the file was
    // really read. The outcome is checked instead.
    const SettingsBlockRead read = readSettingsBlockOrDelivered(*found);
    EXPECT_EQ(read.outcome, QvImageOutcome::Ok);
    EXPECT_EQ(fs::last_write_time(installed), before);
    EXPECT_FALSE(fs::exists(tree.places[HOME_CONFIG_DIR] / SETTINGS_IMAGE_NAME))
        << "reading makes no user copy; setqv does that when it edits";
}

} // namespace
} // namespace retka::settings
