// The screens after a save: the notes for the selected programs and their paging.
#include "tests/setup/setup_harness.h"

#include "setup/setup_files.h"

#include <gtest/gtest.h>

namespace retka::testing {
namespace {

// Scripts a save with seven selected programs, six of which have a note, and looks at the screen
// before the keys that leave the two pages. The first page uses rows 9 to 21 with a blank row
// between notes. The sixth note would start at row 23, so it moves to the next page, where notes
// start at row 7.
TEST(ClosingScreens, NotesFollowEachOtherAndPageBelowRow22) {
    SetupHarness h;
    setup::UserSettings user = setup::defaultUserSettings();
    // Byte 16 of a profile holds the code that picks its note.
    user.profiles[0].setByte(16, 5); // a Leading Edge profile: three lines
    user.profiles[1].setByte(16, 1);
    user.profiles[1].setName("Samna IV");
    user.profiles[2].setByte(16, 1); // code 1 without the name: no note
    // Seven profile numbers ended by -1. Profile 0 stands after 31, and its note must follow the
    // XyWrite one, so the notes go by selection order and not by profile number. Profile 2 leaves
    // no gap.
    const int16_t selection[] = {3, 20, 24, 31, 2, 0, 1, -1};
    std::copy(std::begin(selection), std::end(selection), user.selection.begin());
    // Source and target must name a selected program; 3 is the first one.
    user.source = user.target = 3;
    h.writeFile("QV.USR", setup::encodeUserSettings(user));
    h.keys({charKey('j'), K_ENTER});
    // The number of keys queued so far is also the index of the next key. Here it is 2, so
    // before(firstPage) is the screen that the next Enter answers.
    const size_t firstPage = h.keysScripted();
    h.keys({K_ENTER});
    const size_t secondPage = h.keysScripted();
    h.keys({K_ENTER});
    EXPECT_EQ(h.run(), 0);
    const ScreenShot& page = h.before(firstPage);
    EXPECT_TEXT(page, 9, 4, "DisplayWrite 3:  First create a new DW3 batch file by running QVDW3.");
    EXPECT_TEXT(page, 11, 4, "Sidekick:  Load Retka before loading Sidekick.");
    EXPECT_TEXT(page, 13, 4,
                "Volkswriter 3:  You must have a CONFIG.SYS file with \"FILES=20\".  See");
    EXPECT_TEXT(page, 14, 4, "VW3 manual - Appendix A");
    EXPECT_TEXT(page, 16, 4,
                "XyWrite versions less than III Plus:  Load XyWrite's program XYKBD.COM");
    EXPECT_TEXT(page, 19, 4,
                "Leading Edge 1.3A:  While in LEWP, press Ctrl-Esc before invoking Retka");
    EXPECT_TEXT(page, 21, 4, "MS-DOS 2.11, put ANSI.SYS in your CONFIG.SYS file.");
    EXPECT_TEXT(page, 23, 4, "                    Press any key to continue");
    const ScreenShot& next = h.before(secondPage);
    EXPECT_TEXT(next, 7, 4, "Samna IV:  Samna must be installed with the new Samna keyboard.");
    EXPECT_TEXT(next, 9, 4, "                                              ")
        << "rows 8-23 cleared";
    EXPECT_TEXT(next, 10, 4, "                    Press any key to continue");
}

// With a single program that has no note, the prompt stands at row 10, the same row as below the
// lone Samna note on a second page.
TEST(ClosingScreens, WithoutNotesThePromptIsAtRow10) {
    SetupHarness h;
    setup::UserSettings user = setup::defaultUserSettings();
    user.selection[0] = 0;
    user.source = user.target = 0;
    h.writeFile("QV.USR", setup::encodeUserSettings(user));
    h.keys({charKey('j'), K_ENTER});
    const size_t notes = h.keysScripted();
    h.keys({K_ENTER});
    EXPECT_EQ(h.run(), 0);
    EXPECT_TEXT(h.before(notes), 10, 4, "                    Press any key to continue");
}

TEST(TitleFrame, MonochromeUsesNormalFrameAndReverseTitles) {
    SetupHarness h;
    // Mode 7 is the monochrome text mode. It must be set before run, because setqv picks its
    // attributes from the mode it finds.
    h.machine.video.setMode(7);
    h.keys({K_ESC, charKey('x')});
    const size_t bell = h.keysScripted();
    // The n goes back from the quit question, so Esc has to raise it again. The capital Y shows
    // that either case is accepted.
    h.keys({charKey('n'), K_ESC, charKey('Y')});
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(h.before(0).attribute(0, 0), 0x07);
    EXPECT_EQ(h.before(0).attribute(0, 26), 0x70);
    EXPECT_EQ(h.before(0).attribute(1, 30), 0x70);
    EXPECT_TEXT(h.before(bell), 22, 71, " ") << "a refused answer's echo is blanked";
    EXPECT_EQ(h.machine.speaker.tones().size(), 1u) << "and the bell rings once";
    EXPECT_EQ(h.machine.video.cursorShape(), 0x0B0C)
        << "0607h is a two-line shape: the standard one";
}

} // namespace
} // namespace retka::testing
