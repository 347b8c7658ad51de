// Opening a target file: a new file is created; a file that exists brings the conflict prompt
// with the keys its use offers (no Ctrl-X when exporting, no Ctrl-A when compressing);
// over-writing, appending after or over an end-of-file mark, a new name; and the error
// prompts of opening and creating, with the device prompt for a drive that is not ready.
#include "module/output/targets/target_file.h"
#include "module/output/targets/target_texts.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/output/targets/target_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// These three helpers build DiskFaults values short enough for a table cell. A field that is not
// set keeps its default, so the other two differ from this one in a single flag.
platform::DiskFaults noDiskFaults() {
    return {};
}
platform::DiskFaults notReady() {
    platform::DiskFaults faults;
    faults.notReady = true;
    return faults;
}
platform::DiskFaults writeProtected() {
    platform::DiskFaults faults;
    faults.writeProtected = true;
    return faults;
}

// Turns an Outcome into a word, so that a failed comparison is readable. `done` is looked at
// first, because the reason counts just for an outcome that is not done.
const char* nameOf(const Outcome& outcome) {
    if (outcome.done) return "done";
    return outcome.reason == REASON_SKIP ? "skip" : outcome.reason == REASON_STOP ? "stop" : "?";
}

// Runs openTarget() by itself, without the path and name dialogs that come before it in an export.
// The constructor makes time pass for notices that wait on the clock, and open() keeps the file's
// state from two moments for comparison.
class OpenTargetTest : public TargetTest {
protected:
    OpenTargetTest() {
        // Notices that wait for ticks, not keys, are seen here.
        harness.machine.idleHook = [this] {
            // The screen is taken at the first tick, while the notice is still up. The counter
            // goes on and tells how long the wait was.
            if (ticksWaited++ == 0) atFirstTick = screen();
            harness.machine.clock.advance(1);
        };
    }

    // Opens C:\<name> and, when it opened, writes `then` and closes it.
    Outcome open(const std::string& name, TargetUse use, std::vector<KeyCode> keys,
                 const std::string& then = {}) {
        // Assigning a new value also drops the handle, count and flags of an earlier case, so a
        // test can call open() in a loop. The directory is fixed, but `name` may carry a
        // subdirectory, as NODIR\OUT.QVD does.
        file = {"C:\\", name};
        Outcome outcome;
        run(std::move(keys), [&] {
            outcome = openTarget(frame(), file, use);
            // Copied before the write, and also when opening failed, so a test can tell what
            // openTarget() left from what the write and the close changed. For NEW.QVD
            // opened.bytesWritten is 0 and file.bytesWritten is 4.
            opened = file;
            // After a skip or a stop there is no open file to write to or to close.
            if (!outcome.done) return;
            const auto* bytes = reinterpret_cast<const uint8_t*>(then.data());
            writeBlock(frame(), file, {bytes, then.size()}, use);
            closeTarget(frame(), file, TargetUse::Export);
        });
        return outcome;
    }

    TargetFile file;
    TargetFile opened; // as openTarget left it
    // Not reset by open(), so this count and atFirstTick suit a test that shows one notice.
    int ticksWaited = 0;
    ScreenShot atFirstTick;
};

// No keys are given, so a prompt of whatever kind would find no answer here.
TEST_F(OpenTargetTest, NewFileIsCreatedWithoutAsking) {
    EXPECT_EQ(open("NEW.QVD", TargetUse::Export, {}, "text"), OUTCOME_DONE);
    EXPECT_TRUE(opened.created);
    EXPECT_EQ(opened.bytesWritten, 0u);
    EXPECT_EQ(read("NEW.QVD"), "text");
    EXPECT_EQ(file.bytesWritten, 4u);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(OpenTargetTest, ConflictPromptOffersTheKeysOfItsUse) {
    struct Case {
        TargetUse use;
        const char* row15;
        const char* row16;
        KeyCode notOffered; // ignored: the prompt goes on waiting
    };
    // clang-format off
    const Case cases[] = {
        {TargetUse::Export,   "<Ctrl-A> to append new data", "",                            KEY_CTRL_X},
        {TargetUse::Compress, "<Ctrl-X> to skip file",       "",                            KEY_CTRL_A},
        {TargetUse::Other,    "<Ctrl-X> to skip file",       "<Ctrl-A> to append new data", keyOf('y')},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row15);
        write("OLD.QVD", "old");
        EXPECT_EQ(open("OLD.QVD", c.use, {c.notOffered, KEY_ESC}), OUTCOME_STOP);
        // A screen is taken per key, so two of them mean that the prompt passed over the first key
        // and went on reading. A single one would mean that the first key had ended it.
        ASSERT_EQ(shots.size(), 2u) << "the key not offered is ignored";
        const ScreenShot& shown = shots[0];
        EXPECT_TRUE(shown.shows(8, 5, "\xC9", testing::HARNESS_BORDER));
        EXPECT_TRUE(shown.shows(17, 66, "\xBC", testing::HARNESS_BORDER));
        EXPECT_TRUE(shown.shows(10, 10, "Target file already exists!", INTERIOR));
        EXPECT_TRUE(shown.shows(12, 12, "Press <Enter> to over-write file", INTERIOR));
        EXPECT_TRUE(shown.shows(13, 18, "<Esc> to exit function", INTERIOR));
        EXPECT_TRUE(shown.shows(14, 18, "<Ctrl-R> to retry with new name", INTERIOR));
        // The six blanks catch a longer line than this use should have. For an empty row they
        // check that no text starts there.
        EXPECT_TRUE(shown.shows(15, 18, std::string(c.row15) + "      ", INTERIOR));
        EXPECT_TRUE(shown.shows(16, 18, std::string(c.row16) + "      ", INTERIOR));
        EXPECT_EQ(read("OLD.QVD"), "old");
        EXPECT_FALSE(opened.isOpen()) << "Esc leaves nothing open";
        expectRegionsGivenBack();
    }
}

// `created` tells whether the file counts as the operation's own. Over-writing makes it so,
// although the name existed before; appending leaves it false, and so do skip and stop, where
// nothing was opened.
TEST_F(OpenTargetTest, ConflictKeys) {
    struct Case {
        TargetUse use;
        std::vector<KeyCode> keys;
        Outcome outcome;
        const char* content; // after "NEW" was written when it opened
        bool created;
    };
    // clang-format off
    const Case cases[] = {
        {TargetUse::Export,   {KEY_ENTER},              OUTCOME_DONE, "NEW",         true},
        {TargetUse::Export,   {KEY_ESC},                OUTCOME_STOP, "old text",    false},
        {TargetUse::Other,    {KEY_CTRL_X},             OUTCOME_SKIP, "old text",    false},
        {TargetUse::Compress, {KEY_CTRL_X},             OUTCOME_SKIP, "old text",    false},
        {TargetUse::Export,   {KEY_CTRL_X, KEY_CTRL_A}, OUTCOME_DONE, "old textNEW", false},
        {TargetUse::Compress, {KEY_CTRL_A, KEY_ENTER},  OUTCOME_DONE, "NEW",         true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "use " << int(c.use) << ", keys " << c.keys.size());
        // Written anew for each case, because the one before may have replaced or lengthened it.
        write("OLD.QVD", "old text");
        EXPECT_EQ(nameOf(open("OLD.QVD", c.use, c.keys, "NEW")), nameOf(c.outcome));
        EXPECT_EQ(read("OLD.QVD"), c.content);
        EXPECT_EQ(opened.created, c.created);
    }
}

// The last byte alone decides. "OLD TEXT" with its mark is 9 bytes, so writing starts on the mark
// at 8. The 1Ah at offset 3 of "OLD\x1AMORE" is plain content, and writing starts at the full
// length, also 8. An empty file has no last byte and starts at 0, as does one that holds just the
// mark.
TEST_F(OpenTargetTest, AppendStartsOnAnEndOfFileMarkOrAfterTheLastByte) {
    struct Case {
        const char* what;
        std::string old;
        uint32_t start;
        std::string after;
    };
    // clang-format off
    const Case cases[] = {
        {"ends in 1Ah",      "OLD TEXT\x1A",    8, "OLD TEXTnew"},
        {"no mark",          "OLD TEXT",        8, "OLD TEXTnew"},
        {"1Ah inside only",  "OLD\x1AMORE",     8, "OLD\x1AMOREnew"},
        {"empty file",       "",                0, "new"},
        {"only the mark",    "\x1A",            0, "new"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("LOG.TXT", c.old);
        EXPECT_EQ(open("LOG.TXT", TargetUse::Other, {KEY_CTRL_A}, "new"), OUTCOME_DONE);
        EXPECT_FALSE(opened.created) << "an appended file is not the operation's own";
        EXPECT_EQ(opened.bytesWritten, c.start);
        // The block begins where the kept text ends and not at 0, so positions counted from it are
        // true offsets in the file.
        EXPECT_EQ(opened.blockStart, c.start);
        EXPECT_EQ(visible(read("LOG.TXT")), visible(c.after));
        // "new" adds 3 bytes to the start: 11 in the first three cases, 3 in the last two.
        EXPECT_EQ(file.bytesWritten, c.start + 3);
    }
}

TEST_F(OpenTargetTest, LastByteThatCannotBeReadSkipsTheFile) {
    write("LOG.TXT", "old");
    // Appending has to read the last byte to look for a mark, and a limit of 0 makes that read
    // fail. The file is then left alone: one beep, a notice and OUTCOME_SKIP, although the user
    // asked to append.
    harness.machine.dos.setFileFaults("C:\\LOG.TXT", {.failReadAfter = 0});
    const size_t before = beeps();
    EXPECT_EQ(open("LOG.TXT", TargetUse::Other, {KEY_CTRL_A}), OUTCOME_SKIP);
    EXPECT_TRUE(atFirstTick.shows(10, 10, "Unable to append to existing file- skipping", INTERIOR));
    // The notice ends after NOTICE_TICKS and not at a key, which is why it is looked for in
    // atFirstTick and not in shots.
    EXPECT_EQ(ticksWaited, NOTICE_TICKS);
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_FALSE(opened.isOpen());
    EXPECT_EQ(read("LOG.TXT"), "old");
    expectRegionsGivenBack();
}

// A new name goes through the same checks as the first, so it can itself be taken. Screens carry
// the index of their key: 0 is the first Ctrl-R, 1 to 5 are the letters of "taken", 6 is Enter, 7
// the second conflict and 8 the first letter of "free".
TEST_F(OpenTargetTest, NewNameIsAskedForAndTriedFromTheStart) {
    write("OLD.QVD", "old");
    write("TAKEN.QVD", "taken");
    // Ctrl-R, a name that is also taken, Ctrl-R again, a free name.
    const std::vector<KeyCode> keys = sequence(
        {{KEY_CTRL_R}, typing("taken", {KEY_ENTER}), {KEY_CTRL_R}, typing("free", {KEY_ENTER})});
    EXPECT_EQ(open("OLD.QVD", TargetUse::Export, keys, "new"), OUTCOME_DONE);
    EXPECT_EQ(opened.name, "FREE.QVD");
    EXPECT_EQ(read("FREE.QVD"), "new");
    EXPECT_EQ(read("OLD.QVD"), "old");
    EXPECT_EQ(read("TAKEN.QVD"), "taken");

    const ScreenShot& asked = shots[1]; // at the first key of the new name
    EXPECT_TRUE(asked.shows(13, 15, "Current file name: OLD.QVD", INTERIOR));
    EXPECT_TRUE(asked.shows(15, 15, "New file name    : ________.QVD", INTERIOR));
    // The label before the field is 19 characters long and starts at column 15, so the name and
    // its caret start at column 34.
    EXPECT_TRUE(asked.shows(16, 34, "^", INTERIOR));
    EXPECT_TRUE(asked.shows(18, 15, "CTRL-X", HOT));
    EXPECT_TRUE(asked.shows(18, 21, ": Skip this file", INTERIOR));
    EXPECT_EQ(asked.text(19, 15, 33), "Esc: Cancel        Enter: Proceed");
    EXPECT_TRUE(asked.shows(19, 34, "Enter", HOT));
    EXPECT_TRUE(shots[7].shows(10, 10, "Target file already exists!", INTERIOR));
    EXPECT_TRUE(shots[8].shows(13, 15, "Current file name: TAKEN.QVD", INTERIOR))
        << "the second conflict names the new name";
    expectRegionsGivenBack();
}

// Two ways out of the new name dialog: Ctrl-X gives up this one file, Esc the whole operation.
// Neither touches the file that caused the conflict.
TEST_F(OpenTargetTest, NewNameDialogSkipsOrStops) {
    write("OLD.CMP", "old");
    EXPECT_EQ(open("OLD.CMP", TargetUse::Compress, {KEY_CTRL_R, KEY_CTRL_X}), OUTCOME_SKIP);
    EXPECT_TRUE(shots[1].shows(15, 34, "________.CMP", INTERIOR)) << "the compressed preset";
    EXPECT_EQ(open("OLD.CMP", TargetUse::Compress, {KEY_CTRL_R, KEY_ESC}), OUTCOME_STOP);
    EXPECT_EQ(read("OLD.CMP"), "old");
}

// The prompt depends on what failed. A refused open is a disk access error if the file exists and
// "Unable to open" if it would have to be created; a missing directory and a drive fault have
// their own. For TargetUse::Other, Ctrl-X skips at "Unable to open" but is passed over when the
// directory is missing.
TEST_F(OpenTargetTest, OpenAndCreateFailuresAskTheirPrompts) {
    struct Case {
        const char* message; // at row 10, column 10 (the device prompt's at column 8)
        const char* name;
        bool exists;
        platform::FileFaults fileFaults;
        platform::DiskFaults diskFaults;
        TargetUse use;
        std::vector<KeyCode> keys;
        Outcome outcome;
    };
    // clang-format off
    const Case cases[] = {
        {"Target disk access error.  Check disk.",             "OUT.QVD",       true,  {.openFails = true}, noDiskFaults(), TargetUse::Export, {KEY_CTRL_X, KEY_ESC}, OUTCOME_STOP},
        {"Unable to open target file.  Check disk.",           "OUT.QVD",       false, {.openFails = true}, noDiskFaults(), TargetUse::Export, {KEY_ESC},             OUTCOME_STOP},
        {"Unable to open target file.  Check disk.",           "OUT.QVD",       false, {.openFails = true}, noDiskFaults(), TargetUse::Other,  {KEY_CTRL_X},          OUTCOME_SKIP},
        {"Target directory not found.  Replace correct disk.", "NODIR\\OUT.QVD", false, {},                 noDiskFaults(), TargetUse::Other,  {KEY_CTRL_X, KEY_ESC}, OUTCOME_STOP},
        {"Not ready error- Drive C",         "OUT.QVD",       false, {}, notReady(),       TargetUse::Export, {KEY_ESC}, OUTCOME_STOP},
        {"Write protect error- Drive C",     "OUT.QVD",       false, {}, writeProtected(), TargetUse::Export, {KEY_ESC}, OUTCOME_STOP},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove(harness.driveC / "OUT.QVD");
        if (c.exists) write("OUT.QVD", "old");
        // File faults are bound to a path, and the path changes between rows, so what an earlier
        // row set is cleared before this row's two faults go in.
        harness.machine.dos.clearFaults();
        harness.machine.dos.setFileFaults(std::string("C:\\") + c.name, c.fileFaults);
        harness.machine.dos.setDiskFaults('C', c.diskFaults);
        EXPECT_EQ(nameOf(open(c.name, c.use, c.keys)), nameOf(c.outcome));
        harness.machine.dos.clearFaults();
        ASSERT_FALSE(shots.empty());
        // The whole row is searched, because the device prompt's text starts two columns to the
        // left of the others'.
        EXPECT_NE(shots[0].text(10, 0, 80).find(c.message), std::string::npos)
            << shots[0].text(10, 0, 80);
        EXPECT_FALSE(opened.isOpen());
        // A failed open must neither leave a new file behind nor remove the one that was there.
        EXPECT_EQ(exists("OUT.QVD"), c.exists);
        expectRegionsGivenBack();
    }
}

// Enter repeats the call that failed. It is the sole key in the script, so the test also shows
// that no name is asked for and no second prompt appears.
TEST_F(OpenTargetTest, EnterAtAPromptTriesTheSameCallAgain) {
    struct Case {
        const char* what;
        platform::FileFaults fileFaults;
        platform::DiskFaults diskFaults;
    };
    const Case cases[] = {
        {"create refused", {.openFails = true}, noDiskFaults()},
        {"drive not ready", {}, notReady()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(harness.driveC / "OUT.QVD");
        harness.machine.dos.setFileFaults("C:\\OUT.QVD", c.fileFaults);
        harness.machine.dos.setDiskFaults('C', c.diskFaults);
        // Runs when a key is read, which is after the prompt has come up. The first try therefore
        // meets the fault and the one after Enter does not.
        atEachKey = [this] { harness.machine.dos.clearFaults(); }; // the user puts it right
        EXPECT_EQ(open("OUT.QVD", TargetUse::Export, {KEY_ENTER}, "new"), OUTCOME_DONE);
        // Taken off so that it does not act outside the run it was set for.
        atEachKey = nullptr;
        EXPECT_TRUE(opened.created);
        EXPECT_EQ(read("OUT.QVD"), "new");
    }
}

} // namespace
} // namespace retka::module
