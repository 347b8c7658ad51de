// qv without a terminal: the screen's text as standard error gets it, notices passed on as
// they are shown, and a wait for a key that ends the run.
#include "host/batch_host.h"
#include "host/resident_program.h"
#include "settings/delivered_block.h"

#include <gtest/gtest.h>

#include <sstream>

namespace retka::host {
namespace {

class BatchHostTest : public ::testing::Test {
protected:
    BatchHostTest() { machine.video.setMode(3); }

    void put(int row, int column, const std::string& bytes) {
        uint8_t* cells = machine.video.at(machine.video.displaySegment());
        for (size_t i = 0; i < bytes.size(); ++i) {
            cells[(row * platform::Video::COLUMNS + column + static_cast<int>(i)) * 2] =
                static_cast<uint8_t>(bytes[i]);
        }
    }
    size_t count(const std::string& text) const {
        const std::string all = errors.str();
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }

    platform::Machine machine{platform::Clock::Kind::Virtual};
    std::ostringstream errors;
};

TEST_F(BatchHostTest, ScreenTextDropsFramesShadingAndTheBlanksAround) {
    struct Case {
        int row;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {0, "\xC9\xCD\xCD Retka Main Menu \xCD\xCD\xBB", "Retka Main Menu"},
        {1, "\xBA  Text?  Drive\\Directory?  \xBA", "Text?  Drive\\Directory?"},
        {5,
         "View\xFF"
         "each\xFF"
         "find",
         "View each find"},                                            // the join shows as a blank
        {7, "word\xB0\xB0\xB0\xB0  or  \xB0\xB0\xB0", "word      or"}, // empty marks
        {9, "caf\x82", "caf\xC3\xA9"},                                 // code page 437 in UTF-8
        {11, "\xCD\xCD\xCD\xCD", ""},                                  // a rule alone
        {24, "", ""},
    };
    for (const Case& c : cases) put(c.row, 3, c.bytes);
    const auto rows = screenText(machine.video);
    for (const Case& c : cases) EXPECT_EQ(rows[c.row], c.text) << "row " << c.row;
}

TEST_F(BatchHostTest, NoticeDuringAPauseIsWrittenOnceAsItAppears) {
    BatchHost batch(machine, errors);
    batch.start();
    put(12, 5, "Invalid path specification on command line");
    const uint32_t before = machine.clock.ticks();
    for (int tick = 0; tick < 30; ++tick) machine.idle();
    EXPECT_EQ(machine.clock.ticks() - before, 30u) << "the pause still passes";
    EXPECT_EQ(count("Invalid path specification on command line\n"), 1u) << errors.str();

    put(12, 5, "Unable to append to existing file- skipping");
    machine.idle();
    machine.idle();
    EXPECT_EQ(count("Unable to append to existing file- skipping\n"), 1u) << errors.str();
    EXPECT_FALSE(batch.waitedForKey());
    EXPECT_EQ(machine.audience.sight, platform::ScreenSight::AtWaits) << "seen where reported";
    EXPECT_FALSE(machine.audience.hears(0xFFFF)) << "nobody hears a tone";
    batch.stop();
    EXPECT_FALSE(machine.idleHook) << "stop hands the machine back";
    EXPECT_EQ(machine.audience.sight, platform::ScreenSight::Always);
    EXPECT_TRUE(machine.audience.hears(1));
}

// The whole module in the batch host: the path's notice, then the text step waits for a key,
// which ends the activation and leaves the module's call with the run not done.
TEST_F(BatchHostTest, WaitForAKeyEndsTheActivationWithTheScreenOnStandardError) {
    BatchHost batch(machine, errors);
    batch.start();
    ResidentProgram program(machine, settings::deliveredSettingsBlock(), " /VS Q:\\NOWHERE",
                            ModuleBuild::Full);
    program.segment.setByte(INIT_BLOCK_AT + settings::INIT_STARTUP_MODE, 0);
    program.initialise();
    EXPECT_EQ(count("Invalid path specification on command line\n"), 1u) << errors.str();
    EXPECT_FALSE(batch.waitedForKey());

    program.runOnce();
    EXPECT_TRUE(batch.waitedForKey());
    EXPECT_EQ(count("ENTER TEXT TO GO FOR\n"), 1u) << errors.str();
    EXPECT_EQ(count("waits for a key"), 1u) << errors.str();
    const std::string all = errors.str();
    EXPECT_LT(all.find("ENTER TEXT TO GO FOR"), all.find("waits for a key"))
        << "the screen first, then why the run ended";
}

} // namespace
} // namespace retka::host
