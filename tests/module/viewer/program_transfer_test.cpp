// The whole module, called as the resident program calls it: View each find on screen, a
// block marked for the current program that is longer than the call block holds arrives whole
// over several results 1 and a final 2, and the next activation resumes the find review.
#include "module/frame/blocks.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

using testing::HARNESS_CALL_BLOCK;
using testing::keyOf;

constexpr KeyCode KEY_ALT_F = 0x2100;
constexpr uint16_t CHUNK_ROOM = testing::HARNESS_CAPACITY - TRANSFER_SLACK - CALL_TEXT;

// Line n: its number, then x up to 79 characters; line 3 holds the find.
std::string lineOf(int n) {
    std::string number = std::to_string(n);
    std::string line = "line " + std::string(3 - number.size(), '0') + number;
    if (n == 3) line += " target";
    line.resize(79, 'x');
    return line;
}

class ProgramTransferTest : public ::testing::Test {
protected:
    ProgramTransferTest() : harness(module::loadFullBuild, options()) {
        std::ofstream file(harness.driveC / "LONG.TXT", std::ios::binary);
        for (int n = 1; n <= 120; ++n) file << lineOf(n) << "\r\n";
        file.close();
        harness.initialise();
        harness.scripted.beforeEachKey = [this] {
            std::vector<std::string> rows;
            for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
            screens.push_back(rows);
        };
    }
    static testing::HarnessOptions options() {
        testing::HarnessOptions resident;
        resident.startupMode = 1; // an interrupted program takes the text
        return resident;
    }
    std::string chunk() const {
        const uint16_t count = harness.segment.word(HARNESS_CALL_BLOCK + CALL_CAPACITY);
        const auto* text = &harness.segment.bytes[HARNESS_CALL_BLOCK + CALL_TEXT];
        return {reinterpret_cast<const char*>(text), count};
    }

    // Text?, the word, all files, View each find; at the find E, Current Program, the
    // beginning at line 1, three pages on, the end at the first character of line 52. The
    // results of the calls until the last chunk, and the text the chunks held.
    std::vector<uint16_t> transferMarkedBlock(std::string& received) {
        harness.keys({keyOf('t')});
        harness.type("target");
        harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('v')});
        harness.keys({keyOf('e'), KEY_ENTER, keyOf('e'), KEY_PGDN, KEY_PGDN, KEY_PGDN, keyOf('e')});
        std::vector<uint16_t> results{harness.call(4)};
        received += chunk();
        while (results.back() == RESULT_MORE_TEXT && results.size() < 10) {
            // The resident program types the chunk and asks for more, with either code.
            results.push_back(
                harness.call(results.size() % 2 ? FN_CONTINUE_TRANSFER : FN_CONTINUE_TRANSFER_2));
            received += chunk();
        }
        return results;
    }

    testing::ModuleHarness harness;
    std::vector<std::vector<std::string>> screens; // before each key
};

TEST_F(ProgramTransferTest, AMarkedBlockLongerThanTheCallBlockArrivesWholeInChunks) {
    std::string received;
    const std::vector<uint16_t> results = transferMarkedBlock(received);
    EXPECT_TRUE(harness.scripted.script.empty());
    const std::vector<uint16_t> expectedResults = {RESULT_MORE_TEXT, RESULT_MORE_TEXT,
                                                   RESULT_LAST_TEXT};
    EXPECT_EQ(results, expectedResults);

    // The profile's CR LF ends a line inside a paragraph: a blank follows it; the block's end
    // ends the last paragraph with a carriage return.
    std::string typed;
    for (int n = 1; n <= 51; ++n) typed += lineOf(n) + " ";
    typed += "l\r";
    ASSERT_GT(typed.size(), 2u * CHUNK_ROOM);
    EXPECT_EQ(received.size(), typed.size());
    EXPECT_EQ(received, typed);

    // The next activation asks to resume; the find is shown again where the review stopped.
    screens.clear();
    harness.keys({keyOf('y'), KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_NE(screens[1][6].find("target"), std::string::npos) << "the find, third on its page";
    EXPECT_EQ(screens[1][23].substr(32, 18), "R: Redefine Export");
    EXPECT_EQ(screens[1][22].substr(60, 16), "Enter: Next Find");
}

// Declined, the suspended review is let go: the activation starts afresh, without files.
TEST_F(ProgramTransferTest, DecliningToResumeAfterTheTransferStartsAfresh) {
    std::string received;
    ASSERT_EQ(transferMarkedBlock(received).back(), RESULT_LAST_TEXT);
    screens.clear();
    harness.keys({keyOf('n'), KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[0][6].find("Resume Previous Function (Y/N)?:"), std::string::npos);
    EXPECT_NE(screens[1][3].find(" ENTER TEXT TO GO FOR "), std::string::npos)
        << "a normal activation, not the find";
    std::string shown;
    for (const auto& row : screens[1]) shown += row;
    EXPECT_EQ(shown.find("Enter: Next Find"), std::string::npos);
}

} // namespace
} // namespace retka::module
