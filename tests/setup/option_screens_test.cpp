// The option screens A to G and I: their rules, ranges and texts.
#include "tests/setup/setup_harness.h"

#include "settings/buffer_size.h"
#include "settings/key_names.h"
#include "settings/little_endian.h"
#include "setup/options.h"
#include "setup/setup_files.h"

#include <gtest/gtest.h>

namespace retka::testing {
namespace {

using settings::NO_PROGRAM;

// QV.USR with the first profile selected, so that J saves.
std::vector<uint8_t> oneProgramSelected() {
    setup::UserSettings user = setup::defaultUserSettings();
    // The first toggle on an empty selection also makes program 0 the source and the target.
    setup::toggleSelection(user, 0);
    return setup::encodeUserSettings(user);
}

// Runs setqv over the keys and saves with J (two closing screens).
settings::SettingsBlock saveAfter(SetupHarness& h, std::initializer_list<KeyCode> keys) {
    // Appended to whatever the test has scripted already, so the harness must not have run yet.
    // Key indexes taken before this call stay valid.
    h.keys(keys);
    // The first Enter leads on to the notes screen and the second leaves it. A selection with more
    // than one page of notes would need more keys.
    h.keys({charKey('j'), K_ENTER, K_ENTER});
    EXPECT_EQ(h.run(), 0);
    return h.savedBlock();
}

// Calls toggleSelection directly, without screens. The first program picked becomes both source
// and target; later picks leave them alone. When one of the two is removed, it moves to the
// program that is now first.
TEST(SelectPrograms, RemovingTheFirstMovesTheOthersUpAndSourceAndTargetFollow) {
    setup::UserSettings user = setup::defaultUserSettings();
    for (int16_t p : {4, 7, 9}) setup::toggleSelection(user, p);
    EXPECT_EQ(user.source, 4);
    EXPECT_EQ(user.target, 4);
    // Toggling a selected program removes it. Source and target were both 4, so both move to 7.
    setup::toggleSelection(user, 4);
    EXPECT_EQ(setup::selectedPrograms(user), (std::vector<int>{7, 9}));
    EXPECT_EQ(user.target, 7);
    EXPECT_EQ(user.source, 7);
    user.source = 9;
    setup::toggleSelection(user, 7); // the target goes; the source stays
    EXPECT_EQ(user.target, 9);
    EXPECT_EQ(user.source, 9);
    // Removing the last program leaves no first one to follow, so both become NO_PROGRAM, and the
    // list starts with its end mark.
    setup::toggleSelection(user, 9);
    EXPECT_EQ(user.target, NO_PROGRAM);
    EXPECT_EQ(user.source, NO_PROGRAM);
    EXPECT_EQ(user.selection[0], NO_PROGRAM);
}

TEST(SelectPrograms, TenIsTheMostAndTheCountLinesSaySo) {
    SetupHarness h;
    h.keys({charKey('a')});
    const size_t first = h.keysScripted();
    // A pass marks one program and steps down, so after ten passes the cursor is on the eleventh,
    // still unmarked.
    for (int i = 0; i < 10; ++i) h.keys({K_SPACE, K_DOWN});
    const size_t full = h.keysScripted();
    h.keys({K_SPACE});
    const size_t after = h.keysScripted();
    // Enter leaves the list, then Esc and y quit without saving.
    h.keys({K_ENTER, K_ESC, charKey('y')});
    EXPECT_EQ(h.run(), 0);
    EXPECT_TEXT(h.before(first), 2, 9, "      SELECT PROGRAMS AND FILES TO USE WITH RETKA");
    EXPECT_TEXT(h.before(first), 9, 10, "ASCII (editor)");
    EXPECT_TEXT(h.before(first), 9, 56, "Symphony      ");
    EXPECT_TEXT(h.before(first), 21, 10,
                "You have selected 0 programs.  Point to program to add  ");
    EXPECT_EQ(h.before(first).attribute(21, 10), 0x0F);
    // Key first is the Space and first + 1 the Down, so this screen shows the mark after the
    // cursor has moved off it.
    EXPECT_TEXT(h.before(first + 2), 9, 8, "*");
    EXPECT_TEXT(h.before(first + 2), 21, 10, "You have selected 1 programs.");
    EXPECT_TEXT(h.before(full), 21, 10, "You have selected the maximum allowed.  To remove one,  ");
    // At ten the line changes from bright 0Fh to reverse 70h, so the limit stands out before an
    // eleventh is tried.
    EXPECT_EQ(h.before(full).attribute(21, 10), 0x70);
    EXPECT_TEXT(h.before(after), 20, 8, " ") << "the eleventh was not marked";
    EXPECT_TEXT(h.before(after), 22, 10,
                "point to it and press Space Bar.  Press Enter when done.");
}

// The 33 programs stand in three columns of eleven, numbered downwards. Left therefore takes off
// 11, and Down from 10, the foot of the first column, continues at 11, the top of the second.
TEST(SelectPrograms, ListMovesWrapUpAndDownAndStopAtTheOuterColumns) {
    SetupHarness h;
    h.keys(
        {charKey('a'), K_UP, K_SPACE, K_RIGHT, K_LEFT, K_LEFT, K_LEFT, K_DOWN, K_SPACE, K_ENTER});
    h.keys({charKey('j'), K_ENTER, K_ENTER});
    EXPECT_EQ(h.run(), 0);
    const std::vector<uint8_t> usr = h.file("QV.USR");
    // Up from the first wraps to the last (32); Right stays there; Left goes to 21 and 10 and
    // stays; Down goes to 11.
    EXPECT_EQ(settings::readWord(usr, 6), 32);
    EXPECT_EQ(settings::readWord(usr, 8), 11);
    // The selection is stored from byte 6 as words in the order picked, 32 then 11. The end mark
    // -1 reads back as FFFFh.
    EXPECT_EQ(settings::readWord(usr, 10), 0xFFFF);
}

TEST(CommandKey, TheNewKeyAndItsNameAreStoredAndEnterKeepsTheCurrentOne) {
    struct Case {
        KeyCode typed;
        // A key code has the scan code in the high byte and the character in the low byte. F9 has
        // no character and gives 4300h; the backquote gives 2960h.
        uint16_t stored;
        const char* name;
    };
    const Case cases[] = {{K_F9, 0x4300, "F9 "}, {K_ENTER, 0x1300, "Alt-R"}, {0x2960, 0x2960, "`"}};
    for (const Case& c : cases) {
        SetupHarness h;
        h.writeFile("QV.USR", oneProgramSelected());
        h.keys({charKey('b')});
        const size_t prompt = h.keysScripted();
        h.keys({c.typed});
        const size_t okay = h.keysScripted();
        // The n refuses the first answer, so the key is typed a second time before y accepts it.
        // The Enter row thus keeps Alt-R through both rounds.
        const settings::SettingsBlock block = saveAfter(h, {charKey('n'), c.typed, charKey('y')});
        EXPECT_TEXT(h.before(prompt), 16, 19, " The current Retka command Key is:  Alt-R");
        EXPECT_TEXT(h.before(prompt), 22, 21, "Enter: To accept the current key.");
        EXPECT_TEXT(h.before(okay), 17, 19,
                    std::string("    Type the new Command Key:  ") + c.name);
        EXPECT_TEXT(h.before(okay), 22, 34, " Okay? (Y/N) ");
        EXPECT_EQ(settings::readWord(block, 46), c.stored);
        // The names are compared whole, so the blank after F9 counts.
        EXPECT_EQ(settings::commandKeyName(block), c.name);
    }
}

TEST(MemorySize, BufferAndFileCountsAreCheckedAgainstTheirRanges) {
    struct Case {
        // Typing replaces the characters already in the three-column field, so short numbers carry
        // blanks. Without them, 5 typed over 180 would read as 580.
        const char* buffer;
        const char* files;
        bool bufferRefused, filesRefused;
        uint16_t paragraphs, maxFiles;
    };
    // The rows stand on both sides of the limits: 180 and 500 pass while 181 and 501 are refused,
    // and 100 files pass while 99 do not.
    const Case cases[] = {
        {"180", "500", false, false, 3750, 500},
        {"181", "99 ", true, true, 3750, 300}, // refused: the delivered 180K stays
        {"5  ", "501", true, true, 3750, 300},
        {"7  ", "100", false, false, 145, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buffer);
        SetupHarness h;
        h.writeFile("QV.USR", oneProgramSelected());
        h.keys({charKey('c')});
        const size_t box = h.keysScripted();
        h.type(c.buffer);
        h.keys({K_ENTER});
        const size_t afterBuffer = h.keysScripted();
        // Space answers the message and Esc gives up the field, which brings back the old value.
        // The script then carries on with the next field as in the accepted case.
        if (c.bufferRefused) h.keys({K_SPACE, K_ESC});
        h.type(c.files);
        h.keys({K_ENTER});
        const size_t afterFiles = h.keysScripted();
        if (c.filesRefused) h.keys({K_SPACE, K_ESC});
        const settings::SettingsBlock block = saveAfter(h, {charKey('y')});
        EXPECT_TEXT(h.before(box), 6, 39, " Adjust RAM Memory Size ");
        EXPECT_TEXT(h.before(box), 10, 28, "run.  Enter buffer size between 6 and 60K: 180");
        EXPECT_TEXT(h.before(box), 15, 28, "between 100 and 500 filenames: 300");
        // The accepted case checks for blanks in the same place, so a message shown by mistake
        // would fail too.
        EXPECT_TEXT(h.before(afterBuffer), 19, 35,
                    c.bufferRefused ? " Out of Range!  Press any key "
                                    : "                              ");
        if (c.filesRefused) {
            EXPECT_TEXT(h.before(afterFiles), 19, 35, " Out of Range!  Press any key ");
        }
        EXPECT_EQ(settings::initWord(block, settings::INIT_BUFFER_PARAGRAPHS), c.paragraphs);
        EXPECT_EQ(settings::initWord(block, settings::INIT_MAX_FILES), c.maxFiles);
    }
}

// Left and Right work on the interior's characters and background, Up on the border's characters,
// and PgDn on the highlight's background. Nothing reaches the block until Enter; Esc drops the
// changes.
TEST(Colours, CharacterColoursWrapInTheirNibbleAndBackgroundsLoseTheBlink) {
    SetupHarness h;
    h.writeFile("QV.USR", oneProgramSelected());
    h.keys({charKey('d')});
    // Sixteen steps go once round the character colours and leave 1Fh as it was. A carry out of
    // the low nibble would have changed the background.
    for (int i = 0; i < 16; ++i) h.keys({K_LEFT});
    // Eight steps go once round the backgrounds, because bit 7, the blink, is cleared on the way.
    // The interior ends at 1Fh again.
    for (int i = 0; i < 8; ++i) h.keys({K_RIGHT});
    h.keys({K_UP});
    const size_t sample = h.keysScripted();
    h.keys({K_PGDN, K_ENTER});
    const settings::SettingsBlock block = saveAfter(h, {});
    EXPECT_TEXT(h.before(sample), 8, 33, " SELECT COLORS ");
    EXPECT_EQ(h.before(sample).attribute(16, 20), 0x1F) << "the sample's frame: border 1Eh + 1";
    EXPECT_EQ(h.before(sample).attribute(18, 30), 0x1F) << "interior characters";
    EXPECT_EQ(settings::initByte(block, settings::INIT_INTERIOR_COLOUR), 0x1F);
    EXPECT_EQ(settings::initByte(block, settings::INIT_BORDER_COLOUR), 0x1F);
    EXPECT_EQ(settings::initByte(block, settings::INIT_HIGHLIGHT_COLOUR), 0x00)
        << "70h + 10h, blink cleared";

    SetupHarness cancelled;
    // The first run's file still has its program selected, so J saves here as well. The highlight
    // reads 70h below and not that run's 00h, so the colours do not travel in QV.USR.
    cancelled.writeFile("QV.USR", h.file("QV.USR"));
    const settings::SettingsBlock kept =
        saveAfter(cancelled, {charKey('d'), K_LEFT, K_PGDN, K_ESC});
    EXPECT_EQ(settings::initByte(kept, settings::INIT_INTERIOR_COLOUR), 0x1F) << "Esc restores";
    EXPECT_EQ(settings::initByte(kept, settings::INIT_HIGHLIGHT_COLOUR), 0x70);
}

// Goes through the filtering box and then the printer box in one run, refusing one number at the
// top of its range and one at the bottom.
TEST(FilteringAndPrinter, ChoicesAndCountsAreStored) {
    SetupHarness h;
    h.writeFile("QV.USR", oneProgramSelected());
    h.keys({charKey('e')});
    const size_t choices = h.keysScripted();
    h.keys({charKey('c')});
    const size_t okay = h.keysScripted();
    h.keys({charKey('y'), charKey('f')});
    const size_t printer = h.keysScripted();
    // 256 is the first value that no longer fits the byte the count is stored in.
    h.type("256");
    h.keys({K_ENTER});
    const size_t maximum = h.keysScripted();
    h.keys({K_SPACE});
    h.type("255");
    // The first Enter accepts 255 and moves on to the characters per line. Three Dels empty that
    // field, and an empty field counts as 0, which is refused.
    h.keys({K_ENTER, K_DEL, K_DEL, K_DEL, K_ENTER});
    const size_t mustBe = h.keysScripted();
    h.keys({K_SPACE});
    h.type("72");
    // The n turns continuous paper from YES to no; the y then accepts the whole box.
    h.keys({K_ENTER, charKey('n'), charKey('y')});
    const settings::SettingsBlock block = saveAfter(h, {});
    EXPECT_TEXT(h.before(choices), 8, 40, " Set Filename Extension Filtering ");
    EXPECT_TEXT(h.before(choices), 15, 40, "C. Files With One Specific Extension");
    EXPECT_TEXT(h.before(okay), 17, 40, "'Specific Extension' is defined for  ");
    EXPECT_TEXT(h.before(okay), 20, 49, "  Okay? (Y/N)  ");
    // Choices count from 0, so C is stored as 2.
    EXPECT_EQ(settings::initByte(block, settings::INIT_EXTENSION_FILTERING), 2);
    EXPECT_TEXT(h.before(printer), 12, 43, "Lines to Print Per Page:  66 ");
    EXPECT_TEXT(h.before(printer), 14, 69, "YES");
    EXPECT_TEXT(h.before(maximum), 16, 49, " Maximum is 255 ");
    EXPECT_TEXT(h.before(mustBe), 16, 49, "  Must be > 0   ");
    EXPECT_EQ(settings::initByte(block, settings::INIT_LINES_PER_PAGE), 255);
    EXPECT_EQ(settings::initByte(block, settings::INIT_CHARS_PER_LINE), 72);
    EXPECT_EQ(settings::initByte(block, settings::INIT_CONTINUOUS_PAPER), 0);
}

TEST(SourceAndTarget, TheBoxesListTheSelectedProgramsAndSetTheSlotOffsets) {
    SetupHarness h;
    h.keys({charKey('a'), K_SPACE, K_DOWN, K_SPACE, K_DOWN, K_SPACE, K_ENTER, charKey('g')});
    const size_t source = h.keysScripted();
    // A letter picks its entry at once, without Enter, and opens the target box.
    h.keys({charKey('c')});
    const size_t target = h.keysScripted();
    // The target still is the first program picked, so one Down reaches the second.
    h.keys({K_DOWN, K_ENTER});
    const settings::SettingsBlock block = saveAfter(h, {});
    EXPECT_TEXT(h.before(source), 8, 52, " Source/Read from ");
    EXPECT_TEXT(h.before(source), 12, 52, "C. dBase III     ");
    EXPECT_TEXT(h.before(source), 14, 54, "Enter: Accept");
    EXPECT_TEXT(h.before(target), 11, 57, " Target/Write to ");
    // The block stores byte offsets, not program numbers. Slots are 50 bytes long and start at
    // 188: the third is at 188 + 2 * 50 = 288 and the second at 238.
    EXPECT_EQ(settings::readWord(block, 42), 288) << "source: the third slot";
    EXPECT_EQ(settings::readWord(block, 44), 238) << "target: the second slot";
}

TEST(RestoreDelivered, SaysWhatItWritesOverAndCopiesTheDeliveredProfile) {
    SetupHarness h;
    setup::UserSettings user = setup::defaultUserSettings();
    setup::toggleSelection(user, 0);
    // A changed name and, in the next profile, a changed value under the old name: the two
    // differences that get different warnings.
    user.profiles[1].setName("My Bank");
    user.profiles[2].setPipingDelay(42);
    h.writeFile("QV.USR", setup::encodeUserSettings(user));
    h.keys({charKey('i')});
    const size_t list = h.keysScripted();
    // The list opens on entry 0, so one Down reaches the renamed profile. After the restore the
    // cursor is still there, and the next Down reaches dBase III.
    h.keys({K_DOWN, K_ENTER});
    const size_t renamed = h.keysScripted();
    h.keys({charKey('y')});
    const size_t restored = h.keysScripted();
    h.keys({K_DOWN, K_ENTER});
    const size_t same = h.keysScripted();
    h.keys({charKey('n'), K_ESC});
    // The saved block is not needed here. The call writes QV.USR, where the profiles are checked.
    saveAfter(h, {});
    EXPECT_TEXT(h.before(list), 4, 13, "SELECT THE PROGRAM SETTINGS YOU WISH TO RESTORE");
    EXPECT_TEXT(h.before(list), 7, 10, "BankStreet    ");
    EXPECT_TEXT(h.before(renamed), 19, 8,
                "      This will write over the program settings My Bank       ");
    EXPECT_TEXT(h.before(renamed), 20, 25, " OK to restore? (Y/N) ");
    EXPECT_TEXT(h.before(restored), 22, 20, "Settings Restored: BankStreet    ");
    EXPECT_TEXT(h.before(same), 19, 8,
                "This will write over any changes you may have made to dBase III");
    const std::vector<uint8_t> usr = h.file("QV.USR");
    // Profiles start at byte 28 and take 50 bytes each, with the name first, so profile 1 begins
    // at 78.
    EXPECT_EQ(std::string(usr.begin() + 28 + 50, usr.begin() + 28 + 60), "BankStreet");
    // Profile 2 begins at 128, and its piping delay is byte 17 of it, at 145.
    EXPECT_EQ(usr[28 + 100 + 17], 42) << "No kept dBase III as it was";
}

} // namespace
} // namespace retka::testing
