/*
 * Drives the Speaker through the port writes and delays a program would make and checks which
 * tones it records. A tone comes into being in delay(): port 61h decides whether it sounds, the
 * bytes sent to ports 43h and 42h give its divisor, and the pass count gives its length. The
 * fixture's beep() runs that sequence once; the table tests take it apart, one for the two bits of
 * port 61h, one for the divisor bytes. The last test checks that the stored list stays bounded and
 * in order.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace retka::platform {
namespace {

class SpeakerTest : public ::testing::Test {
protected:
    // The beep as the program makes it: channel 2 square wave, divisor low byte first, gate
    // and data bits of port 61h set, the busy loop, the bits cleared again.
    void beep(uint16_t divisor, uint32_t passes) {
        speaker.outPort(0x43, 0xB6);
        speaker.outPort(0x42, static_cast<uint8_t>(divisor & 0xFF));
        speaker.outPort(0x42, static_cast<uint8_t>(divisor >> 8));
        // Reading the port first keeps its other bits. The delay has to come while both low bits
        // are set, or no tone is recorded.
        speaker.outPort(0x61, speaker.inPort(0x61) | 0x03);
        speaker.delay(passes);
        speaker.outPort(0x61, speaker.inPort(0x61) & ~0x03);
    }

    Speaker speaker;
};

TEST_F(SpeakerTest, BeepBecomesOneToneAndReachesTheListener) {
    std::vector<Tone> heard;
    speaker.setListener([&](const Tone& tone) { heard.push_back(tone); });
    beep(0x0900, 0x4FFF);
    // Same divisor, other length: two entries show that equal tones in a row are not merged.
    beep(0x0900, 5);

    ASSERT_EQ(speaker.tones().size(), 2u);
    EXPECT_EQ(speaker.tones()[0].divisor, 0x0900);
    EXPECT_EQ(speaker.tones()[0].passes, 0x4FFFu);
    EXPECT_EQ(speaker.tones()[1].passes, 5u);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].divisor, 0x0900);
    EXPECT_EQ(heard[1].passes, 5u);

    speaker.clearTones();
    EXPECT_TRUE(speaker.tones().empty());
}

TEST_F(SpeakerTest, SoundsOnlyWithGateAndDataBitsBothSet) {
    struct Case {
        uint8_t port61;
        bool sounds;
    };
    // 4Ch sets bits 2, 3 and 6 but neither of the low two, so it stays silent; FFh shows that
    // extra bits do not hinder the sound.
    const Case cases[] = {{0x00, false}, {0x01, false}, {0x02, false},
                          {0x03, true},  {0x4C, false}, {0xFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "port 61h = " << std::hex << int{c.port61});
        // The cases share one speaker; without this the tone of the 03h case would be counted
        // again under 4Ch.
        speaker.clearTones();
        speaker.outPort(0x61, c.port61);
        EXPECT_EQ(speaker.inPort(0x61), c.port61);
        speaker.delay(100);
        EXPECT_EQ(speaker.tones().size(), c.sounds ? 1u : 0u);
    }
}

// Bits 4 and 5 of the control word choose the access mode: B6h takes low then high byte, 96h the
// low byte only, A6h the high byte only. In the single-byte modes the other half becomes zero, so
// 77h and then 78h under 96h leave 0078h.
TEST_F(SpeakerTest, DivisorIsAssembledByTheControlWordsAccessMode) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint16_t, uint8_t>> writes;
        uint16_t divisor;
    };
    // clang-format off
    const Case cases[] = {
        {"low byte first",               {{0x43, 0xB6}, {0x42, 0x34}, {0x42, 0x12}},               0x1234},
        {"control word restarts a pair", {{0x43, 0xB6}, {0x42, 0x99}, {0x43, 0xB6},
                                          {0x42, 0x00}, {0x42, 0x09}},                             0x0900},
        {"pairs follow one another",     {{0x43, 0xB6}, {0x42, 0x11}, {0x42, 0x22},
                                          {0x42, 0x33}, {0x42, 0x44}},                             0x4433},
        {"low byte only",                {{0x43, 0xB6}, {0x42, 0x00}, {0x42, 0x09},
                                          {0x43, 0x96}, {0x42, 0x77}, {0x42, 0x78}},               0x0078},
        {"high byte only",               {{0x43, 0xB6}, {0x42, 0x34}, {0x42, 0x12},
                                          {0x43, 0xA6}, {0x42, 0x05}, {0x42, 0x06}},               0x0600},
        {"other channels leave it",      {{0x43, 0xB6}, {0x42, 0x34}, {0x43, 0x36},
                                          {0x42, 0x12}},                                           0x1234},
        {"a latch leaves it",            {{0x43, 0xB6}, {0x42, 0x34}, {0x43, 0x80},
                                          {0x42, 0x12}},                                           0x1234},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Speaker for each case, so that no half-written pair or earlier divisor carries
        // over.
        Speaker fresh;
        for (auto [port, value] : c.writes) fresh.outPort(port, value);
        // The divisor is seen only through a recorded tone, so the gate is opened and one pass
        // spent.
        fresh.outPort(0x61, 0x03);
        fresh.delay(1);
        ASSERT_EQ(fresh.tones().size(), 1u);
        EXPECT_EQ(fresh.tones()[0].divisor, c.divisor);
    }
}

// A search that sounds a tone at every one of its finds must not grow without end.
TEST(Speaker, KeepsOnlyTheLatestTones) {
    Speaker speaker;
    speaker.outPort(0x61, 0x03);
    for (uint32_t i = 1; i <= 100'000; ++i) speaker.delay(i);
    // The size is only bounded from both sides, which leaves the Speaker free to drop old tones in
    // blocks.
    ASSERT_LE(speaker.tones().size(), Speaker::KEPT_TONES);
    ASSERT_GE(speaker.tones().size(), Speaker::KEPT_TONES / 2);
    EXPECT_EQ(speaker.tones().back().passes, 100'000u) << "the newest is last";
    for (size_t i = 1; i < speaker.tones().size(); ++i)
        ASSERT_EQ(speaker.tones()[i].passes, speaker.tones()[i - 1].passes + 1) << "in order";
}

} // namespace
} // namespace retka::platform
