// The printer options of the configuration screen: the fields, the number checks, and the
// values stored as they are entered.
#include "tests/module/menu/configuration_fixture.h"

namespace retka::module {
namespace {

using testing::HARNESS_BORDER;
using testing::HARNESS_INTERIOR;

// 26 characters long, the width used wherever row 16 is read or compared with blanks.
const std::string INVALID = "Invalid number! Try Again.";

// Counts the clock ticks during which the refusal stands below the question.
struct MessageWatch {
    explicit MessageWatch(ConfigurationSession& session) {
        auto& harness = session.harness;
        // The hook keeps references to this object and to the session's harness, so the watch must
        // stay alive and in place while the session runs.
        harness.machine.idleHook = [this, &harness] {
            ticks += harness.row(16, 16, 26) == INVALID;
            // The hook moves the clock itself, one tick per idle call, so the number of calls that
            // see the message equals its duration in ticks.
            harness.machine.clock.advance(1);
        };
    }
    int ticks = 0;
};

TEST(PrinterOptions, ScreenShowsTheCurrentValuesAndEmptyNewFields) {
    ConfigurationSession session;
    // 3, Esc in both number fields, Enter for continuous forms, y to accept, Esc to leave.
    ASSERT_EQ(session.run(typed("3\x1B\x1B\ry\x1B")), RESULT_OPTIONS);
    // Shot n is the screen before key n, counted from 0: shot 0 is the configuration box before 3,
    // and shot 1 the printer screen before the first Esc.
    const ScreenShot& shot = session.shots[1];
    // 22 is the length of " Change Configuration " with its blanks; double-line border characters
    // now fill the place where that title stood.
    EXPECT_TRUE(shot.shows(4, 27, std::string(22, '\xCD'), HARNESS_BORDER))
        << "the box was cleared";
    struct Text {
        int row, column;
        const char* text;
    };
    const Text texts[] = {{5, 27, "Change Printer Options"},   {7, 48, "Current     New"},
                          {9, 16, "Lines to Print Per Page:"}, {11, 16, "Characters Per Line:"},
                          {13, 16, "Continuous forms (Y/N):"}, {15, 16, "Accept Settings (Y/N)? "}};
    for (const auto& t : texts) EXPECT_TRUE(shot.shows(t.row, t.column, t.text, HARNESS_INTERIOR));
    // Numbers are shown with leading zeros to fill three places, so 66 appears as 066.
    EXPECT_TRUE(shot.shows(9, 51, "066", ATTR_REVERSE));
    EXPECT_TRUE(shot.shows(11, 51, "080", ATTR_REVERSE));
    EXPECT_TRUE(shot.shows(13, 51, "Y", ATTR_REVERSE));
    EXPECT_TRUE(shot.shows(9, 60, "   ", ATTR_REVERSE));
    EXPECT_TRUE(shot.shows(11, 60, "   ", ATTR_REVERSE));
    EXPECT_TRUE(shot.shows(13, 60, " ", ATTR_REVERSE));
    // Column 63 has the interior attribute again, so the new field is three cells wide, 60 to 62.
    EXPECT_TRUE(shot.shows(9, 63, " ", HARNESS_INTERIOR));

    // Continuous forms answered with Enter writes "Y" in its field; the question waits at 39.
    EXPECT_TRUE(session.shots[4].shows(13, 60, "Y", ATTR_REVERSE));
    EXPECT_TRUE(
        session.shots[5].shows(6, 21, "ENTER OPTION NUMBER: 1, 2, 3, or 4", HARNESS_INTERIOR))
        << "the whole box is drawn again";
    EXPECT_TRUE(session.shots[5].shows(4, 27, " Change Configuration ", HARNESS_BORDER));
    EXPECT_EQ(session.settings().printLines, 66);
    EXPECT_EQ(session.settings().printColumns, 80);
    EXPECT_EQ(session.settings().continuousForms, 1);
    EXPECT_TRUE(session.harness.machine.video.cursorHidden());
}

TEST(PrinterOptions, QuestionsShowTheCursorWhereTheAnswerGoes) {
    ConfigurationSession session;
    std::vector<std::pair<int, int>> cursors;
    std::vector<bool> hidden;
    auto& video = session.harness.machine.video;
    session.harness.scripted.beforeEachKey = [&] {
        cursors.emplace_back(video.cursor(0).row, video.cursor(0).column);
        hidden.push_back(video.cursorHidden());
    };
    ASSERT_EQ(session.run(typed("3\x1B\x1Bny\x1B")), RESULT_OPTIONS);
    // Entry 0 is a placeholder for the key 3, pressed before any question is asked; the loop
    // starts at 1 and skips it.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {9, 60}, {11, 60}, {13, 60}, {15, 39}};
    ASSERT_GE(cursors.size(), expected.size());
    for (size_t i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "key " << i);
        EXPECT_EQ(cursors[i], expected[i]);
        EXPECT_FALSE(hidden[i]);
    }
    // The last entry belongs to the final Esc, back in the configuration box.
    EXPECT_TRUE(hidden.back()) << "accepting hides the cursor again";
    EXPECT_EQ(session.settings().continuousForms, 0);
}

TEST(PrinterOptions, LinesPerPageTakeZeroTo255AndRefuseTheRest) {
    struct Case {
        std::string typed; // into the lines field
        uint8_t stored;
        int refusals;
        // Counted apart from refusals because a full field beeps too: in "1234" the 4 beeps and is
        // dropped, then 123 is accepted without a message.
        size_t beeps;
    };
    // Each case starts from 66, so a stored 66 means the entry left the value alone. 255 and 256
    // are the two sides of the limit.
    const Case cases[] = {
        {"255\r", 255, 0, 0},
        {"0\r", 0, 0, 0},
        {"7\r", 7, 0, 0},
        {"300\r\r", 66, 1, 1}, // refused, then an empty entry keeps the value
        {"300\r255\r", 255, 1, 1},
        {"256\r\x1B", 66, 1, 1},
        {"12a\r\x1B", 66, 1, 1}, // not digits: refused the same way
        {"\x1B", 66, 0, 0},      // Esc keeps the value
        {"\r", 66, 0, 0},        // so does an empty entry
        {"1234\r", 123, 0, 1},   // the fourth digit has no room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "typed \"" << c.typed << "\"");
        ConfigurationSession session;
        MessageWatch watch(session);
        // After the lines field, Esc keeps the characters per line, Enter answers the forms
        // question, y accepts and the last Esc leaves the configuration.
        ASSERT_EQ(session.run(typed("3" + c.typed + "\x1B\ry\x1B")), RESULT_OPTIONS);
        EXPECT_EQ(session.settings().printLines, c.stored);
        EXPECT_EQ(session.settings().printColumns, 80) << "Esc moved on and kept the next field";
        // Each refusal stands for 30 ticks, so one gives 30 and none gives 0.
        EXPECT_EQ(watch.ticks, 30 * c.refusals);
        EXPECT_EQ(fullBeeps(session.harness.machine), c.beeps);
        // The first and the last screen are the configuration box.
        for (size_t i = 1; i + 1 < session.shots.size(); ++i) {
            // These screens are taken at key waits, while the watch looks during idle time: the
            // message has to be gone before the next key is awaited.
            EXPECT_EQ(session.shots[i].text(16, 16, 26), std::string(26, ' '))
                << "the message is cleared again";
        }
    }
}

TEST(PrinterOptions, CharactersPerLineAreCheckedTheSameWay) {
    ConfigurationSession session;
    MessageWatch watch(session);
    // The literal is split because 9 is a hex digit and would otherwise be read as part of \x1B.
    // After 999 is refused the same field asks again and takes 132.
    ASSERT_EQ(session.run(typed("3\x1B"
                                "999\r132\rny\x1B")),
              RESULT_OPTIONS);
    EXPECT_EQ(session.settings().printColumns, 132);
    EXPECT_EQ(watch.ticks, 30);
}

TEST(PrinterOptions, AnsweringNoShowsTheValuesJustEnteredAsCurrent) {
    ConfigurationSession session;
    // The first n answers the forms question and the second declines the settings, which starts
    // another round with both numbers kept by Esc.
    ASSERT_EQ(session.run(typed("3"
                                "40\r"
                                "70\r"
                                "n"
                                "n"
                                "\x1B\x1B\ry\x1B")),
              RESULT_OPTIONS);
    // Keys: 3, 4 0 Enter, 7 0 Enter, n, n; the tenth key is the second round's first.
    const ScreenShot& again = session.shots[9];
    EXPECT_TRUE(again.shows(9, 51, "040", ATTR_REVERSE));
    EXPECT_TRUE(again.shows(11, 51, "070", ATTR_REVERSE));
    EXPECT_TRUE(again.shows(13, 51, "N", ATTR_REVERSE));
    EXPECT_TRUE(again.shows(9, 60, "   ", ATTR_REVERSE)) << "the new fields are empty again";
    // Declining does not undo the entries: 40 and 70 were stored in the first round, and Esc in
    // the second keeps them rather than 66 and 80.
    EXPECT_EQ(session.settings().printLines, 40);
    EXPECT_EQ(session.settings().printColumns, 70);
    // Enter at the forms question means Y even though the current value is N, so the second round
    // turns the 0 back into 1.
    EXPECT_EQ(session.settings().continuousForms, 1) << "the second answer counts";
}

TEST(PrinterOptions, ValuesStayForTheNextCall) {
    ConfigurationSession session;
    ASSERT_EQ(session.run(typed("3"
                                "50\r"
                                "60\r"
                                "ny\x1B")),
              RESULT_OPTIONS);
    ASSERT_EQ(session.run(typed("3\x1B\x1B\ry\x1B")), RESULT_OPTIONS);
    // The shots start over with each run: shot 1 is the printer screen of the second run, before
    // any new entry, so 050 can come only from the stored settings.
    EXPECT_TRUE(session.shots[1].shows(9, 51, "050", ATTR_REVERSE));
    EXPECT_TRUE(session.shots[1].shows(11, 51, "060", ATTR_REVERSE));
    EXPECT_TRUE(session.shots[1].shows(13, 51, "N", ATTR_REVERSE));
}

} // namespace
} // namespace retka::module
