// setqv from start to exit: the main menu, the files it reads, the save and the ways out.
#include "tests/setup/setup_harness.h"

#include "settings/catalogue.h"
#include "settings/delivered_block.h"
#include "settings/little_endian.h"
#include "setup/setup_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace retka::testing {
namespace {

// The modification time is kept beside the bytes, so that rewriting a file with the same contents
// counts as a change.
struct FileStamp {
    std::vector<uint8_t> bytes;
    bool exists = false;
    timespec modified{};
};

// For a missing file the bytes stay empty and the time zero, so two stamps of a missing file
// compare equal.
FileStamp stampOf(const SetupHarness& h, const std::string& name) {
    FileStamp stamp;
    struct stat info {};
    stamp.exists = ::stat((h.driveC / name).c_str(), &info) == 0;
    if (stamp.exists) {
        stamp.bytes = h.file(name);
        stamp.modified = info.st_mtim;
    }
    return stamp;
}

void expectUnchanged(const FileStamp& before, const FileStamp& after, const std::string& name) {
    EXPECT_EQ(before.exists, after.exists) << name;
    EXPECT_EQ(before.bytes, after.bytes) << name;
    EXPECT_EQ(before.modified.tv_sec, after.modified.tv_sec) << name;
    EXPECT_EQ(before.modified.tv_nsec, after.modified.tv_nsec) << name;
}

// A QV.USR with the first profiles selected, as this program writes it.
std::vector<uint8_t> userFile(std::vector<int16_t> selection, int16_t source, int16_t target) {
    // Only the front of the default selection is overwritten, so callers end their list with -1 to
    // close it. The list must not be longer than user.selection.
    setup::UserSettings user = setup::defaultUserSettings();
    std::copy(selection.begin(), selection.end(), user.selection.begin());
    user.source = source;
    user.target = target;
    return setup::encodeUserSettings(user);
}

// The script has three keys: J is key 0, Esc key 1 and Y key 2. Hence before(0) is the fresh menu,
// before(1) the menu after J, and before(2) the question that Esc brings up.
TEST(SetupProgram, FirstRunWithoutUserFileShowsNothingSelectedAndRefusesJ) {
    SetupHarness h;
    const FileStamp exe = stampOf(h, "QV.EXE");
    const size_t atMenu = h.keysScripted();
    h.keys({charKey('j')});
    const size_t afterJ = h.keysScripted();
    h.keys({K_ESC, charKey('y')});
    EXPECT_EQ(h.run(), 0);

    const ScreenShot& menu = h.before(atMenu);
    EXPECT_TEXT(menu, 0, 26, "           Retka            ");
    EXPECT_TEXT(menu, 1, 26, "     SETQV Program  2.0     ");
    // An attribute has the background in the high four bits and the foreground in the low four:
    // 0x2F is bright white on green.
    EXPECT_EQ(menu.attribute(0, 26), 0x2F);
    EXPECT_TEXT(menu, 3, 14, "0 Programs have been selected for use with Retka");
    EXPECT_TEXT(menu, 4, 14, "         To Activate Retka, press:  Alt-R");
    EXPECT_TEXT(menu, 7, 15, "Source Program and Files (Read from):                ");
    EXPECT_TEXT(menu, 8, 26, "Target Program (Write to):                ");
    EXPECT_TEXT(menu, 10, 15, "A. Select Programs and Files to Use With Retka");
    EXPECT_TEXT(menu, 19, 15, "J. Save Changes and Exit to DOS               ");
    EXPECT_EQ(menu.attribute(11, 15), 0x0F) << "first letter bright";
    EXPECT_EQ(menu.attribute(11, 16), 0x07);
    EXPECT_EQ(menu.attribute(10, 15), 0x70) << "the bar starts on A";
    EXPECT_TEXT(menu, 22, 10, "You MUST enter a selection for option A before you exit SETQV");
    // Comparing the 62 columns of the message row shows that the demand for a selection still
    // stands and no save screen came up.
    EXPECT_EQ(h.before(afterJ).text(22, 10, 62), menu.text(22, 10, 62)) << "J did nothing";
    EXPECT_TEXT(h.before(afterJ + 1), 22, 10,
                "  OK to quit without saving any changes this session?  (Y/N) ");
    expectUnchanged(exe, stampOf(h, "QV.EXE"), "QV.EXE");
    EXPECT_FALSE(stampOf(h, "QV.USR").exists);
    EXPECT_EQ(h.last().text(24, 0, 80), std::string(80, ' ')) << "the exit sequence";
}

TEST(SetupProgram, EscThenYesLeavesBothFilesAsTheyWereAfterChangesInEveryOption) {
    SetupHarness h;
    // QV.USR has to exist beforehand, so that this run can show an existing file keeps its bytes
    // and its time; the first-run test covers the case where it must not appear.
    h.writeFile("QV.USR", userFile({3, -1}, 3, 3));
    const FileStamp exe = stampOf(h, "QV.EXE"), usr = stampOf(h, "QV.USR");
    // Each group of keys opens one option and has to end back on the main menu, because the next
    // group starts with a menu letter. A change in the number of prompts in one option shifts all
    // the keys after it.
    h.keys({charKey('a'), K_SPACE, K_DOWN, K_SPACE, K_ENTER});            // A: two more
    h.keys({charKey('b'), K_F9, charKey('y')});                           // B
    h.keys({charKey('c'), charKey('9'), K_ENTER, K_ENTER, charKey('y')}); // C
    h.keys({charKey('d'), K_LEFT, K_RIGHT, K_PGUP, K_ENTER});             // D
    h.keys({charKey('e'), charKey('b'), charKey('y')});                   // E
    h.keys({charKey('f'), charKey('5'), K_ENTER, K_ENTER, charKey('n'), charKey('y')});   // F
    h.keys({charKey('g'), charKey('b'), charKey('a')});                                   // G
    h.keys({charKey('h'), K_ENTER, charKey('2'), charKey('7'), K_ENTER, K_ENTER, K_ESC}); // H
    h.keys({charKey('i'), K_DOWN, K_DOWN, K_DOWN, K_ENTER, charKey('y'), K_ESC});         // I
    // This Esc is pressed on the main menu and asks whether to quit; Y confirms it.
    h.keys({K_ESC, charKey('y')});
    EXPECT_EQ(h.run(), 0);
    expectUnchanged(exe, stampOf(h, "QV.EXE"), "QV.EXE");
    expectUnchanged(usr, stampOf(h, "QV.USR"), "QV.USR");
}

TEST(SetupProgram, SavingWritesTheBlockTheProfileSlotsAndTheUserFile) {
    SetupHarness h;
    std::vector<uint8_t> image = h.file("QV.EXE");
    image[0x40] = 0xA5;       // a byte of the header that the save must keep
    // The header takes 512 bytes and the block 1024, which makes 1536, so the last 64 of the 1600
    // bytes lie behind the block.
    image.resize(1600, 0x5A); // and bytes behind the block
    h.writeFile("QV.EXE", image);
    ::chmod((h.driveC / "QV.EXE").c_str(), 0640);
    // The list opens on program 0. Two Downs and Space select program 2, one more Down and Space
    // select program 3.
    h.keys({charKey('a'), K_DOWN, K_DOWN, K_SPACE, K_DOWN, K_SPACE, K_ENTER}); // dBase III, DW3
    // Seven keys are scripted by now, so atMenu is 7, closing 8 and notes 9.
    const size_t atMenu = h.keysScripted();
    h.keys({charKey('j')});
    const size_t closing = h.keysScripted();
    h.keys({K_ENTER});
    const size_t notes = h.keysScripted();
    h.keys({K_ENTER});
    EXPECT_EQ(h.run(), 0);

    EXPECT_TEXT(h.before(atMenu), 3, 14, "2 Programs have been selected for use with Retka");
    EXPECT_TEXT(h.before(atMenu), 7, 15, "Source Program and Files (Read from):  dBase III     ");
    EXPECT_TEXT(h.before(atMenu), 22, 21, "Esc:  Cancel any changes and Exit");
    EXPECT_TEXT(h.before(closing), 8, 24, "RETKA WILL ALWAYS START WITH:");
    EXPECT_TEXT(h.before(closing), 9, 16, "Source Program and Files (Read from):  dBase III     ");
    EXPECT_TEXT(h.before(closing), 12, 4, "Enter \"QV\" to load R");
    // This second screen comes from selecting DisplayWrite 3, so the run needs another key before
    // it exits.
    EXPECT_TEXT(h.before(notes), 9, 4,
                "DisplayWrite 3:  First create a new DW3 batch file by running QVDW3.");
    EXPECT_TEXT(h.before(notes), 12, 4, "                    Press any key to continue");

    const std::vector<uint8_t> saved = h.file("QV.EXE");
    ASSERT_EQ(saved.size(), 1600u);
    EXPECT_EQ(saved[0x40], 0xA5);
    // Byte 1599 is the last one of the file; with the size check it shows that the tail was
    // neither cut off nor overwritten.
    EXPECT_EQ(saved[1599], 0x5A);
    struct stat info {};
    ::stat((h.driveC / "QV.EXE").c_str(), &info);
    // Mode 0640 was set before the run, so a save that replaced the file without carrying over its
    // mode would show here.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "permissions kept";
    const settings::SettingsBlock block = h.savedBlock();
    // Both words hold 188, the offset in the block of the first profile slot. dBase III sits there
    // and is source and target at once, although the script never opened option B.
    EXPECT_EQ(settings::readWord(block, 42), 188);
    EXPECT_EQ(settings::readWord(block, 44), 188);
    // The slots are 50 bytes apart: 188 and 238 hold the two selected profiles in order, and 288
    // holds catalogue entry 32, the last of the 33.
    const auto& catalogue = settings::deliveredCatalogue();
    EXPECT_TRUE(
        std::equal(catalogue[2].bytes.begin(), catalogue[2].bytes.end(), block.begin() + 188));
    EXPECT_TRUE(
        std::equal(catalogue[3].bytes.begin(), catalogue[3].bytes.end(), block.begin() + 238));
    EXPECT_TRUE(
        std::equal(catalogue[32].bytes.begin(), catalogue[32].bytes.end(), block.begin() + 288));

    const std::vector<uint8_t> usr = h.file("QV.USR");
    // The user file is a 28-byte head followed by 33 profiles of 50 bytes: 28 + 33 * 50 = 1678.
    ASSERT_EQ(usr.size(), 1678u);
    EXPECT_EQ(settings::readWord(usr, 0), 33);
    EXPECT_EQ(settings::readWord(usr, 2), 2) << "target";
    EXPECT_EQ(settings::readWord(usr, 4), 2) << "source";
    // The selection starts at byte 6 as program numbers, one word each: 2, 3, then 0xFFFF, which
    // is -1 and ends the list.
    EXPECT_EQ(settings::readWord(usr, 6), 2);
    EXPECT_EQ(settings::readWord(usr, 8), 3);
    EXPECT_EQ(settings::readWord(usr, 10), 0xFFFF);
    // Profile 5 was not selected and is written all the same, at 28 + 5 * 50 = 278.
    EXPECT_TRUE(std::equal(catalogue[5].bytes.begin(), catalogue[5].bytes.end(),
                           usr.begin() + 28 + 5 * 50));
}

TEST(SetupProgram, ShortQvExeIsSavedWhole) {
    SetupHarness h;
    std::vector<uint8_t> image = h.file("QV.EXE");
    image.resize(700); // header and 188 bytes of the block
    h.writeFile("QV.EXE", image);
    // Without a selected program J would refuse to save.
    h.writeFile("QV.USR", userFile({0, -1}, 0, 0));
    h.keys({charKey('j'), K_ENTER, K_ENTER});
    EXPECT_EQ(h.run(), 0);
    const std::vector<uint8_t> saved = h.file("QV.EXE");
    // The save writes the full header and block, 512 + 1024 bytes, although only 700 were there to
    // read.
    ASSERT_EQ(saved.size(), 1536u);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 700, saved.begin()))
        << "read as far as it went";
    // The index comes to 1300, which is byte 788 of the block and well past the 700 bytes that
    // were read.
    EXPECT_EQ(saved[512 + 700 - 512 + 600], 0) << "a carried byte past the short end is 0";
}

TEST(SetupProgram, MissingQvExeIsSaidAndNothingIsWritten) {
    SetupHarness h;
    std::filesystem::remove(h.driveC / "QV.EXE");
    // No key is scripted, so this also shows that the program ends without waiting for one; a wait
    // would fail the test.
    EXPECT_EQ(h.run(), 0);
    // The exit sequence's line feed on the last row moved the screen up one row.
    EXPECT_TEXT(h.last(), 9, 20, "    Could not open file 'QV.EXE'.");
    EXPECT_TEXT(h.last(), 10, 20, "The file QV.EXE must be in current directory. ");
    EXPECT_FALSE(h.machine.speaker.tones().empty()) << "the bell";
    EXPECT_FALSE(std::filesystem::exists(h.driveC / "QV.USR"));
}

TEST(SetupProgram, ShortUserFileSaysWhichProfileWasShort) {
    SetupHarness h;
    std::vector<uint8_t> usr = userFile({1, -1}, 1, 1);
    // The file ends at 28 + 100 + 20 = 148 bytes. Profiles count from 0, so 0 and 1 are whole and
    // the third one breaks off.
    usr.resize(28 + 50 * 2 + 20); // profile 2 is 20 bytes long
    // This is the low byte of the count word; the high byte is already 0, as the usual count is
    // 33.
    usr[0] = 3;                   // and the count says three
    h.writeFile("QV.USR", usr);
    const size_t atError = h.keysScripted();
    // Enter leaves the error screen, then Esc and Y quit from the menu, so a damaged user file
    // does not end the program.
    h.keys({K_ENTER, K_ESC, charKey('y')});
    EXPECT_EQ(h.run(), 0);
    const std::string row = h.before(atError).text(3);
    // In the message i is the profile and j the number of bytes it had. The whole row is searched,
    // so the column does not matter.
    EXPECT_NE(row.find("error reading, i=2, j=20 "), std::string::npos) << h.before(atError).dump();
}

} // namespace
} // namespace retka::testing
