// The configuration box of function code 11: its texts, the character type and the filtering
// values, and what leaving it does to the file selection.
#include "tests/module/menu/configuration_fixture.h"

namespace retka::module {
namespace {

using testing::HARNESS_BORDER;
using testing::HARNESS_INTERIOR;
constexpr uint8_t HOT = HARNESS_INTERIOR ^ 0x08;

TEST(ConfigurationBox, ShowsItsTextsAndTheCurrentValues) {
    ConfigurationSession session;
    // Esc is the only key, so there is one shot: the box as first drawn, with the default values.
    ASSERT_EQ(session.run({KEY_ESC}), RESULT_OPTIONS);
    ASSERT_EQ(session.shots.size(), 1u);
    const ScreenShot& box = session.shots[0];
    // Code page 437 double-line corners: the top left one here and the bottom right one at (17,
    // 68) pin the box's extent.
    EXPECT_TRUE(box.shows(4, 9, "\xC9\xCD", HARNESS_BORDER));
    EXPECT_TRUE(box.shows(4, 27, " Change Configuration ", HARNESS_BORDER));
    EXPECT_TRUE(box.shows(17, 68, "\xBC", HARNESS_BORDER));
    EXPECT_TRUE(box.shows(6, 21, "ENTER OPTION NUMBER: 1, 2, 3, or 4", HARNESS_INTERIOR));
    struct Help {
        int row, column;
        const char* key;
        const char* rest;
    };
    const Help lines[] = {{8, 12, "1", ": Alternate Character Type:"},
                          {10, 12, "2", ": Filename Extension Filtering:"},
                          {12, 12, "3", ": Change Printer Options"},
                          {14, 12, "4", ": Text Compression Optimization"},
                          {16, 11, "Esc", ": Options"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.rest);
        EXPECT_TRUE(box.shows(line.row, line.column, line.key, HOT));
        // The rest starts right after the key name: column 13 after a digit at 12, column 14 after
        // "Esc" at 11.
        EXPECT_TRUE(box.shows(line.row, line.column + int(std::string(line.key).size()), line.rest,
                              HARNESS_INTERIOR));
    }
    EXPECT_TRUE(box.shows(8, 42, "ASCII-7 Bit (Wordstar)", HOT));
    // The trailing blanks count: each filter text fills 20 columns, so a shorter one wipes out the
    // longer one before it.
    EXPECT_TRUE(box.shows(10, 45, "Only text files     ", HOT));

    // Reads the live screen after the call, not a shot. The 34 columns are those of the prompt,
    // which must be blank again.
    EXPECT_EQ(session.harness.row(6, 21, 34), std::string(34, ' ')) << "the region is given back";
    EXPECT_EQ(session.harness.regions.depth(), 0u);
}

TEST(ConfigurationBox, OneSwitchesTheCharacterTypeForTheRestOfTheLoad) {
    ConfigurationSession session;
    // The first 1 gives 8 bit and the second gives 7 bit again, so this call ends on the value it
    // started with.
    ASSERT_EQ(session.run(typed("11\x1B")), RESULT_OPTIONS);
    EXPECT_TRUE(session.shots[1].shows(8, 42, "ASCII-8 Bit (Usual)   ", HOT));
    EXPECT_TRUE(session.shots[2].shows(8, 42, "ASCII-7 Bit (Wordstar)", HOT));
    EXPECT_EQ(session.settings().characterType, CHARACTERS_ASCII_7);

    // Same session, so the single 1 starts from 7 bit and must leave 8 bit in the settings for the
    // call after it.
    ASSERT_EQ(session.run(typed("1\x1B")), RESULT_OPTIONS);
    EXPECT_EQ(session.settings().characterType, CHARACTERS_ASCII_8);
    ASSERT_EQ(session.run({KEY_ESC}), RESULT_OPTIONS);
    EXPECT_TRUE(session.shots[0].shows(8, 42, "ASCII-8 Bit (Usual)   ", HOT))
        << "the next call still has the value";
}

TEST(ConfigurationBox, TwoStepsTheFilterAndAChangedFilterAsksForThePathAgain) {
    struct Case {
        uint8_t initial;
        std::string keys;
        std::vector<std::string> shown; // at (10, 45), one per key after the first screen
        uint8_t final;
        uint8_t selectionAfter;
    };
    // Key 2 steps the mode 0, 1, 2 and back to 0. In the first case three steps end where they
    // began, so the selection stays valid although the mode changed on the way: what counts is the
    // mode on leaving against the mode on entry. The last case shows that changing the character
    // type leaves the selection alone.
    const Case cases[] = {
        {0,
         "222\x1B",
         {"All files on disk   ", "Only specified extn.", "Only text files     "},
         0,
         SELECTION_VALID},
        {0, "2\x1B", {"All files on disk   "}, 1, SELECTION_ASK_PATH},
        {2, "2\x1B", {"Only text files     "}, 0, SELECTION_ASK_PATH},
        {1, "1\x1B", {"All files on disk   "}, 1, SELECTION_VALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from mode " << int(c.initial) << " keys " << c.keys);
        testing::HarnessOptions options;
        options.filterMode = c.initial;
        ConfigurationSession session(options);
        // Set before the run, so that SELECTION_ASK_PATH afterwards can only come from the screen.
        session.harness.frame().state.selection_state = SELECTION_VALID;
        ASSERT_EQ(session.run(typed(c.keys)), RESULT_OPTIONS);
        // Esc has a shot too: "222" and Esc make four shots, the first screen and one after each
        // 2.
        ASSERT_EQ(session.shots.size(), c.shown.size() + 1);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_TRUE(session.shots[i + 1].shows(10, 45, c.shown[i], HOT))
                << "after key " << i + 1;
        }
        EXPECT_EQ(session.settings().filterMode, c.final);
        EXPECT_EQ(session.harness.frame().state.selection_state, c.selectionAfter);
    }
}

TEST(ConfigurationBox, OtherKeysAreReadAndIgnored) {
    ConfigurationSession session;
    // 5 is the digit just past the offered options, and typed() turns "\r" into KEY_ENTER, so
    // Enter is shown to do nothing here either.
    std::vector<KeyCode> keys = typed("x5 \r");
    keys.insert(keys.end(), {KEY_DOWN, KeyCode{0x3B00}, KEY_ESC});
    ASSERT_EQ(session.run(keys), RESULT_OPTIONS);
    // Each later shot must equal the first in characters and attributes, so an ignored key may not
    // even move a highlight.
    for (size_t i = 1; i < session.shots.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "after key " << i);
        EXPECT_EQ(session.shots[i].chars, session.shots[0].chars);
        EXPECT_EQ(session.shots[i].attrs, session.shots[0].attrs);
    }
    EXPECT_EQ(fullBeeps(session.harness.machine), 0u);
    EXPECT_EQ(session.settings().characterType, CHARACTERS_ASCII_7);
    EXPECT_EQ(session.settings().filterMode, 0);
}

TEST(ConfigurationBox, CodeElevenOfTheFullBuildRunsItAndReturnsToTheOptionsMenu) {
    // Takes the function table of the full build instead of the fixture's single entry, so this
    // checks that code 11 is wired to the screen and yields the result itself.
    testing::ModuleHarness harness(loadFullBuild);
    harness.initialise();
    std::string prompt;
    // The prompt has to be copied while the screen waits for Esc, because the box is gone once the
    // call returns.
    harness.scripted.beforeEachKey = [&] { prompt = harness.row(6, 21, 34); };
    harness.keys({KEY_ESC});
    EXPECT_EQ(harness.call(FN_CONFIGURATION), RESULT_OPTIONS);
    EXPECT_EQ(prompt, "ENTER OPTION NUMBER: 1, 2, 3, or 4");
    EXPECT_TRUE(harness.machine.speaker.tones().empty());
}

} // namespace
} // namespace retka::module
