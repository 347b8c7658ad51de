// The smallest build writes no target files: the target and full-disk messages are not in
// its table, the numbers close up, and there is no full-disk prompt.
#include "module/frame/file_prompt.h"
#include "module/frame/full_disk_prompt.h"
#include "module/frame/messages.h"
#include "tests/module/frame/dialog_fixture.h"

namespace retka::module {
namespace {

// Checks two sides of the smallest build: how its message numbers are assigned, and what its
// prompts do. Messages this build does not carry share the value NO_MESSAGE, while the carried
// ones tested here follow one another directly. The full-disk prompt can still be called but
// answers without a key, whereas the file prompt draws its box and waits for one.
static_assert(!HAS_EXPORT && !HAS_UTILITIES);

TEST(SmallestMessages, TargetAndFullDiskMessagesAreAbsentAndTheNumbersCloseUp) {
    const MessageNumber absent[] = {
        MSG_UNABLE_TO_ACCESS_FILE,
        MSG_TARGET_DISK_ACCESS_ERROR,
        MSG_UNABLE_TO_OPEN_TARGET_FILE,
        MSG_TARGET_DIRECTORY_NOT_FOUND,
        MSG_UNABLE_TO_WRITE_TARGET_FILE,
        MSG_UNABLE_TO_RENAME_FILE,
        MSG_TARGET_FILE_NOT_WRITTEN,
        MSG_ESC_TO_CLOSE_FILE_AND_TERMINATE,
        MSG_RESUME_ON_ANOTHER_TARGET_DISK,
        MSG_PRESS_CTRL_X_TO_SKIP_FILE,
        MSG_ESC_TO_SKIP_ALL_FILES_FULL_DISK,
        MSG_ENTER_TO_CONTINUE_ON_NEW_DISK,
        MSG_INSERT_NEW_DISK,
    };
    for (MessageNumber number : absent) EXPECT_EQ(number, NO_MESSAGE);
    // Thirteen entries leave the catalogue's total; the count would also catch a message dropped
    // from the table but missing from the list above.
    EXPECT_EQ(MESSAGE_COUNT, std::size(MESSAGE_CATALOGUE) - std::size(absent));

    // The search's own file messages stay, one after another.
    EXPECT_EQ(MSG_UNABLE_TO_OPEN_FILE, MSG_UNABLE_TO_FIND_FILE + 1);
    EXPECT_EQ(MSG_UNABLE_TO_READ_SOURCE_FILE, MSG_UNABLE_TO_OPEN_FILE + 1);
    EXPECT_EQ(MSG_PARENT_DIRECTORY_NOT_FOUND, MSG_UNABLE_TO_READ_SOURCE_FILE + 1);
    EXPECT_EQ(MSG_INVALID_NUMBER, MSG_PARENT_DIRECTORY_NOT_FOUND + 1);
    // Numbers start at 0, so the last is MESSAGE_COUNT - 1 and the invalid-number message is the
    // third from the end.
    EXPECT_EQ(MSG_INVALID_NUMBER + 3u, MESSAGE_COUNT) << "the dialogs' three close the table";
    EXPECT_STREQ(message(MSG_UNABLE_TO_READ_SOURCE_FILE).text,
                 "Unable to read source file.  Check disk.");
}

TEST_F(DialogTest, SmallestHasNoFullDiskPromptButKeepsTheFilePrompts) {
    FullDiskAnswer full{};
    // The key script is empty: the prompt must decide by itself, even for a removable target.
    inModule({}, [&] { full = fullDiskPrompt(console, RunKind::Other, TargetDrive::Removable); });
    EXPECT_EQ(full.outcome, OUTCOME_STOP);
    EXPECT_EQ(regions.saves, 0) << "no box";

    Outcome outcome{};
    inModule({0x2D18},
             [&] { outcome = filePrompt(console, MSG_UNABLE_TO_OPEN_FILE, RunKind::Other); });
    EXPECT_EQ(outcome, OUTCOME_SKIP);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].shows(10, 10, "Unable to open file.  Check disk.", INTERIOR));
    EXPECT_TRUE(shots[0].shows(13, 18, "<Ctrl-X> to skip file", INTERIOR));
    expectRegionsGivenBack();
}

} // namespace
} // namespace retka::module
