// The EXPORT dialog (its items with and without "Current Program", keys, wrap-around, the
// remembered highlight, the target given by the OUTPUT box) and the " ENTER FILE NAME " box
// after the target drive\path dialog.
#include "module/output/targets/export_target_dialog.h"
#include "module/output/targets/target_name_dialog.h"
#include "tests/module/output/targets/target_fixture.h"

#include <filesystem>

namespace retka::module {
namespace {

using testing::keyOf;
// In the form of the PC BIOS: scan code 3Bh in the high byte and no character in the low one, so
// there is no letter for the dialog to match.
constexpr KeyCode KEY_F1 = 0x3B00;

// Startup mode 1 gives the harness an interrupted program, so Current Program is offered by
// default. The derived fixture passes 0 to take it away.
class ExportDialogTest : public TargetTest {
protected:
    explicit ExportDialogTest(uint8_t startupMode = 1) : TargetTest(optionsFor(startupMode)) {}

    uint16_t choose(std::vector<KeyCode> keys, uint8_t exportKind = 0) {
        // Starts at a value that no test expects, so a run in which the dialog never returned
        // cannot pass for TARGET_NONE or for a choice.
        uint16_t target = 0xFFFF;
        run(std::move(keys), [&] { target = chooseExportTarget(frame(), memory, exportKind); });
        return target;
    }

    // Shared by the choose() calls of a test, so the highlight goes over from one to the next. A
    // test that needs the default start resets it.
    ExportDialogMemory memory;

private:
    static testing::HarnessOptions optionsFor(uint8_t startupMode) {
        testing::HarnessOptions options;
        options.startupMode = startupMode;
        return options;
    }
};

class ExportDialogWithoutProgramTest : public ExportDialogTest {
protected:
    ExportDialogWithoutProgramTest() : ExportDialogTest(0) {}
};

TEST_F(ExportDialogTest, BoxShowsTheThreeTargetsWithCurrentProgramHighlighted) {
    EXPECT_EQ(choose({KEY_ESC}), TARGET_NONE);
    ASSERT_EQ(shots.size(), 1u);
    const ScreenShot& shown = shots[0];
    EXPECT_TRUE(shown.shows(11, 30, "\xC9", testing::HARNESS_BORDER));
    EXPECT_TRUE(shown.shows(23, 50, "\xBC", testing::HARNESS_BORDER));
    EXPECT_EQ(shown.text(11, 37, 6), "EXPORT");
    EXPECT_TRUE(shown.shows(13, 34, "Export to:", INTERIOR));
    // The highlighted item is drawn in one colour from end to end. The others show their first
    // letter in HOT and the rest in INTERIOR, so they take two checks.
    EXPECT_TRUE(shown.shows(15, 34, "Current\xFFProgram", HIGHLIGHT));
    EXPECT_TRUE(shown.shows(17, 34, "D", HOT));
    // The literal is split because F is a hex digit: written in one piece, the escape would run on
    // into "File".
    EXPECT_TRUE(shown.shows(17, 35,
                            "isk\xFF"
                            "File",
                            INTERIOR));
    EXPECT_TRUE(shown.shows(19, 34, "P", HOT));
    EXPECT_TRUE(shown.shows(19, 35, "rinter", INTERIOR));
    EXPECT_TRUE(shown.shows(21, 34, "Esc  ", HOT));
    EXPECT_TRUE(shown.shows(21, 39, ": Cancel", INTERIOR));
    EXPECT_TRUE(shown.shows(22, 34, "Enter", HOT));
    EXPECT_TRUE(shown.shows(22, 39, ": Accept", INTERIOR));
    expectRegionsGivenBack();
}

TEST_F(ExportDialogWithoutProgramTest, WithoutAnInterruptedProgramOnlyFileAndPrinter) {
    EXPECT_EQ(choose({KEY_ESC}), TARGET_NONE);
    ASSERT_EQ(shots.size(), 1u);
    // The missing item leaves its row blank across the 19 columns between the borders at 30 and
    // 50. The other two items keep their rows, and the highlight starts on Disk File.
    EXPECT_TRUE(shots[0].shows(15, 31, std::string(19, ' '), INTERIOR));
    EXPECT_TRUE(shots[0].shows(17, 34,
                               "Disk\xFF"
                               "File",
                               HIGHLIGHT));
    EXPECT_TRUE(shots[0].shows(19, 34, "P", HOT));
}

// A letter in either case accepts at once, without Enter, while the arrows just move. With three
// items, three Downs lead back to the start.
TEST_F(ExportDialogTest, KeysChooseAcceptMoveAndCancel) {
    struct Case {
        std::vector<KeyCode> keys;
        uint16_t target;
    };
    // clang-format off
    const Case cases[] = {
        {{KEY_ENTER},                        TARGET_CURRENT_PROGRAM},
        {{keyOf('d')},                       TARGET_DISK_FILE},
        {{keyOf('D')},                       TARGET_DISK_FILE},
        {{keyOf('p')},                       TARGET_PRINTER},
        {{keyOf('C')},                       TARGET_CURRENT_PROGRAM},
        {{KEY_DOWN, KEY_ENTER},              TARGET_DISK_FILE},
        {{KEY_UP, KEY_ENTER},                TARGET_PRINTER},         // wraps to the bottom
        {{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, TARGET_CURRENT_PROGRAM}, // and to the top
        {{keyOf('x'), KEY_F1, KEY_ENTER}, TARGET_CURRENT_PROGRAM}, // others do nothing
        {{KEY_ESC},                          TARGET_NONE},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "keys " << c.keys.size() << ", first " << std::hex << c.keys.front());
        // Otherwise the highlight left by the case before would decide where the arrows and Enter
        // begin.
        memory = {};
        EXPECT_EQ(choose(c.keys), c.target);
    }
}

TEST_F(ExportDialogWithoutProgramTest, CurrentProgramIsNotOffered) {
    EXPECT_EQ(choose({keyOf('c'), KEY_ENTER}), TARGET_DISK_FILE) << "c is ignored";
    memory = {};
    // The wrap runs over two items here: from Disk File, Down goes to Printer, Down again back to
    // Disk File, and Up to Printer.
    EXPECT_EQ(choose({KEY_DOWN, KEY_DOWN, KEY_UP, KEY_ENTER}), TARGET_PRINTER);
}

// There is an interrupted program in this fixture, yet the output mode of a file utility hides the
// item just the same: its row is blank, c is passed over and Enter takes Disk File.
TEST_F(ExportDialogTest, NotOfferedToAFileUtility) {
    frame().state.output_mode = MODE_COPY;
    EXPECT_EQ(choose({keyOf('c'), KEY_ENTER}), TARGET_DISK_FILE);
    EXPECT_TRUE(shots[0].shows(15, 31, std::string(19, ' '), INTERIOR));
}

// p moves the highlight to Printer as well as choosing it, so the next Enter takes Printer again.
// Up then goes to Disk File, and although Esc returns TARGET_NONE, the last Enter starts from
// there.
TEST_F(ExportDialogTest, HighlightIsRememberedBetweenUses) {
    EXPECT_EQ(choose({keyOf('p')}), TARGET_PRINTER);
    EXPECT_EQ(choose({KEY_ENTER}), TARGET_PRINTER);
    EXPECT_TRUE(shots[0].shows(19, 34, "Printer", HIGHLIGHT));
    EXPECT_EQ(choose({KEY_UP, KEY_ESC}), TARGET_NONE);
    EXPECT_EQ(choose({KEY_ENTER}), TARGET_DISK_FILE) << "the move before Esc is kept";
}

// With a kind other than 0 the function returns it without reading a key; the empty shots show
// that no dialog waited.
TEST_F(ExportDialogTest, TargetGivenByTheOutputBoxIsTakenWithoutAsking) {
    EXPECT_EQ(choose({}, TARGET_DISK_FILE), TARGET_DISK_FILE);
    EXPECT_EQ(choose({}, TARGET_PRINTER), TARGET_PRINTER);
    EXPECT_TRUE(shots.empty());
}

class FileNameTest : public TargetTest {
protected:
    // Goes through both dialogs, path and then name. The result is empty when either was
    // cancelled.
    std::optional<TargetName> name(std::vector<KeyCode> keys) {
        std::optional<TargetName> named;
        run(std::move(keys), [&] { named = nameTargetFile(frame(), NamePreset::Qvd); });
        return named;
    }
};

// Calls enterFileName() directly, so there is no path dialog before it. The screens go with the
// keys a, b, Left, Ins, x, Enter: shots[4] is taken before the x goes in and shots[5] after it.
// With insert on, x pushes the B along and the name becomes AXB.
TEST_F(FileNameTest, BoxFieldCaretAndInsertNotice) {
    std::optional<std::string> named;
    run(typing("ab", {KEY_LEFT, KEY_INS, keyOf('x'), KEY_ENTER}),
        [&] { named = enterFileName(frame().console, NamePreset::Qvd); });
    EXPECT_EQ(named, "AXB.QVD");
    ASSERT_EQ(shots.size(), 6u);
    const ScreenShot& first = shots[0];
    EXPECT_TRUE(first.shows(11, 32, " ENTER FILE NAME ", testing::HARNESS_BORDER));
    EXPECT_TRUE(first.shows(12, 30, "Enter a name for the", INTERIOR));
    EXPECT_TRUE(first.shows(13, 30, "output file:", INTERIOR));
    EXPECT_TRUE(first.shows(15, 34, "________.QVD", INTERIOR));
    EXPECT_TRUE(first.shows(16, 34, "^           ", INTERIOR));
    EXPECT_TRUE(first.shows(17, 35, "      ", INTERIOR));
    EXPECT_TRUE(first.shows(18, 34, "Esc  ", HOT));
    EXPECT_TRUE(first.shows(18, 39, ": Cancel", INTERIOR));
    EXPECT_TRUE(first.shows(19, 34, "Enter", HOT));
    // After "ab", Left and Ins: the caret under B, insert on.
    const ScreenShot& inserting = shots[4];
    EXPECT_TRUE(inserting.shows(15, 34, "AB______.QVD", INTERIOR));
    EXPECT_TRUE(inserting.shows(16, 34, " ^          ", INTERIOR));
    EXPECT_TRUE(inserting.shows(17, 35, "INSERT", INTERIOR));
    EXPECT_TRUE(shots[5].shows(15, 34, "AXB_____.QVD", INTERIOR));
    expectRegionsGivenBack();
}

TEST_F(FileNameTest, TargetPathThenName) {
    const std::optional<TargetName> named =
        name(sequence({{KEY_ENTER}, typing("report", {KEY_ENTER})}));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->directory, "C:\\");
    EXPECT_EQ(named->name, "REPORT.QVD");
    EXPECT_EQ(shots[0].text(10, 11, 33), " ENTER OR EDIT TARGET DRIVE\\PATH ");
}

// The second script types a letter before Esc, so a name already begun is dropped too.
TEST_F(FileNameTest, EscInEitherDialogCancels) {
    EXPECT_FALSE(name({KEY_ESC}));
    EXPECT_FALSE(name({KEY_ENTER, keyOf('a'), KEY_ESC}));
    expectRegionsGivenBack();
}

// The path may have 64 characters. ABCDEFGH.QVD adds 12 to the 57 of the directory, which makes
// 69, so it is refused with one beep. Just the name is asked for again: the script holds no second
// Enter for the path dialog.
TEST_F(FileNameTest, NameThatMakesThePathTooLongIsAskedForAgain) {
    const std::string deep = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF";
    std::filesystem::create_directories(harness.driveC /
                                        "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF");
    frame().targetPath = "C:\\" + deep + "\\"; // 57 characters
    const size_t before = beeps();
    const std::optional<TargetName> named =
        name(sequence({{KEY_ENTER}, typing("abcdefgh", {KEY_ENTER}), typing("abc", {KEY_ENTER})}));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, "ABC.QVD") << "57 + 7 = 64 characters fit";
    EXPECT_EQ(beeps(), before + 1);
}

} // namespace
} // namespace retka::module
