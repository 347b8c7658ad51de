// The reduced build has no utilities: their messages and the new-disk step are not in its
// table, the numbers after them close up, and the full-disk prompt offers no new disk.
#include "module/frame/full_disk_prompt.h"
#include "module/frame/messages.h"
#include "tests/module/frame/dialog_fixture.h"

#include <cstring>

namespace retka::module {
namespace {

static_assert(HAS_EXPORT && !HAS_UTILITIES);

bool inTable(const char* text) {
    for (const auto& record : messageTable()) {
        if (std::strcmp(record.text, text) == 0) return true;
    }
    return false;
}

TEST(ReducedMessages, TheUtilitiesMessagesAreAbsentAndTheNumbersCloseUp) {
    const char* absent[] = {
        "Insert a new disk.  Press any key when ready.", "<Enter> to continue on a new disk",
        "Unable to access file.  Check disk.", "Unable to rename file.  Check disk."};
    for (const char* text : absent) EXPECT_FALSE(inTable(text)) << text;
    EXPECT_EQ(MESSAGE_COUNT, std::size(MESSAGE_CATALOGUE) - std::size(absent));
    EXPECT_EQ(MSG_INSERT_NEW_DISK, NO_MESSAGE);
    EXPECT_EQ(MSG_UNABLE_TO_ACCESS_FILE, NO_MESSAGE);

    // Each carried message follows the one before it with no gap.
    MessageNumber expected = 0;
    for (const auto& entry : MESSAGE_CATALOGUE) {
        if (!carriedHere(entry.carried)) continue;
        SCOPED_TRACE(entry.record.text);
        EXPECT_EQ(messageNumber(entry.id), expected);
        EXPECT_STREQ(message(expected).text, entry.record.text);
        ++expected;
    }
    EXPECT_EQ(MSG_UNABLE_TO_FIND_FILE, MSG_ESC_TO_EXIT_TO_MENU + 1)
        << "\"Unable to access file.  Check disk.\" stood between them";
    EXPECT_STREQ(message(MSG_TARGET_FILE_NOT_WRITTEN).text,
                 "Target file not written.  Possible full disk.");
}

TEST_F(DialogTest, ReducedFullDiskPromptOffersNoNewDiskEvenOnARemovableTarget) {
    FullDiskAnswer answer{};
    inModule({KEY_ENTER, 0x2D18},
             [&] { answer = fullDiskPrompt(console, RunKind::Other, TargetDrive::Removable); });
    EXPECT_EQ(answer.outcome, OUTCOME_SKIP);
    EXPECT_FALSE(answer.newDisk);
    ASSERT_EQ(shots.size(), 2u) << "Enter is not taken";
    EXPECT_TRUE(shots[0].shows(12, 12, "Press <Ctrl-X> to skip file", INTERIOR));
    EXPECT_TRUE(shots[0].shows(14, 6, std::string(60, ' '), INTERIOR));
    expectRegionsGivenBack();
}

} // namespace
} // namespace retka::module
