// The file prompts and their key sets, the export run's Ctrl-X rule, and the full-disk
// prompt in both forms with the new-disk step.
#include "module/frame/file_prompt.h"
#include "module/frame/full_disk_prompt.h"
#include "tests/module/frame/dialog_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Plays scripted keys into the prompts and checks both the answer and the screens seen on the way.
// inModule runs a prompt with its keys, and shots holds one picture of the screen for each key the
// prompt waited for, so the number of shots tells how many keys were read. The first shot shows
// the box, and after the prompt returns the screen must equal the copy made by the fixture's
// constructor. The full-disk tests share that fixture and its box check.
constexpr KeyCode KEY_CTRL_X = 0x2D18;

// The reason counts only when the outcome is not done, so done is tested first. An unknown reason
// becomes "?", which matches none of the expected words.
const char* nameOf(const Outcome& outcome) {
    if (outcome.done) return "continue";
    return outcome.reason == REASON_SKIP ? "skip" : outcome.reason == REASON_STOP ? "stop" : "?";
}

class FilePromptTest : public DialogTest {
protected:
    FilePromptTest() {
        // The whole screen gets one known content before the copy is made; the box must later give
        // back exactly this.
        console.clearWindow(0, 0, 24, 79, 0x02);
        before = screen();
    }
    // The box stands at rows 8 to 17, columns 5 to 66, and what was under it comes back.
    void expectBoxShownAndGone(const ScreenShot& shown) {
        // C9h and BCh are the upper left and lower right corners of a double frame in the PC
        // character set. Between the borders at columns 5 and 66 lie the 60 columns that are
        // checked for blanks.
        EXPECT_TRUE(shown.shows(8, 5, "\xC9", BORDER));
        EXPECT_TRUE(shown.shows(17, 66, "\xBC", BORDER));
        EXPECT_TRUE(shown.shows(16, 6, std::string(60, ' '), INTERIOR));
        expectRegionsGivenBack();
        EXPECT_EQ(screen().chars, before.chars);
        // Attributes are compared as well, since putting back the characters alone would leave the
        // box's colours behind.
        EXPECT_EQ(screen().attrs, before.attrs);
    }
    ScreenShot before;
};

TEST_F(FilePromptTest, EachKeySetTakesItsKeysAndIgnoresTheRest) {
    struct Case {
        // The set is passed to the prompt explicitly here; choosing it from the message is tested
        // further down.
        KeySet set;
        RunKind run;
        MessageNumber message;
        std::vector<KeyCode> keys; // the last one answers
        Outcome outcome;
    };
    using enum KeySet;
    const RunKind other = RunKind::Other, exportRun = RunKind::Export;
    // clang-format off
    const Case cases[] = {
        {A, other,     MSG_UNABLE_TO_OPEN_FILE,         {KEY_ENTER},                      OUTCOME_DONE},
        {A, other,     MSG_UNABLE_TO_OPEN_FILE,         {keyOf('x'), KEY_CTRL_X},         OUTCOME_SKIP},
        {A, other,     MSG_UNABLE_TO_OPEN_FILE,         {KEY_DOWN, keyOf(' '), KEY_ESC},  OUTCOME_STOP},
        {B, other,     MSG_UNABLE_TO_FIND_FILE,         {KEY_CTRL_X, KEY_ENTER},          OUTCOME_DONE},
        {B, other,     MSG_UNABLE_TO_FIND_FILE,         {KEY_ESC},                        OUTCOME_STOP},
        {C, other,     MSG_PARENT_DIRECTORY_NOT_FOUND,  {KEY_CTRL_X, KEY_ENTER},          OUTCOME_DONE},
        {C, other,     MSG_PARENT_DIRECTORY_NOT_FOUND,  {keyOf('y'), KEY_ESC},            OUTCOME_STOP},
        // An export run keeps waiting at Ctrl-X, but a source that cannot be read is skipped.
        {A, exportRun, MSG_UNABLE_TO_OPEN_FILE,         {KEY_CTRL_X, KEY_CTRL_X, KEY_ESC}, OUTCOME_STOP},
        {A, exportRun, MSG_UNABLE_TO_WRITE_TARGET_FILE, {KEY_CTRL_X, KEY_ENTER},          OUTCOME_DONE},
        {A, exportRun, MSG_UNABLE_TO_READ_SOURCE_FILE,  {KEY_CTRL_X},                     OUTCOME_SKIP},
        {B, exportRun, MSG_TARGET_DIRECTORY_NOT_FOUND,  {KEY_ENTER},                      OUTCOME_DONE},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The set's value serves as an index into "ABC", so the enumerators must keep the values
        // 0, 1 and 2 in this order.
        SCOPED_TRACE(::testing::Message()
                     << "set "
                     << "ABC"[static_cast<int>(c.set)] << (c.run == exportRun ? " export" : "")
                     << " \"" << message(c.message).text << "\" last key " << std::hex
                     << c.keys.back());
        Outcome outcome{};
        inModule(c.keys, [&] { outcome = filePrompt(console, c.message, c.set, c.run); });
        // One side is made a std::string because EXPECT_EQ on two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(nameOf(outcome), std::string(nameOf(c.outcome)));
        // Every key but the last must be ignored. With Down, Space and Esc there are three waits;
        // a prompt that answered to Space would leave only two shots.
        EXPECT_EQ(shots.size(), c.keys.size()) << "the prompt waited through the ignored keys";
        for (const ScreenShot& shot : shots) {
            EXPECT_TRUE(shot.shows(10, 10, message(c.message).text, INTERIOR));
        }
        expectBoxShownAndGone(shots.front());
    }
}

TEST_F(FilePromptTest, EachSetShowsItsLinesInTheBox) {
    struct Line {
        int row, column;
        const char* text;
    };
    // The three messages stand for the sets A, B and C. A has a third line for Ctrl-X and ends at
    // row 14, while B and C end at row 13 and differ in what Enter is said to do.
    struct Case {
        MessageNumber message;
        std::vector<Line> lines;
        int blankRow; // the first row below the lines
    };
    // clang-format off
    const Case cases[] = {
        {MSG_UNABLE_TO_RENAME_FILE, {{10, 10, "Unable to rename file.  Check disk."},
                                     {12, 12, "Press <Enter> to continue"},
                                     {13, 18, "<Ctrl-X> to skip file"},
                                     {14, 18, "<Esc> to skip all remaining files"}}, 15},
        {MSG_TARGET_DIRECTORY_NOT_FOUND, {{10, 10, "Target directory not found.  Replace correct disk."},
                                          {12, 12, "Press <Enter> to continue"},
                                          {13, 18, "<Esc> to exit to menu"}}, 14},
        {MSG_PARENT_DIRECTORY_NOT_FOUND, {{10, 10, "Parent directory not found.  Replace correct disk."},
                                          {12, 12, "Press <Enter> to try again"},
                                          {13, 18, "<Esc> to exit to menu"}}, 14},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(message(c.message).text);
        // This overload takes no key set, so the lines shown also depend on the set chosen for the
        // message. Esc answers in all three sets, and one key is enough.
        inModule({KEY_ESC}, [&] { filePrompt(console, c.message, RunKind::Other); });
        // An assertion that ends the test, because the lines below index shots[0].
        ASSERT_EQ(shots.size(), 1u);
        for (const Line& line : c.lines) {
            EXPECT_TRUE(shots[0].shows(line.row, line.column, line.text, INTERIOR));
        }
        EXPECT_TRUE(shots[0].shows(c.blankRow, 6, std::string(60, ' '), INTERIOR));
        expectBoxShownAndGone(shots[0]);
    }
}

TEST(FileKeySets, EachMessageHasTheSetItIsShownWith) {
    using enum KeySet;
    // clang-format off
    const std::pair<MessageNumber, KeySet> cases[] = {
        {MSG_UNABLE_TO_ACCESS_FILE, A},      {MSG_UNABLE_TO_FIND_FILE, B},
        {MSG_UNABLE_TO_OPEN_FILE, A},        {MSG_TARGET_DISK_ACCESS_ERROR, A},
        {MSG_UNABLE_TO_OPEN_TARGET_FILE, A}, {MSG_TARGET_DIRECTORY_NOT_FOUND, B},
        {MSG_UNABLE_TO_READ_SOURCE_FILE, A}, {MSG_UNABLE_TO_WRITE_TARGET_FILE, A},
        {MSG_PARENT_DIRECTORY_NOT_FOUND, C}, {MSG_UNABLE_TO_RENAME_FILE, A},
    };
    // clang-format on
    for (const auto& [number, set] : cases) {
        SCOPED_TRACE(message(number).text);
        // Only the parent directory message has set C, and only the missing file and the missing
        // target directory have B. A wrong entry would offer a key the prompt should not have,
        // such as Ctrl-X where nothing can be skipped.
        EXPECT_EQ(fileKeySet(number), set);
    }
}

// Adds nothing to the fixture; the name of its own makes these tests a separate suite.
class FullDiskTest : public FilePromptTest {};

TEST_F(FullDiskTest, AnExportRunCanOnlyCloseItsFile) {
    FullDiskAnswer answer{};
    // The target is removable on purpose: even then an export run gets no new-disk offer, and the
    // first three keys pass without effect until Esc.
    inModule({KEY_ENTER, KEY_CTRL_X, keyOf('n'), KEY_ESC},
             [&] { answer = fullDiskPrompt(console, RunKind::Export, TargetDrive::Removable); });
    EXPECT_EQ(nameOf(answer.outcome), std::string("stop"));
    EXPECT_FALSE(answer.newDisk);
    ASSERT_EQ(shots.size(), 4u) << "Enter and Ctrl-X are not offered";
    const ScreenShot& shown = shots[0];
    EXPECT_TRUE(shown.shows(10, 10, "Target file not written.  Possible full disk.", INTERIOR));
    EXPECT_TRUE(shown.shows(12, 12, "Press <Esc> to close file and terminate.", INTERIOR));
    EXPECT_TRUE(shown.shows(13, 6, std::string(60, ' '), INTERIOR));
    EXPECT_TRUE(shown.shows(14, 12, "Resume Retka using another target disk.", INTERIOR));
    expectBoxShownAndGone(shown);
}

// The new-disk answer is a skip with newDisk set, so the outcome alone does not tell it from
// Ctrl-X; a caller has to look at both. At the second step Esc still stops, while another key such
// as x confirms the disk.
TEST_F(FullDiskTest, NewDiskIsOfferedOnlyForARemovableTarget) {
    struct Case {
        const char* what;
        TargetDrive target;
        std::vector<KeyCode> keys;
        const char* outcome;
        bool newDisk;
    };
    // clang-format off
    const Case cases[] = {
        {"fixed: Ctrl-X skips",          TargetDrive::Fixed,     {KEY_CTRL_X},            "skip", false},
        {"fixed: Enter is not offered",  TargetDrive::Fixed,     {KEY_ENTER, KEY_ESC},    "stop", false},
        {"removable: Ctrl-X skips",      TargetDrive::Removable, {KEY_CTRL_X},            "skip", false},
        {"removable: Esc stops",         TargetDrive::Removable, {KEY_ESC},               "stop", false},
        {"removable: Enter, a new disk", TargetDrive::Removable, {KEY_ENTER, keyOf('x')}, "skip", true},
        {"removable: Enter, then Esc",   TargetDrive::Removable, {KEY_ENTER, KEY_ESC},    "stop", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FullDiskAnswer answer{};
        inModule(c.keys, [&] { answer = fullDiskPrompt(console, RunKind::Other, c.target); });
        EXPECT_EQ(nameOf(answer.outcome), std::string(c.outcome));
        EXPECT_EQ(answer.newDisk, c.newDisk);
        ASSERT_EQ(shots.size(), c.keys.size());
        const ScreenShot& shown = shots[0];
        EXPECT_TRUE(shown.shows(10, 10, "Target file not written.  Possible full disk.", INTERIOR));
        EXPECT_TRUE(shown.shows(12, 12, "Press <Ctrl-X> to skip file", INTERIOR));
        EXPECT_TRUE(shown.shows(13, 18, "<Esc> to skip all remaining files", INTERIOR));
        // The third key line depends on the target. For a fixed drive its row must be blank, in
        // keeping with Enter being ignored there.
        if (c.target == TargetDrive::Removable) {
            EXPECT_TRUE(shown.shows(14, 18, "<Enter> to continue on a new disk", INTERIOR));
        } else {
            EXPECT_TRUE(shown.shows(14, 6, std::string(60, ' '), INTERIOR));
        }
        // On a fixed drive Enter also leads to a second shot, but that one still shows the first
        // step, so the target is part of the condition.
        if (c.target == TargetDrive::Removable && c.keys.front() == KEY_ENTER) {
            const ScreenShot& insert = shots[1];
            EXPECT_TRUE(
                insert.shows(12, 13, "Insert a new disk.  Press any key when ready.", INTERIOR));
            // The key line before it began at column 12 and this text begins at 13, so a P would
            // be left standing if the row were not cleared first.
            EXPECT_TRUE(insert.shows(12, 6, std::string(7, ' '), INTERIOR));
            EXPECT_TRUE(insert.shows(14, 6, std::string(60, ' '), INTERIOR)) << "the key lines go";
            EXPECT_TRUE(
                insert.shows(10, 10, "Target file not written.  Possible full disk.", INTERIOR))
                << "in the same box";
            // The depth at the second key counts the saved screen regions: the box's own and no
            // other.
            EXPECT_EQ(depths[1], 1u) << "no second box";
        }
        expectBoxShownAndGone(shown);
    }
}

} // namespace
} // namespace retka::module
