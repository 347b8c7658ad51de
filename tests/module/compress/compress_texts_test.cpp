// What the user sees when a compressed file cannot be decoded or a text cannot be coded.
#include "module/compress/compress_texts.h"
#include "module/compress/decoder.h"
#include "module/compress/encoder.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_RESTORE_SERVICE;
using testing::HARNESS_SAVE_SERVICE;

// Checks what a failed decoding or coding puts in front of the user. Each test hands an outcome to
// reportDecodeFailure or reportEncodeFailure and then reads back the simulated machine: characters
// from video memory, tones from the speaker and, for two of the messages, ticks from the virtual
// clock. The tests do not clear the list of tones between reports, so beep counts add up within a
// test.
class CompressTextsTest : public ::testing::Test {
protected:
    CompressTextsTest() {
        // The region keeper below is built with the same two numbers; they have to agree for it to
        // answer the console's saves and restores.
        console.setRegionServices(HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE);
        console.chooseScreenBuffer(3, 0);
    }
    std::string row(int row, int column, size_t length) {
        std::string text;
        const uint8_t* cells = machine.video.at(0xB800);
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>(cells[(row * 80 + column + i) * 2]);
        return text;
    }
    void expectText(int at, int column, std::string_view text) {
        EXPECT_EQ(row(at, column, text.size()), text) << "row " << at << ", column " << column;
    }
    bool screenBlank() {
        for (int r = 0; r < 25; ++r) {
            // A row counts as blank whether it holds spaces or zero bytes, as both look empty.
            if (row(r, 0, 80) != std::string(80, ' ') && row(r, 0, 80) != std::string(80, '\0')) {
                return false;
            }
        }
        return true;
    }
    size_t beeps() const { return machine.speaker.tones().size(); }

    platform::Machine machine{platform::Clock::Kind::Virtual};
    testing::RegionKeeper regions{machine.video, HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE};
    // Declared last, because it is built from the two members above and must be destroyed before
    // them.
    Console console{machine, regions};
};

TEST_F(CompressTextsTest, VersionRefusalShowsThreeLinesFromRow10AfterABeep) {
    uint32_t before = machine.clock.ticks();
    reportDecodeFailure(console, DecodeOutcome::VERSION_REFUSED);
    expectText(10, 0, "Compressed file cannot be decoded by this release of");
    expectText(11, 0, " decompression module.  Either the file is invalid or");
    expectText(12, 0, " the version number of the compressed file is too advanced.");
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(machine.speaker.tones()[0].passes, FULL_BEEP_PASSES);
    // The clock is virtual, so the pause can be checked to the exact tick.
    EXPECT_EQ(machine.clock.ticks() - before, static_cast<uint32_t>(VERSION_MESSAGE_TICKS));
}

TEST_F(CompressTextsTest, InputEndedShowsTheDecompressionError) {
    uint32_t before = machine.clock.ticks();
    reportDecodeFailure(console, DecodeOutcome::INPUT_ENDED);
    expectText(12, 10, "ERROR during decompression! Please contact Holvane!");
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(machine.clock.ticks() - before, static_cast<uint32_t>(ERROR_MESSAGE_TICKS));
}

TEST_F(CompressTextsTest, InvalidCodeOnlyBeepsAndReadFailureShowsNothing) {
    reportDecodeFailure(console, DecodeOutcome::INVALID_CODE);
    EXPECT_TRUE(screenBlank());
    EXPECT_EQ(beeps(), 1u);
    reportDecodeFailure(console, DecodeOutcome::READ_FAILED);
    reportEncodeFailure(console, EncodeOutcome::WRITE_STOPPED);
    EXPECT_TRUE(screenBlank());
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(CompressTextsTest, LengthsTheHeaderCannotHoldAreSaidSo) {
    // The header keeps lengths in 24 bits, so FFFFFFh is the largest and 16 MB, 1000000h, is the
    // first that does not fit.
    reportEncodeFailure(console, EncodeOutcome::SOURCE_TOO_LARGE);
    expectText(12, 5, "File too large to compress (16 MB or more).");
    reportEncodeFailure(console, EncodeOutcome::TARGET_TOO_LARGE);
    expectText(12, 5, "Compressed file would reach 16 MB: not compressed.");
    EXPECT_EQ(beeps(), 2u);
}

} // namespace
} // namespace retka::module
