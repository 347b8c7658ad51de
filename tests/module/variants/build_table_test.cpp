// What each of the three builds carries, as one table: the same keys played into the full,
// the reduced and the smallest build, and the texts each screen shows or lacks.
#include "module/frame/module_image.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;

// clang-format off
constexpr platform::KeyCode ENTER = 0x1C0D, ESC = 0x011B, KEY_M = 0x326D, KEY_3 = 0x0433;
// clang-format on

enum class Probe : uint8_t {
    MainBar,
    DrivePath,
    FileList,
    OutputBox,
    Viewer,
    Utilities,
    Configuration
};

struct BuildRow {
    const char* feature;
    Probe probe;
    int row, column;
    const char* text;
    bool full, reduced, smallest;
};

// Menu items are written with FFh between their words, so that each highlights as one.
// clang-format off
constexpr BuildRow BUILD_TABLE[] = {
    {"main bar Files?",            Probe::MainBar,       1, 29, "Files?",                                  true,  true,  false},
    {"main bar without Files?",    Probe::MainBar,       1, 12, "Drive\\Directory?",                       false, false, true},
    {"main bar View? moves left",  Probe::MainBar,       1, 32, "View?",                                   false, false, true},
    {"Alt-F help in the dialog",   Probe::DrivePath,     17,  2, "Alt-F: Accept & select all files",       true,  true,  false},
    {"file list screen",           Probe::FileList,      1, 26, "Select Source Files",                     true,  true,  false},
    {"OUTPUT: Write to disk file", Probe::OutputBox,     7, 27, "Write\xFF" "all\xFF" "finds\xFF" "to\xFF" "disk\xFF" "file",            true,  true,  false},
    {"OUTPUT: Print all results",  Probe::OutputBox,     9, 27, "Print\xFF" "all\xFF" "results",                       true,  true,  false},
    {"OUTPUT: Summarize results",  Probe::OutputBox,     11, 27, "Summarize\xFF" "results",                       true,  true,  false},
    {"smallest OUTPUT: Summarize", Probe::OutputBox,     7, 27, "Summarize\xFF" "results",                       false, false, true},
    {"viewer M: File Management",  Probe::Viewer,        24,  0, "M: File Management",                      true,  false, false},
    {"viewer Home/End one line",   Probe::Viewer,        23,  0, "Home/End: Top/Bottom of File",            true,  false, false},
    {"viewer Home on its own line",Probe::Viewer,        23,  0, "Home  : Top of File",                     false, true,  true},
    {"UTILITIES box",              Probe::Utilities,     4, 50, " UTILITIES ",                             true,  false, false},
    {"configuration 4 options",    Probe::Configuration, 6, 21, "ENTER OPTION NUMBER: 1, 2, 3, or 4",      true,  false, false},
    {"configuration 3 options",    Probe::Configuration, 6, 21, "ENTER OPTION NUMBER: 1, 2, or 3",         false, true,  false},
    {"configuration 2 options",    Probe::Configuration, 6, 21, "ENTER OPTION NUMBER: 1 or 2",             false, false, true},
    {"printer line drawn",         Probe::Configuration, 12, 13, ": Change Printer Options",                true,  true,  true},
    {"compression line",           Probe::Configuration, 14, 13, ": Text Compression Optimization",         true,  false, false},
    {"printer options screen",     Probe::Configuration, 5, 27, "Change Printer Options",                  true,  true,  false},
};
// clang-format on

struct Build {
    const char* name;
    testing::ModuleLoader loader;
    bool BuildRow::*carries;
    bool fileList;
};
const Build BUILDS[] = {
    {"full", loadFullBuild, &BuildRow::full, true},
    {"reduced", loadReducedBuild, &BuildRow::reduced, true},
    {"smallest", loadSmallestBuild, &BuildRow::smallest, false},
};

// The screens a probe's keys lead through, one at each key read.
struct Played {
    std::vector<std::vector<std::string>> screens;
    uint16_t result = 0;
    size_t keysLeft = 0;
};

Played play(const Build& build, Probe probe) {
    testing::ModuleHarness harness(build.loader);
    std::ofstream(harness.driveC / "LETTER.TXT") << "a letter\r\n";
    harness.initialise();
    Played played;
    harness.scripted.beforeEachKey = [&] {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
        played.screens.push_back(rows);
    };
    // View? asks the OUTPUT box first; into the viewer: Browse, the path, the files (a list
    // only where there is one).
    const std::vector<platform::KeyCode> toOutputBox = {keyOf('v')};
    std::vector<platform::KeyCode> toViewer = {keyOf('v'), keyOf('b'), ENTER};
    if (build.fileList) toViewer.insert(toViewer.end(), {keyOf('a'), ENTER});
    uint16_t code = 4;
    std::vector<platform::KeyCode> keys;
    switch (probe) {
    case Probe::MainBar: keys = {keyOf('q')}; break;
    case Probe::DrivePath: keys = {keyOf('d'), ESC, keyOf('q')}; break;
    case Probe::FileList: keys = {keyOf('v'), keyOf('b'), ENTER, ESC, ESC, keyOf('q')}; break;
    case Probe::OutputBox:
        keys = toOutputBox;
        keys.insert(keys.end(), {ESC, keyOf('q')});
        break;
    case Probe::Viewer:
        keys = toViewer;
        keys.insert(keys.end(), {KEY_M, ESC, ESC, ESC, keyOf('q')});
        break;
    case Probe::Utilities: code = 10, keys = {ESC}; break;
    case Probe::Configuration:
        code = 11, keys = {KEY_3, ESC, ESC, keyOf('y'), keyOf('y'), ESC};
        break;
    }
    // Pad so that the first screens are the same in every build; what is left unread is
    // fine, only what the screens show counts.
    std::vector<platform::KeyCode> padded = keys;
    for (int i = 0; i < 8; ++i) padded.push_back(ESC);
    harness.scripted.script.assign(padded.begin(), padded.end());
    harness.scripted.screenDump = nullptr;
    played.result = harness.call(code);
    played.keysLeft = harness.scripted.script.size();
    return played;
}

TEST(BuildTable, EachBuildCarriesWhatItsColumnSays) {
    for (const Build& build : BUILDS) {
        std::map<Probe, Played> played;
        for (const BuildRow& row : BUILD_TABLE) {
            SCOPED_TRACE(std::string(build.name) + ": " + row.feature);
            if (!played.count(row.probe)) played[row.probe] = play(build, row.probe);
            const Played& seen = played[row.probe];
            const bool expected = row.*build.carries;
            const std::string text = row.text;
            // Anywhere the probe's keys led: a feature a build lacks is on none of its screens.
            bool shown = false;
            for (const auto& screen : seen.screens)
                shown |= screen[row.row].compare(row.column, text.size(), text) == 0;
            EXPECT_EQ(shown, expected);
        }
    }
}

// A .CMP file without a decoder is read as the bytes it holds; the full build decodes it and
// refuses this one (its first byte is no version up to 3).
TEST(BuildTable, CompressedFileWithoutADecoderIsBrowsedAsItsBytes) {
    for (const Build& build : BUILDS) {
        SCOPED_TRACE(build.name);
        testing::ModuleHarness harness(build.loader);
        std::ofstream(harness.driveC / "NOTE.CMP") << "plain bytes here\r\n";
        harness.initialise();
        std::vector<std::string> rows;
        harness.scripted.beforeEachKey = [&] {
            for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
        };
        // The refusal is shown for a pause, not at a key.
        harness.machine.idleHook = [&] {
            for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
            harness.machine.clock.waitTick();
        };
        // View? asks the OUTPUT box first, then the missing steps.
        std::vector<platform::KeyCode> keys = {keyOf('v'), keyOf('b'), ENTER};
        if (build.fileList) keys.insert(keys.end(), {keyOf('a'), ENTER});
        keys.insert(keys.end(), {ESC, ESC, ESC, ESC, keyOf('q')});
        harness.scripted.script.assign(keys.begin(), keys.end());
        harness.call(4);
        bool plain = false, refused = false;
        for (const std::string& row : rows) {
            plain |= row.find("plain bytes here") != std::string::npos;
            refused |= row.find("Compressed file cannot be decoded") != std::string::npos;
        }
        const bool decoder = build.carries == &BuildRow::full;
        EXPECT_EQ(plain, !decoder);
        EXPECT_EQ(refused, decoder);
    }
}

// Function code 10 where there are no utilities: a beep, and straight back to the options
// menu without a box or a key read.
TEST(BuildTable, FunctionCodeTenWithoutUtilitiesBeepsAndGoesBackToTheOptions) {
    for (const Build& build : BUILDS) {
        SCOPED_TRACE(build.name);
        testing::ModuleHarness harness(build.loader);
        harness.initialise();
        harness.scripted.script.assign({ESC});
        const size_t tones = harness.machine.speaker.tones().size();
        EXPECT_EQ(harness.call(10), 8);
        const bool utilities = build.carries == &BuildRow::full;
        EXPECT_EQ(harness.scripted.script.empty(), utilities) << "Esc left the box";
        EXPECT_EQ(harness.machine.speaker.tones().size() > tones, !utilities);
        EXPECT_EQ(harness.regions.depth(), 0u);
    }
}

} // namespace
} // namespace retka::module
