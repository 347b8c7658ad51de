// The drive\path dialog inside a real activation: its screen in both forms, the caret and
// the insert indicator, acceptance with each key, missing paths and their creation.
#include "module/files/path_rules.h"
#include "module/files/path_step.h"
#include "tests/harness/frame_harness.h"
#include "tests/module/frame/dialog_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

namespace fs = std::filesystem;
using testing::HARNESS_BORDER;
using testing::HARNESS_INTERIOR;
using testing::keyOf;

// Bit 3 of a text attribute is the foreground intensity, so a key name differs from the interior
// colour in brightness alone.
constexpr uint8_t HOT = HARNESS_INTERIOR ^ 0x08;
// clang-format off
constexpr KeyCode KEY_ALT_T = 0x1400, KEY_F7 = 0x4100, KEY_ALT_S = 0x1F00, KEY_ALT_V = 0x2F00,
    KEY_F6 = 0x4000, KEY_ALT_D = 0x2000, KEY_F8 = 0x4200, KEY_ALT_A = 0x1E00, KEY_ALT_F = 0x2100,
    KEY_F10 = 0x4400, KEY_ALT_L = 0x2600, KEY_ALT_X = 0x2D00;
// clang-format on

std::vector<KeyCode> typing(const std::string& text, std::initializer_list<KeyCode> then = {}) {
    // Characters come first, then the keys that have no character: typing("AB", {KEY_ESC}) gives
    // three keys. Tests that index into shots rely on this one key per character.
    std::vector<KeyCode> keys;
    for (char ch : text) keys.push_back(keyOf(ch));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

std::string padded(const std::string& text) {
    // The field is 64 cells wide. The text must not be longer, because the subtraction is unsigned
    // and would wrap to a huge count.
    return text + std::string(64 - text.size(), ' ');
}

// Row and column are zero-based screen positions. The text must contain a ":", since
// expectHelpLine splits it there and takes the rest from that point.
struct HelpLine {
    int row, column;
    const char* text;
};

// clang-format off
const HelpLine TREE   = {14,  2, "Alt-T: Select from Directory Tree"};
// This line covers columns 43 to 64 of row 14 and VIEW covers 49 to 64 of the same row, so a form
// can show one of them but not both.
const HelpLine RECALL   = {14, 43, "Alt-S:  Add File Spec."};
const HelpLine VIEW   = {14, 49, "Alt-V: View Dir."};
const HelpLine DRIVE  = {15,  2, "Alt-D: Change Drive"};
const HelpLine LOCATE = {15, 43, "Alt-L: Locate Filename"};
const HelpLine ALL    = {16,  2, "Alt-A: Accept & select all files, all subdirectories"};
const HelpLine HERE   = {17,  2, "Alt-F: Accept & select all files, current directory"};
const HelpLine CANCEL = {19,  2, "Esc  : Cancel"};
const HelpLine ACCEPT = {19, 52, "Enter: Accept"};
// clang-format on

// The key name up to the ":" in the hot-letter colour, the rest in the interior colour.
void expectHelpLine(const ScreenShot& shot, const HelpLine& line) {
    const std::string text = line.text;
    // "Esc  : Cancel" at column 2 has its colon at index 5, so "Esc  " is expected in HOT from
    // column 2 and ": Cancel" in the interior colour from column 7.
    const size_t colon = text.find(':');
    EXPECT_TRUE(shot.shows(line.row, line.column, text.substr(0, colon), HOT)) << text;
    EXPECT_TRUE(shot.shows(line.row, static_cast<int>(line.column + colon), text.substr(colon),
                           HARNESS_INTERIOR))
        << text;
}

// Runs a path step inside a module activation with scripted keys and keeps a picture of the screen
// for each key waited for. source() and target() go through run(), which loads the script and sets
// body; harness.call() then reaches body through the function table. shots[i] is the screen before
// key i, so it shows the effect of the keys up to i - 1. The harness lives as long as the test, so
// paths, insert state and beeps carry over from one run to the next.
class PathDialogTest : public ::testing::Test {
protected:
    PathDialogTest() {
        fs::create_directories(harness.driveC / "DOCS" / "REPORT");
        // The picture is taken before the key is handed over, so the effect of the last key is
        // never in shots. That is why many scripts end with KEY_ESC: it gives the key before it a
        // picture. A test that replaces this hook gets no shots.
        harness.scripted.beforeEachKey = [this] { shots.push_back(screen()); };
    }

    PathDialogResult source(const std::vector<KeyCode>& keys) {
        return run(keys, [](Frame& frame) { return runSourcePathStep(frame); });
    }
    PathDialogResult target(const std::vector<KeyCode>& keys) {
        return run(keys, [](Frame& frame) { return runTargetPathStep(frame); });
    }
    PathDialogResult run(const std::vector<KeyCode>& keys,
                         const std::function<PathDialogResult(Frame&)>& step) {
        harness.scripted.script.assign(keys.begin(), keys.end());
        // Indices into shots count from the first key of the current run.
        shots.clear();
        PathDialogResult result;
        // The lambda refers to locals of this function, so it is valid just for the call below.
        // Every run has to set it anew.
        body = [&](Frame& frame) {
            // The preparation runs after the activation has begun and right before the step, so
            // the step sees the state it sets.
            if (before) before(frame);
            result = step(frame);
        };
        harness.call(9);
        // Leftover keys mean that the dialog closed earlier than the script expected, which would
        // make a test pass for the wrong reason. The region checks show that the saved screen
        // areas were restored in matching pairs.
        EXPECT_TRUE(harness.scripted.script.empty()) << "keys left unread";
        EXPECT_EQ(harness.regions.depth(), 0u) << "every region given back";
        EXPECT_EQ(harness.regions.unmatchedRestores, 0);
        return result;
    }

    ScreenShot screen() const {
        ScreenShot shot;
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                // The cast keeps codes above 0x7F, such as the border character 0xCD, from turning
                // negative where char is signed.
                shot.chars[r][c] = static_cast<uint8_t>(harness.row(r, c, 1)[0]);
                shot.attrs[r][c] = harness.attribute(r, c);
            }
        }
        return shot;
    }
    // The columns of row 13 that hold a caret.
    static std::vector<int> carets(const ScreenShot& shot) {
        // All carets are collected, so comparing with a one-element vector also proves that no old
        // caret was left behind. The field starts at column 2, so the caret for position p is
        // expected in column p + 2.
        std::vector<int> columns;
        for (int c = 0; c < 80; ++c) {
            if (shot.chars[13][c] == '^') columns.push_back(c);
        }
        return columns;
    }
    size_t beeps() const {
        size_t count = 0;
        for (const auto& tone : harness.machine.speaker.tones()) {
            // The comparison adds 1 or 0, so tones of another length are not counted. Tones pile
            // up over several runs until clearTones() is called.
            count += tone.passes == FULL_BEEP_PASSES;
        }
        return count;
    }
    Frame& frame() { return harness.frame(); }

    // The table's function keeps this and reads body when the activation runs, so body may be
    // constructed after the harness. Until run() has set body, no call may be made.
    testing::FrameHarness harness{{}, tableCallingBody()};
    std::function<void(Frame&)> body;
    std::function<void(Frame&)> before; // inside the module, before the step
    std::vector<ScreenShot> shots;      // the screen at each key the dialog waited for

private:
    FunctionTable tableCallingBody() {
        FunctionTable table;
        table.activate = [this](Frame& frame) { body(frame); };
        return table;
    }
};

TEST_F(PathDialogTest, SourceFormForASearch) {
    EXPECT_FALSE(source({KEY_ESC}).accepted);
    ASSERT_EQ(shots.size(), 1u);
    const ScreenShot& shot = shots[0];
    EXPECT_TRUE(shot.shows(10, 12, " ENTER OR EDIT DRIVE\\PATH NAME ", HARNESS_BORDER));
    // Columns 57 to 62 of the top border hold the word INSERT when insert is on and the double
    // line when it is off.
    EXPECT_TRUE(shot.shows(10, 57, std::string(6, '\xCD'), HARNESS_BORDER)) << "no INSERT";
    // The two corners fix the box from row 10, column 0 to row 20, column 67.
    EXPECT_TRUE(shot.shows(10, 0, "\xC9", HARNESS_BORDER));
    EXPECT_TRUE(shot.shows(20, 67, "\xBC", HARNESS_BORDER));
    for (const HelpLine& line : {TREE, RECALL, DRIVE, LOCATE, ALL, HERE, CANCEL, ACCEPT}) {
        expectHelpLine(shot, line);
    }
    // Column 49 is where Alt-V would start, so its text would overwrite this tail of the Alt-S
    // line.
    EXPECT_EQ(shot.text(14, 49, 16), "  Add File Spec.") << "no Alt-V for a source path";

    EXPECT_TRUE(shot.shows(12, 2, padded("C:\\"), 0x70)) << "the field, columns 2 to 65";
    // Columns 2 to 65 are the 64 field cells. The cells on both sides must keep the interior
    // colour, otherwise the bar is too wide.
    EXPECT_EQ(shot.attrs[12][1], HARNESS_INTERIOR);
    EXPECT_EQ(shot.attrs[12][66], HARNESS_INTERIOR);
    // "C:\" fills positions 0 to 2, so editing starts at position 3, which is column 5.
    EXPECT_TRUE(shot.shows(13, 4, " ^ ", HARNESS_INTERIOR)) << "under position 3";
    EXPECT_EQ(carets(shot), std::vector<int>{5});
    // These two read the live screen after the dialog has closed, not the picture taken while it
    // was open.
    EXPECT_EQ(harness.row(12, 2, 3), "   ") << "the region is back";
    EXPECT_NE(harness.attribute(12, 2), 0x70);
}

TEST_F(PathDialogTest, TargetFormHasItsOwnTitleAndLines) {
    EXPECT_FALSE(target({KEY_ESC}).accepted);
    ASSERT_EQ(shots.size(), 1u);
    const ScreenShot& shot = shots[0];
    EXPECT_TRUE(shot.shows(10, 11, " ENTER OR EDIT TARGET DRIVE\\PATH ", HARNESS_BORDER));
    for (const HelpLine& line : {TREE, VIEW, DRIVE, CANCEL, ACCEPT}) expectHelpLine(shot, line);
    // Alt-V starts at column 49, so the six cells before it stay blank unless the Alt-S line was
    // drawn.
    EXPECT_EQ(shot.text(14, 43, 6), "      ") << "no Alt-S";
    EXPECT_EQ(shot.text(15, 43, 22), std::string(22, ' ')) << "no Alt-L";
    EXPECT_EQ(shot.text(16, 2, 52), std::string(52, ' ')) << "no Alt-A";
    EXPECT_EQ(shot.text(17, 2, 52), std::string(52, ' ')) << "no Alt-F";
}

TEST_F(PathDialogTest, UtilitiesHaveNoScopeLinesAndTheirKeysDoNothing) {
    // The output mode set here is what removes the scope lines; the two source forms differ in no
    // other setting made by these tests.
    before = [](Frame& frame) { frame.state.output_mode = MODE_COPY; };
    // The typed text already has a specification, so Alt-L is not idle for want of one. The final
    // Esc being read also proves that none of the four keys before it closed the dialog.
    EXPECT_FALSE(source(typing("DOCS\\*.TXT", {KEY_ALT_A, KEY_ALT_F, KEY_F10, KEY_ALT_L, KEY_ESC}))
                     .accepted);
    EXPECT_EQ(beeps(), 0u);
    const ScreenShot& shot = shots.front();
    expectHelpLine(shot, TREE);
    expectHelpLine(shot, RECALL);
    EXPECT_EQ(shot.text(15, 43, 22), std::string(22, ' ')) << "no Alt-L";
    EXPECT_EQ(shot.text(16, 2, 52), std::string(52, ' ')) << "no Alt-A";
    EXPECT_EQ(shot.text(17, 2, 52), std::string(52, ' ')) << "no Alt-F";
}

TEST_F(PathDialogTest, CaretFollowsTheEditingPosition) {
    source(typing("AB", {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_RIGHT, KEY_END, KEY_ESC}));
    // The caret starts at 3, goes to 5 with "AB" and back to 3 with two Lefts. The third Left
    // jumps over ":\" to the drive letter at 0, Right jumps back to 3, and End goes to the first
    // blank at 5.
    const int positions[] = {3, 4, 5, 4, 3, 0, 3, 5};
    ASSERT_EQ(shots.size(), std::size(positions));
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "before key " << i);
        EXPECT_EQ(carets(shots[i]), std::vector<int>{positions[i] + 2});
    }
    EXPECT_EQ(shots.back().text(12, 2, 64), padded("C:\\AB"));
}

TEST_F(PathDialogTest, InsertStateIsKeptForTheNextDialog) {
    source({KEY_INS, KEY_ESC});
    EXPECT_EQ(shots[1].text(10, 57, 6), "INSERT");
    // Home and Right bring the caret to position 3, before the X. Insert gives "ZXY" there, where
    // overtype would give "ZY", so the text proves the mode and not just its indicator.
    source(typing("XY", {KEY_HOME, KEY_RIGHT, keyOf('z'), KEY_ESC}));
    EXPECT_EQ(shots[0].text(10, 57, 6), "INSERT") << "still on in the next dialog";
    EXPECT_EQ(shots.back().text(12, 2, 6), "C:\\ZXY") << "typed in insert";
    // The same key must now switch insert off, and the frame must remember that as well.
    source({KEY_INS, KEY_ESC});
    EXPECT_EQ(shots[1].text(10, 57, 6), std::string(6, '\xCD'));
    EXPECT_FALSE(frame().pathStep.insertMode);
}

TEST_F(PathDialogTest, EnterAcceptsAnExistingDirectory) {
    // The lower-case name without a final backslash shows both conversions: the path is stored in
    // upper case and closed with "\".
    PathDialogResult result = source(typing("docs", {KEY_ENTER}));
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.scope, PathScope::ChosenFiles);
    EXPECT_EQ(frame().sourcePath, "C:\\DOCS\\");
    EXPECT_EQ(frame().state.selection_state, SELECTION_ASK_PATH);
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(PathDialogTest, ScopeKeysAcceptWithTheirScope) {
    struct Case {
        std::string typed;
        KeyCode key;
        PathScope scope;
        uint8_t outputMode;
    };
    const Case cases[] = {
        {"DOCS", KEY_ALT_A, PathScope::AllFilesAllSubdirectories, MODE_NONE},
        {"DOCS", KEY_ALT_F, PathScope::AllFilesCurrentDirectory, MODE_NONE},
        {"DOCS", KEY_F10, PathScope::AllFilesCurrentDirectory, MODE_NONE},
        {"DOCS\\*.TXT", KEY_ALT_L, PathScope::LocateFiles, MODE_LOCATE},
    };
    // Alt-L leaves MODE_LOCATE in the frame, so the mode is reset before every case to keep the
    // cases independent.
    before = [](Frame& frame) { frame.state.output_mode = MODE_NONE; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << " and key " << std::hex << c.key);
        // The dialog opens with the path accepted last time. Alt-X clears it, otherwise the second
        // "DOCS" would be typed behind "C:\DOCS\".
        std::vector<KeyCode> keys = {KEY_ALT_X};
        for (KeyCode key : typing(c.typed, {c.key})) keys.push_back(key);
        PathDialogResult result = source(keys);
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.scope, c.scope);
        EXPECT_EQ(frame().state.output_mode, c.outputMode);
        EXPECT_EQ(frame().sourcePath, "C:\\DOCS\\");
    }
    // The specification checked here comes from the Alt-L case, which therefore has to stay last
    // in the table.
    EXPECT_EQ(frame().pathStep.typedSpecification, "*.TXT");
    EXPECT_EQ(frame().pathStep.fileSpecMode, FILESPEC_TYPED);
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(PathDialogTest, LocateWithoutSpecificationAsksForOne) {
    std::string notice;
    // The notice goes away without a key, so the picture taken at each key would miss it. The idle
    // hook keeps the first row it sees and moves the clock on, so that a wait on the clock can
    // end.
    harness.machine.idleHook = [this, &notice] {
        if (notice.empty()) notice = harness.row(13, 2, 19);
        harness.machine.clock.advance(1);
    };
    PathDialogResult result = source(typing("DOCS", {KEY_ALT_L, KEY_ESC}));
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(notice, "File spec required!");
    EXPECT_EQ(beeps(), 1u);
    const ScreenShot& after = shots.back();
    // A path without a specification gets its closing backslash, which makes eight characters. The
    // caret then stands at position 8, column 10, ready for the file name.
    EXPECT_EQ(after.text(12, 2, 64), padded("C:\\DOCS\\")) << "a \"\\\" to type the name after";
    EXPECT_EQ(carets(after), std::vector<int>{10}) << "the notice is gone, the caret at 8";
    EXPECT_EQ(after.text(13, 2, 19), "        ^          ");
}

TEST_F(PathDialogTest, MissingSourcePathIsReportedAndEditingGoesOn) {
    PathDialogResult result = source(typing("NOPE\\X.TXT", {KEY_ENTER, keyOf('q'), KEY_ESC}));
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(beeps(), 1u);
    // Ten typed characters, Enter, q and Esc make 13 keys. shots[11] is therefore the message
    // waiting for q, and shots[12] is the field after q dismissed it.
    ASSERT_EQ(shots.size(), 13u);
    EXPECT_TRUE(shots[11].shows(13, 2, "PATH DOES NOT EXIST! Press any key to continue.",
                                HARNESS_INTERIOR));
    EXPECT_EQ(shots[12].text(12, 2, 64), padded("C:\\NOPE\\X.TXT")) << "q went to the message";
    EXPECT_EQ(shots[12].text(13, 2, 50).find("PATH"), std::string::npos);
    EXPECT_EQ(carets(shots[12]), std::vector<int>{15});
    // A refused path must not reach the frame, which still holds the path from before the dialog.
    EXPECT_EQ(frame().sourcePath, "C:\\");
}

TEST_F(PathDialogTest, RefusedPathPutsTheCaretOnTheOffendingCharacter) {
    struct Case {
        std::string typed;
        int position;
    };
    // Positions count from the drive letter, so typed text starts at 3 and the ninth letter of
    // "ABCDEFGHI" is at 3 + 8 = 11. For the bad specification the caret goes to its first
    // character at 8, not to the second dot at 11.
    const Case cases[] = {
        {"ABCDEFGHI\\", 11}, // a directory name of nine characters
        {"A.B.C\\", 6},      // a second dot
        {"D*\\X.TXT", 4},    // a wildcard in a directory
        {"DOCS\\A.B.C", 8},  // a bad specification
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Beeps add up over the cases, so the list is emptied for each to expect exactly one.
        harness.machine.speaker.clearTones();
        std::vector<KeyCode> keys = {KEY_ALT_X};
        for (KeyCode key : typing(c.typed, {KEY_ENTER, KEY_ESC})) keys.push_back(key);
        EXPECT_FALSE(source(keys).accepted);
        EXPECT_EQ(beeps(), 1u);
        EXPECT_EQ(carets(shots.back()), std::vector<int>{c.position + 2});
    }
}

TEST_F(PathDialogTest, ChangeDriveStepsThroughTheDriveTable) {
    // The first field is still "C:\" although the current directory is C:\DOCS. The directory
    // appears when the steps have gone through A and B and come back to C.
    harness.machine.dos.changeDirectory("C:\\DOCS"); // remembered by the survey at the call
    source({KEY_ALT_D, KEY_ALT_D, KEY_F8, KEY_ESC});
    const char* fields[] = {"C:\\", "A:\\", "B:\\", "C:\\DOCS\\"};
    ASSERT_EQ(shots.size(), std::size(fields));
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].text(12, 2, 64), padded(fields[i])) << i;
    }
    EXPECT_EQ(carets(shots.back()), std::vector<int>{10}) << "at the end of the path";
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(PathDialogTest, ScreensNotGivenBeepAndForeignKeysDoNothing) {
    source({KEY_ALT_T, KEY_F7, KEY_ALT_S, KEY_F6, KEY_ALT_V, KEY_ESC});
    // Alt-T, F7, Alt-S and F6 each beep once, which makes the four.
    EXPECT_EQ(beeps(), 4u) << "Alt-V does nothing for a source path";
    harness.machine.speaker.clearTones();
    // Alt-V and F6 show the target's files, each left with Esc.
    target(
        {KEY_ALT_T, KEY_ALT_S, KEY_ALT_V, KEY_ESC, KEY_F6, KEY_ESC, KEY_ALT_A, KEY_ALT_L, KEY_ESC});
    EXPECT_EQ(beeps(), 1u) << "Alt-S and the scope keys do nothing for a target";
}

TEST_F(PathDialogTest, ScreensOfTheFileSelectionOpenFromTheirKeys) {
    std::vector<std::string> opened;
    // Calling runPathDialog with rules of its own lets the test record which screen a key opens,
    // without the real screens. The dialog lambda holds the rules by reference, so they must
    // outlive both runs.
    PathDialogRules rules;
    rules.driveAvailable = [](char) { return true; };
    rules.nextDrive = [](const std::string& path) { return path; };
    rules.accept = [](const std::string& typed) { return acceptTargetPath(typed); };
    // The callback changes the field itself, so the keys that follow work on the new text and the
    // next picture shows it.
    rules.tree = [&](PathField& field) {
        opened.push_back("tree");
        field.fill("C:\\DOCS\\REPORT\\");
    };
    rules.recallSpecification = [&](PathField& field) {
        opened.push_back("recall");
        field.fill(field.text() + "*.TXT");
    };
    rules.viewDirectory = [&](const std::string& path) { opened.push_back("view " + path); };
    auto dialog = [&](PathKind kind) {
        return [&rules, kind](Frame& frame) {
            return runPathDialog(frame, {kind, true, "C:\\"}, rules);
        };
    };

    // F6 depends on the kind of path: it recalls a specification for a source and views the
    // directory for a target. Alt-V leaves no entry in the source list, and Alt-S leaves none in
    // the target list.
    run({KEY_F7, KEY_ALT_S, KEY_ALT_V, KEY_F6, KEY_ESC}, dialog(PathKind::Source));
    EXPECT_EQ(opened, (std::vector<std::string>{"tree", "recall", "recall"}));
    EXPECT_EQ(shots[1].text(12, 2, 64), padded("C:\\DOCS\\REPORT\\"));
    EXPECT_EQ(shots[2].text(12, 2, 64), padded("C:\\DOCS\\REPORT\\*.TXT"));
    opened.clear();
    run({KEY_ALT_T, KEY_ALT_S, KEY_ALT_V, KEY_F6, KEY_ESC}, dialog(PathKind::Target));
    EXPECT_EQ(opened, (std::vector<std::string>{"tree", "view C:\\DOCS\\REPORT\\",
                                                "view C:\\DOCS\\REPORT\\"}))
        << "the checked path";
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(PathDialogTest, AcceptedSpecificationComesBackAndUnchangedKeepsTheListing) {
    ASSERT_TRUE(source(typing("DOCS\\*.TXT", {KEY_ENTER})).accepted);
    // From here on every run starts with SELECTION_KEEP_PATH. The step must replace it when the
    // path or specification changes and leave it when Enter accepts the same text.
    before = [](Frame& frame) { frame.state.selection_state = SELECTION_KEEP_PATH; };
    ASSERT_TRUE(source({KEY_ENTER}).accepted);
    EXPECT_EQ(shots[0].text(12, 2, 64), padded("C:\\DOCS\\*.TXT"));
    EXPECT_EQ(frame().state.selection_state, SELECTION_KEEP_PATH) << "path and mode unchanged";
    // Changing the last letter alone, "*.TXT" to "*.TXC" in the same directory, is enough to ask
    // for a new listing.
    ASSERT_TRUE(source({KEY_BACKSPACE, keyOf('C'), KEY_ENTER}).accepted);
    EXPECT_EQ(frame().pathStep.typedSpecification, "*.TXC");
    EXPECT_EQ(frame().state.selection_state, SELECTION_ASK_PATH);
    // Alt-X leaves "C:\", which has no specification. The mode is then cleared while the old text
    // stays in the frame, so the mode and not the text tells whether one applies.
    ASSERT_TRUE(source({KEY_ALT_X, KEY_ENTER}).accepted);
    EXPECT_EQ(frame().pathStep.fileSpecMode, FILESPEC_NONE) << "a path alone clears it";
    EXPECT_EQ(frame().pathStep.typedSpecification, "*.TXC") << "kept for later";
}

TEST_F(PathDialogTest, DriveNotReadyAndEscAtTheDevicePromptCancels) {
    std::string prompt;
    // The string is overwritten before every key, so it ends up with the screen that was waiting
    // for the last one, Esc. This replaces the hook that fills shots.
    harness.scripted.beforeEachKey = [&] { prompt = harness.row(10, 8, 45); };
    // Home and "a" turn the typed path into "A:\DOCS\", a drive that is not ready. The single Esc
    // has to end both the device prompt and the dialog.
    EXPECT_FALSE(source(typing("DOCS\\", {KEY_HOME, keyOf('a'), KEY_ENTER, KEY_ESC})).accepted);
    EXPECT_EQ(prompt, "    Not ready error- Drive A- Please correct.");
    EXPECT_EQ(frame().sourcePath, "C:\\");
}

class TargetPathTest : public PathDialogTest {
protected:
    // The prompt stands where the caret would; what follows the answer is up to the test.
    PathDialogResult create(std::initializer_list<KeyCode> answer) {
        // Seven characters and Enter make eight keys, so shots[8] is the first screen after Enter
        // and the answer starts there.
        std::vector<KeyCode> keys = typing("NEW\\SUB", {KEY_ENTER});
        keys.insert(keys.end(), answer.begin(), answer.end());
        return target(keys);
    }
    bool created(const char* path) const { return fs::is_directory(harness.driveC / path); }
};

TEST_F(TargetPathTest, AnsweringNoKeepsTheText) {
    EXPECT_FALSE(create({keyOf('x'), KEY_ENTER, keyOf('n'), KEY_ESC}).accepted);
    ASSERT_EQ(shots.size(), 12u);
    // These are the screens before x, Enter and n. The question must still stand after the first
    // two, and shots[11] shows the field after n.
    for (size_t i = 8; i <= 10; ++i) {
        EXPECT_TRUE(shots[i].shows(13, 2, "PATH DOES NOT EXIST! Create (y/n)?: ", HARNESS_INTERIOR))
            << "other keys are ignored, Enter too";
    }
    EXPECT_EQ(shots[11].text(12, 2, 64), padded("C:\\NEW\\SUB"));
    EXPECT_EQ(carets(shots[11]), std::vector<int>{12});
    EXPECT_FALSE(created("NEW"));
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(TargetPathTest, YesCreatesTwoMissingLevels) {
    // One letter answers the question without Enter, in upper case here and in lower case in other
    // tests. The dialog then closes at once, so no Esc follows.
    PathDialogResult result = create({keyOf('Y')});
    ASSERT_TRUE(result.accepted);
    EXPECT_TRUE(created("NEW/SUB"));
    EXPECT_EQ(frame().targetPath, "C:\\NEW\\SUB\\");
    EXPECT_EQ(frame().sourcePath, "C:\\") << "a target leaves the source alone";
}

TEST_F(TargetPathTest, ExistingTargetNeedsNoQuestion) {
    ASSERT_TRUE(target(typing("DOCS\\REPORT", {KEY_ENTER})).accepted);
    // Eleven characters and Enter are all the keys waited for; a question would have added another
    // picture.
    EXPECT_EQ(shots.size(), 12u);
    EXPECT_EQ(frame().targetPath, "C:\\DOCS\\REPORT\\");
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(TargetPathTest, FileInTheWayCannotBeMadeADirectory) {
    // The temporary stream is closed at the end of this statement, so the file is on the drive
    // before the dialog starts.
    std::ofstream(harness.driveC / "NEW") << "a file";
    EXPECT_FALSE(create({keyOf('y'), keyOf('k'), KEY_ESC}).accepted);
    ASSERT_EQ(shots.size(), 11u);
    // shots[8] is the question and shots[9] the failure, which k dismisses. Both beep, hence the
    // two beeps below.
    EXPECT_TRUE(
        shots[9].shows(13, 2, "UNABLE TO CREATE PATH! Press a key to redefine.", HARNESS_INTERIOR));
    EXPECT_EQ(shots[10].text(12, 2, 64), padded("C:\\NEW\\SUB")) << "editing goes on";
    EXPECT_EQ(shots[10].text(13, 2, 50).find("UNABLE"), std::string::npos);
    EXPECT_EQ(beeps(), 2u);
}

TEST_F(TargetPathTest, WriteProtectedDiskAsksAtTheDevicePrompt) {
    platform::DiskFaults writeProtected;
    writeProtected.writeProtected = true;
    // The fault does not stop the path from being checked: the question still comes and reads the
    // "y". The device prompt appears when the directory is to be created.
    harness.machine.dos.setDiskFaults('C', writeProtected);
    std::string prompt;
    harness.scripted.beforeEachKey = [&] { prompt = harness.row(10, 8, 45); };
    EXPECT_FALSE(create({keyOf('y'), KEY_ESC}).accepted) << "giving up there cancels";
    EXPECT_EQ(prompt, "Write protect error- Drive C- Please correct.");
    EXPECT_FALSE(created("NEW"));
}

TEST_F(TargetPathTest, WriteProtectionRemovedAndEnterRetries) {
    platform::DiskFaults writeProtected;
    writeProtected.writeProtected = true;
    harness.machine.dos.setDiskFaults('C', writeProtected);
    harness.scripted.beforeEachKey = [this] {
        // The fault is lifted while the prompt waits, just before Enter is handed over, so the
        // retry finds a writable disk. Screens at earlier keys do not match, which keeps the fault
        // in place until then.
        if (harness.row(10, 8, 13) == "Write protect") harness.machine.dos.clearFaults();
    };
    ASSERT_TRUE(create({keyOf('y'), KEY_ENTER}).accepted);
    EXPECT_TRUE(created("NEW/SUB"));
}

} // namespace
} // namespace retka::module
