// The compression optimisation screen: the sentence with the chosen word highlighted, and
// the keys that choose.
#include "tests/module/menu/configuration_fixture.h"

namespace retka::module {
namespace {

using testing::HARNESS_INTERIOR;
// Flips bit 3 of the text attribute, the foreground intensity, so HOT keeps the interior's colours
// and differs in brightness alone.
constexpr uint8_t HOT = HARNESS_INTERIOR ^ 0x08;

// Which word of the sentence is highlighted, and that the other one is plain.
::testing::AssertionResult chosen(const ScreenShot& shot, const std::string& word) {
    // LOWER fills columns 44 to 48, the slash is at 49 and UPPER fills 50 to 54, so the word
    // decides both its own column and where its counterpart must stand.
    const bool upper = word == "UPPER";
    auto highlighted = shot.shows(10, upper ? 50 : 44, word, HOT);
    if (!highlighted) return highlighted;
    return shot.shows(10, upper ? 44 : 50, upper ? "LOWER" : "UPPER", HARNESS_INTERIOR);
}

TEST(CompressionChoice, ScreenShowsTheSentenceWithLowerChosen) {
    ConfigurationSession session;
    // A shot is taken before each key: shots[0] is the configuration box before 4, shots[1] this
    // screen before the first Esc, shots[2] the box again before the second Esc.
    ASSERT_EQ(session.run(typed("4\x1B\x1B")), RESULT_OPTIONS);
    const ScreenShot& shot = session.shots[1];
    EXPECT_TRUE(shot.shows(6, 26, "Compression Optimization", HARNESS_INTERIOR));
    EXPECT_TRUE(shot.shows(8, 13, "Enter U or L:", HARNESS_INTERIOR));
    EXPECT_TRUE(shot.shows(10, 15, "Files for compression mostly ", HARNESS_INTERIOR));
    EXPECT_TRUE(shot.shows(10, 49, "/", HARNESS_INTERIOR));
    EXPECT_TRUE(shot.shows(10, 55, " case.", HARNESS_INTERIOR));
    EXPECT_TRUE(shot.shows(16, 11, "Esc", HOT));
    EXPECT_TRUE(shot.shows(16, 14, ": Config. Menu", HARNESS_INTERIOR));
    // These 25 cells held "3: Change Printer Options" in the box underneath, so blanks here prove
    // the old text was erased.
    EXPECT_EQ(shot.text(12, 12, 25), std::string(25, ' ')) << "the box was cleared";
    EXPECT_TRUE(chosen(shot, "LOWER"));
    EXPECT_TRUE(
        session.shots[2].shows(6, 21, "ENTER OPTION NUMBER: 1, 2, 3, or 4", HARNESS_INTERIOR));
}

TEST(CompressionChoice, LettersChooseAndTheArrowsSwitch) {
    ConfigurationSession session;
    // Either arrow toggles the word, whichever way it points. Letters set it outright in either
    // case, so U on UPPER changes nothing, and x is ignored.
    std::vector<KeyCode> keys = {testing::keyOf('4'),
                                 KEY_LEFT,
                                 KEY_LEFT,
                                 KEY_RIGHT,
                                 testing::keyOf('l'),
                                 testing::keyOf('U'),
                                 testing::keyOf('u'),
                                 testing::keyOf('x'),
                                 testing::keyOf('L'),
                                 KEY_LEFT,
                                 KEY_ESC,
                                 KEY_ESC};
    ASSERT_EQ(session.run(keys), RESULT_OPTIONS);
    // The word at each key after 4: on entry, then after each key in turn.
    const char* expected[] = {"LOWER", "UPPER", "LOWER", "UPPER", "LOWER",
                              "UPPER", "UPPER", "UPPER", "LOWER", "UPPER"};
    // shots[0] is the box before 4, so expected[0] belongs to shots[1], the screen waiting for the
    // second key.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(::testing::Message() << "screen at key " << i + 2);
        EXPECT_TRUE(chosen(session.shots[i + 1], expected[i]));
    }
    EXPECT_EQ(session.settings().compressionCase, COMPRESSION_UPPER);

    // run() empties the shots but keeps the harness, so UPPER from the first call is still in the
    // settings.
    ASSERT_EQ(session.run(typed("4\x1B\x1B")), RESULT_OPTIONS);
    EXPECT_TRUE(chosen(session.shots[1], "UPPER")) << "the choice stays while the module is loaded";
}

} // namespace
} // namespace retka::module
