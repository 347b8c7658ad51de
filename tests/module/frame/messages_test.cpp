// The message table of the full build: every message by number, and numbers the build does
// not carry show nothing.
#include "module/frame/messages.h"
#include "tests/module/frame/dialog_fixture.h"

#include <cstring>

namespace retka::module {
namespace {

// Compares the sizes first, because a short catalogue would still pass the loop, which checks just
// the entries it finds. Each entry is then looked up by its own number and must come back with the
// same text and place.
TEST(Messages, TheFullBuildCarriesEveryMessageInCatalogueOrder) {
    ASSERT_EQ(MESSAGE_COUNT, std::size(MESSAGE_CATALOGUE));
    for (const auto& entry : MESSAGE_CATALOGUE) {
        SCOPED_TRACE(entry.record.text);
        const MessageNumber number = messageNumber(entry.id);
        EXPECT_EQ(number, static_cast<MessageNumber>(entry.id));
        EXPECT_STREQ(message(number).text, entry.record.text);
        EXPECT_EQ(message(number).row, entry.record.row);
        EXPECT_EQ(message(number).column, entry.record.column);
    }
}

TEST_F(DialogTest, MessagesAreShownByNumberAtTheirPlaces) {
    console.clearWindow(0, 0, 24, 79, INTERIOR);
    const std::pair<MessageNumber, const char*> cases[] = {
        {MSG_TARGET_FILE_NOT_WRITTEN, "Target file not written.  Possible full disk."},
        {MSG_INSERT_NEW_DISK, "Insert a new disk.  Press any key when ready."},
        {MSG_DISK_ACCESS_ERROR, "Disk Access Error!"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(text);
        showMessage(console, number);
        const ScreenText& record = message(number);
        // The place is read from the table while the text is spelled out above, so a record
        // holding the wrong wording fails here.
        EXPECT_TRUE(screen().shows(record.row, record.column, text, INTERIOR));
    }
    // The last message is still on the screen, so drawing or erasing characters for NO_MESSAGE
    // would show as a difference.
    const ScreenShot before = screen();
    showMessage(console, NO_MESSAGE);
    EXPECT_EQ(screen().chars, before.chars);
    EXPECT_STREQ(message(NO_MESSAGE).text, "");
}

} // namespace
} // namespace retka::module
