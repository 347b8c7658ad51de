// The program-settings editor on one profile: what it shows, what each item type does, and the
// bytes it writes back.
#include "tests/setup/setup_harness.h"

#include "console/screen.h"
#include "settings/catalogue.h"
#include "setup/options.h"

#include <gtest/gtest.h>

namespace retka::testing {
namespace {

using settings::Profile;

// Positions in the delivered catalogue. The three differ in how they tell insert from overtype:
// dBase reads text on the screen, Writing Assistant uses the cursor shape, and the ASCII editor
// has no lower section at all.
constexpr size_t DBASE = 2, IBM_WRITING_ASSISTANT = 7, ASCII_EDITOR = 0;

// The profile being edited and the machine it is edited on. A run serves for one edit, since the
// key indexes count from the first key scripted.
struct EditorRun {
    Profile profile;
    SetupHarness harness;
};

// Edits a catalogue profile with the keys; the screen before each key is in the harness.
void edit(EditorRun& run, size_t entry, std::initializer_list<KeyCode> keys) {
    // Overwrites the profile, so changes a test makes to run.profile before this call are lost.
    run.profile = settings::deliveredCatalogue()[entry];
    // Added behind keys the test may have scripted itself; such a test passes an empty list.
    run.harness.keys(keys);
    console::Screen screen(run.harness.machine);
    run.harness.runBody([&] { setup::editProfile(screen, run.profile); });
}

// Works on its own copy, so the catalogue entry passed in stays as delivered. Leaving the editor
// with Enter sets this flag even when no item was changed.
Profile withSavedFlag(Profile profile) {
    profile.setFlags(profile.flags() | settings::PROFILE_FLAG_SAVED);
    return profile;
}

TEST(ProfileEditor, ShowsTheStoredValuesAndWritesThemBackUnchanged) {
    struct Case {
        size_t entry;
        const char* column; // as shown at (18, 49) or, under Use Cursor Shape, not shown
        const char* lowerRow16;
    };
    const Case cases[] = {
        {DBASE, "46 ", "d - Text to Scan for      INSERT"},
        {IBM_WRITING_ASSISTANT, nullptr, "d - Normal DOS Cursor Means  Overtype"},
        {ASCII_EDITOR, nullptr, "                              "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new run for each case, so that before(0) is the first screen of this profile.
        EditorRun run;
        edit(run, c.entry, {K_ENTER});
        const ScreenShot& shown = run.harness.before(0);
        EXPECT_TEXT(shown, 2, 31, "Program Settings");
        EXPECT_TEXT(shown, 3, 3,
                    "1 - Name          " + settings::deliveredCatalogue()[c.entry].name());
        EXPECT_EQ(shown.attribute(3, 21), 0x70);
        EXPECT_TEXT(shown, 8, 32, " INSERT INDICATOR  ");
        EXPECT_TEXT(shown, 16, 23, c.lowerRow16);
        // The cursor-shape and ASCII rows have no scan column on the screen, so there is nothing
        // to compare.
        if (c.column) {
            EXPECT_TEXT(shown, 18, 49, c.column);
        }
        EXPECT_TEXT(shown, 23, 5,
                    "Type the number or letter of item to change.  Press Enter when done ");
        EXPECT_EQ(run.profile, withSavedFlag(settings::deliveredCatalogue()[c.entry]))
            << "only bit 4 of the flags may change";
    }
}

TEST(ProfileEditor, CursorShapeShowsColumnOneAndTheOppositeBlockCursor) {
    EditorRun run;
    // f is not an item of this mode; d turns Normal DOS Cursor Means to Insert.
    edit(run, IBM_WRITING_ASSISTANT, {charKey('f'), charKey('d'), K_UP, K_ENTER, K_ENTER});
    // The block cursor line is not an item of its own. It shows the opposite of item d and turns
    // over with it, already at the Up and before Enter.
    EXPECT_TEXT(run.harness.before(0), 17, 23, "         Block Cursor Means  Insert  ");
    EXPECT_TEXT(run.harness.before(3), 16, 23, "d - Normal DOS Cursor Means  Insert  ");
    EXPECT_TEXT(run.harness.before(3), 17, 23, "         Block Cursor Means  Overtype");
    // A scan column of FFh goes with the cursor-shape mode and must survive a change to item d.
    EXPECT_EQ(run.profile.scanColumn(), 0xFF);
    EXPECT_TRUE(run.profile.flags() & settings::PROFILE_FLAG_POSITIVE_MEANS_INSERT);

    // A cursor-shape profile switched to Read Screen Text shows its column as 1.
    EditorRun read;
    edit(read, IBM_WRITING_ASSISTANT, {charKey('a'), K_DOWN, K_ENTER, K_ENTER});
    EXPECT_TEXT(read.harness.before(3), 18, 23, "f - Column To Start Scan  1  ");
    // Columns are shown from 1 and stored from 0, so the 1 on the screen is stored as 0.
    EXPECT_EQ(read.profile.scanColumn(), 0);
}

// The number of codes is set by the last field that is filled, not by how many are filled. An
// empty field before it is kept as a 0, and empty ones after it are dropped.
TEST(ProfileEditor, CodeCountsFollowTheLastCodeGiven) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        std::vector<uint8_t> lineEnd, paragraphEnd;
    };
    const Case cases[] = {
        // 6: keep 13, empty the second code.
        {{charKey('6'), K_ENTER, K_DEL, K_DEL, K_ENTER, K_ENTER}, {13}, {13, 10}},
        // 6: empty the first, keep the second: count 2 with 0 first.
        {{charKey('6'), K_DEL, K_DEL, K_ENTER, K_ENTER, K_ENTER}, {0, 10}, {13, 10}},
        // 7: add a fourth paragraph code.
        {{charKey('7'), K_ENTER, K_ENTER, K_ENTER, charKey('2'), K_ENTER, K_ENTER},
         {13, 10},
         {13, 10, 0, 2}},
    };
    for (const Case& c : cases) {
        EditorRun run;
        edit(run, ASCII_EDITOR, c.keys);
        const auto lineEnd = run.profile.lineEndCodes();
        const auto paragraphEnd = run.profile.paragraphEndCodes();
        EXPECT_EQ(std::vector<uint8_t>(lineEnd.begin(), lineEnd.end()), c.lineEnd);
        EXPECT_EQ(std::vector<uint8_t>(paragraphEnd.begin(), paragraphEnd.end()), c.paragraphEnd);
    }
}

TEST(ProfileEditor, NumbersOutOfRangeAreSaidAndEditedAgain) {
    struct Case {
        std::initializer_list<KeyCode> typed; // over the piping delay "1  "
        const char* message;
    };
    const Case cases[] = {
        {{charKey('1'), charKey('0'), charKey('0')},
         "      Number too big!!!  Press any key to continue"},
        {{charKey('-'), charKey('1')}, "Negative number not allowed!  Press any key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EditorRun run;
        run.harness.keys({charKey('2')});
        run.harness.keys(c.typed);
        // The Enter that submits the number is at index keysScripted(), so the message is on the
        // screen before the key after it. For 100 that is Enter at 4 and the message before key 5.
        const size_t atMessage = run.harness.keysScripted() + 1;
        // Space answers the message, after which the same field is open again and its help line is
        // back.
        run.harness.keys({K_ENTER, K_SPACE});
        const size_t again = run.harness.keysScripted();
        run.harness.keys({K_DEL, K_DEL, K_DEL, K_ENTER, K_ENTER}); // an empty field stores 0
        // The keys are in the harness already. This call loads the ASCII editor profile and runs
        // them.
        edit(run, ASCII_EDITOR, {});
        EXPECT_TEXT(run.harness.before(atMessage), 23, 5, c.message);
        EXPECT_TEXT(run.harness.before(again), 22, 5,
                    "Number from 0 to 99.  Use if having trouble replacing words. ");
        EXPECT_FALSE(run.harness.machine.speaker.tones().empty()) << "the bell";
        EXPECT_EQ(run.profile.pipingDelay(), 0);
    }
}

TEST(ProfileEditor, RowZeroExtensionAndTextAreStoredAsTheRulesSay) {
    EditorRun run;
    edit(run, DBASE,
         {charKey('e'), charKey('0'), charKey(' '), K_ENTER,               // row 0 is raised to 1
          charKey('4'), charKey('d'), charKey('o'), charKey('c'), K_ENTER, // extension doc
          charKey('d'), K_DEL,        K_DEL,        K_DEL,        K_DEL,   K_DEL,
          K_DEL,        charKey('o'), charKey('v'), charKey('r'), K_ENTER, K_ENTER});
    // Rows are stored from 0, as columns are. The 0 typed is raised to 1 and stored as 0; the
    // blank typed after it clears a second digit.
    EXPECT_EQ(run.profile.scanRow(), 0);
    // The extension is turned to capitals, while the text to scan for keeps its case, since it is
    // compared with what the program shows. The six Dels remove the delivered INSERT.
    EXPECT_EQ(run.profile.extension(), "DOC");
    EXPECT_EQ(run.profile.scanText(), "ovr");
}

// The lower section depends on the mode, so it follows the choice while the list is still open.
// Screen 3 comes after the second Down and before Enter, and the section is blank there already.
TEST(ProfileEditor, ModeChangeRedrawsTheLowerSectionAtOnce) {
    EditorRun run;
    // Read Screen Text -> (Down) Always in Overtype -> (Down) Always in Insert.
    edit(run, DBASE, {charKey('a'), K_DOWN, K_DOWN, K_ENTER, charKey('e'), K_ENTER});
    EXPECT_TEXT(run.harness.before(1), 15, 22, "Identify Ins/Overtype Text on Screen");
    EXPECT_TEXT(run.harness.before(2), 12, 43, "Always in Overtype ");
    EXPECT_TEXT(run.harness.before(3), 12, 43, "Always in Insert   ");
    EXPECT_TEXT(run.harness.before(3), 15, 22, "                                    ");
    EXPECT_TEXT(run.harness.before(3), 17, 23, "                          ");
    EXPECT_TEXT(run.harness.before(1), 23, 5, "Use  \x18  \x19  to view choices and press Enter.");
    // Key 4 is the e. Without a lower section it is not an item, so it is ignored and the main
    // prompt stays.
    EXPECT_TEXT(run.harness.before(5), 23, 5, "Type the number or letter of item to change.")
        << "e did nothing";
    EXPECT_EQ(settings::decodeInsMode(run.profile), settings::InsMode::AlwaysInsert);
}

// Enter alone keeps the stored keys, and one key followed by Enter stores that key with 0 as the
// second. A second key closes the item by itself, so the third row has just one Enter, the one
// that leaves the editor.
TEST(ProfileEditor, KeystrokeItemsTakeOneOrTwoKeys) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        settings::KeyPair on;
        const char* shown; // at (13, 43) before the last Enter
    };
    const Case cases[] = {
        {{charKey('b'), K_ENTER, K_ENTER}, {0x5200, 0}, "Ins                "},
        {{charKey('b'), K_INS, K_ENTER, K_ENTER}, {0x5200, 0}, "Ins                "},
        {{charKey('b'), 0x4000, K_INS, K_ENTER}, {0x4000, 0x5200}, "F6  Ins            "},
    };
    for (const Case& c : cases) {
        EditorRun run;
        edit(run, ASCII_EDITOR, c.keys);
        EXPECT_EQ(run.profile.insertOnKeys(), c.on);
        // The last key is that final Enter, so size() - 1 gives the screen with the item already
        // closed.
        EXPECT_TEXT(run.harness.before(c.keys.size() - 1), 13, 43, c.shown);
    }
}

TEST(ProfileEditor, EscThenYesLeavesTheProfileAsItWas) {
    EditorRun run;
    // The index of the Esc among the keys below: five items of three keys each come before it, at
    // 0 to 14. The question is therefore seen before key 16, the y.
    const size_t question = 15;
    edit(run, DBASE,
         {charKey('1'), charKey('X'), K_ENTER, charKey('2'), charKey('9'), K_ENTER, charKey('3'),
          K_UP, K_ENTER, charKey('a'), K_UP, K_ENTER, charKey('b'), K_F9, K_ENTER, K_ESC,
          charKey('y')});
    EXPECT_TEXT(run.harness.before(question + 1), 23, 5,
                "Do you want to cancel all changes to the settings? (Y/N) ");
    // Compared without withSavedFlag: cancelling restores the flags too, unlike leaving with
    // Enter.
    EXPECT_EQ(run.profile, settings::deliveredCatalogue()[DBASE]);
}

} // namespace
} // namespace retka::testing
