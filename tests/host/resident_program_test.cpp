// qv's answers to the module's result codes, with keys scripted as the user would type them.
#include "host/resident_program.h"
#include "host/settings_file.h"
#include "settings/catalogue.h"
#include "settings/delivered_block.h"
#include "settings/qv_image.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace retka::host {
namespace {

// Drives the resident program on a simulated machine and checks what it leaves in its memory
// segment and on the screen. The fixture joins a virtual clock, a text screen and a queue of
// scripted keys; its tests build a program from a settings block, initialise it and, but for the
// first, run a session or a single call. The settings file test stands apart: it needs no machine,
// but a temporary directory and two environment variables.
class ResidentProgramTest : public ::testing::Test {
protected:
    ResidentProgramTest() {
        machine.keyboard.setSource(&keys);
        keys.screenDump = [this] {
            return screenRow(0) + "\n" + screenRow(1) + "\n" + screenRow(8);
        };
        // Each idle turn moves the virtual clock on by one, so a wait that idles until some time
        // has passed comes to an end.
        machine.idleHook = [this] { machine.clock.advance(1); };
        machine.video.setMode(3);
    }
    std::string screenRow(int row) const {
        std::string text;
        // A text cell is two bytes, the character first and its colour second, so row 1, column 5
        // is read at byte (80 + 5) * 2 = 170.
        const uint8_t* screen = machine.video.at(machine.video.displaySegment());
        for (int c = 0; c < 80; ++c) text.push_back(static_cast<char>(screen[(row * 80 + c) * 2]));
        return text;
    }
    // The machine must stay declared ahead of the keys: members are built in this order, and the
    // keys are built from its keyboard.
    platform::Machine machine{platform::Clock::Kind::Virtual};
    testing::ScriptedKeys keys{machine.keyboard};
};

TEST_F(ResidentProgramTest, InitialisationReturnsTheMemoryRequirement) {
    ResidentProgram program(machine, settings::deliveredSettingsBlock(), "", ModuleBuild::Full);
    uint16_t full = program.initialise();
    ResidentProgram smallest(machine, settings::deliveredSettingsBlock(), "",
                             ModuleBuild::Smallest);
    uint16_t small = smallest.initialise();
    EXPECT_GT(full, 3 * 3750) << "three buffers of the delivered 3750 paragraphs";
    EXPECT_LT(small, full) << "the smallest build needs less memory";
}

TEST_F(ResidentProgramTest, OptionsMenuLeadsBackToTheMainBarAndQuitEnds) {
    ResidentProgram program(machine, settings::deliveredSettingsBlock(), "", ModuleBuild::Full);
    program.initialise();
    std::vector<std::string> seen;
    keys.beforeEachKey = [&] {
        std::string screen;
        for (int r = 0; r < 25; ++r) screen += screenRow(r);
        seen.push_back(screen);
    };
    keys.script = {0x011B /* Esc: the text step */,
                   0x186F /* o */,
                   0x326D /* m */,
                   0x186F,
                   0x011B,
                   0x186F,
                   0x1071 /* q: quit qv */};
    program.runOnce();
    EXPECT_TRUE(keys.script.empty());
    ASSERT_EQ(seen.size(), 7u);
    // Pictures are taken before a key is handed over, so dropping the first makes seen[n] the
    // screen after script[n]: seen[1] follows the first o, seen[2] follows m and seen[4] follows
    // the second Esc.
    seen.erase(seen.begin());
    EXPECT_NE(seen[1].find(" qv Options "), std::string::npos) << seen[1];
    EXPECT_NE(seen[2].find(" Retka Main Menu "), std::string::npos) << "code 3 shows the bar";
    EXPECT_EQ(seen[2].find(" qv Options "), std::string::npos) << "the menu is gone";
    EXPECT_EQ(seen[4].find("Configuration"), std::string::npos) << "also after Esc";
    // A depth above zero would mean a saved screen region was not put back; an unmatched restore,
    // that one was put back without a save.
    EXPECT_EQ(program.regions.depth(), 0u);
    EXPECT_EQ(program.regions.unmatchedRestores, 0);
}

TEST_F(ResidentProgramTest, OptionsMenuChoosesSourceAndTargetAmongTheSelectedPrograms) {
    settings::SettingsBlock block = settings::deliveredSettingsBlock();
    const auto catalogue = settings::deliveredProfileTable();
    std::copy(catalogue[25].bytes.begin(), catalogue[25].bytes.end(),
              block.begin() + settings::profileSlotOffset(1)); // WordPerfect in slot 1
    ResidentProgram program(machine, block, "", ModuleBuild::Full);
    program.initialise();
    ASSERT_EQ(program.programSlots(), (std::vector<uint16_t>{188, 238}));
    EXPECT_EQ(program.programName(238), "WordPerfect");

    std::vector<std::string> lists;
    keys.beforeEachKey = [&] {
        std::string screen;
        for (int r = 8; r < 17; ++r) screen += screenRow(r) + "\n";
        lists.push_back(screen);
    };
    // Down moves to the second program before Enter takes it; in the target list Enter comes at
    // once, so the target stays at 188.
    keys.script = {0x011B, 0x186F /* o */,         0x1F73 /* s: source */, 0x5000 /* Down */,
                   0x1C0D, 0x1474 /* t: target */, 0x1C0D /* keep */,      0x326D /* m */,
                   0x1071 /* q */};
    program.runOnce();
    EXPECT_TRUE(keys.script.empty());
    EXPECT_EQ(program.segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_SOURCE_SLOT), 238);
    EXPECT_EQ(program.segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_TARGET_SLOT), 188);
    // The call block holds an address in the segment, so the slot's offset is added to where the
    // settings block begins.
    EXPECT_EQ(program.segment.word(CALL_BLOCK_AT + 2), SETTINGS_BLOCK_AT + 238)
        << "the module reads files by the new source program's profile";
    ASSERT_GE(lists.size(), 6u);
    lists.erase(lists.begin());
    EXPECT_NE(lists[1].find("Source Program: ASCII (editor)"), std::string::npos) << lists[1];
    EXPECT_NE(lists[2].find("WordPerfect"), std::string::npos) << lists[2];
    EXPECT_NE(lists[4].find("Source Program: WordPerfect"), std::string::npos) << lists[4];
}

TEST_F(ResidentProgramTest, CallBlockCarriesTheSourceProgramsSlotAndTheScreen) {
    settings::SettingsBlock block = settings::deliveredSettingsBlock();
    settings::setBlockWord(block, settings::BLOCK_SOURCE_SLOT, 238);
    ResidentProgram program(machine, block, "", ModuleBuild::Full);
    machine.video.setActivePage(2);
    keys.script = {0x1071};
    program.initialise();
    program.call(4);
    EXPECT_EQ(program.segment.word(CALL_BLOCK_AT + 2), SETTINGS_BLOCK_AT + 238);
    EXPECT_EQ(program.segment.byte(CALL_BLOCK_AT + 4), 3);
    EXPECT_EQ(program.segment.byte(CALL_BLOCK_AT + 5), 2);
    EXPECT_EQ(program.segment.word(INIT_BLOCK_AT), SAVE_REGION_SERVICE);
    EXPECT_EQ(program.segment.word(INIT_BLOCK_AT + 2), RESTORE_REGION_SERVICE);
}

TEST(SettingsFile, DamagedImageGivesAMessageAndTheDeliveredValues) {
    // mkdtemp writes the name it makes over the X's, so this must be an array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/retka-home-XXXXXX";
    std::filesystem::path home = mkdtemp(pattern);
    setenv("RETKA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1); // no user copy

    // Nothing in $RETKA_HOME: the next place is tried, here the build's copy beside the tests.
    SettingsFile fallen = loadSettingsFile("qv");
    EXPECT_EQ(fallen.path, std::filesystem::path(RETKA_BINARY_DIR) / "bin" / "QV.EXE");
    EXPECT_TRUE(fallen.message.empty()) << fallen.message;

    // The unnamed stream is closed at the end of this statement, so its bytes are in the file
    // before it is loaded.
    std::ofstream(home / "QV.EXE") << "not an image";
    SettingsFile damaged = loadSettingsFile("qv");
    EXPECT_NE(damaged.message.find("damaged"), std::string::npos);
    EXPECT_EQ(damaged.block, settings::deliveredSettingsBlock());

    settings::SettingsBlock mine = settings::deliveredSettingsBlock();
    mine[0xA8] = 0x4E;
    ASSERT_EQ(settings::writeQvImage(home / "QV.EXE", mine), settings::QvWriteOutcome::Ok);
    SettingsFile good = loadSettingsFile("qv");
    EXPECT_TRUE(good.message.empty());
    EXPECT_EQ(good.block[0xA8], 0x4E);

    // The environment belongs to the whole process, so a later test would otherwise be sent to a
    // directory that is gone.
    unsetenv("RETKA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace retka::host
