// Writing target blocks: a disk that fills up (the export form of the prompt offers only Esc;
// a fixed disk offers Ctrl-X and Esc; a removable one also a new disk), a write that fails and
// is written again from the same position, a write-protected disk, and abandoning a target:
// a file the operation created is deleted, an appended one kept, one that cannot be deleted
// named in a warning.
#include "module/output/targets/disk_file_writer.h"
#include "module/output/targets/target_texts.h"
#include "tests/module/output/targets/target_fixture.h"

#include <filesystem>

namespace retka::module {
namespace {

using testing::keyOf;

// Drives the target writer against injected DOS faults and checks the prompt shown, the outcome
// returned and what is left on the host disk. Most tests go through writeBlocks, which opens a
// target, writes blocks up to the first one not done, then closes or abandons it. The others call
// the same steps themselves, to set a fault between them or to look at the file before it is
// closed. The listed keys answer the prompts in order, and the screen shots taken before each key
// show what was asked.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Only the free space is limited; the other disk faults keep their defaults.
platform::DiskFaults freeBytes(uint64_t limit) {
    platform::DiskFaults faults;
    faults.freeBytesLimit = limit;
    return faults;
}

// Each idle call moves the machine's clock on by one tick, so a timed notice can run out without a
// key. The tick count and the first idle screen are kept for the tests that expect such a notice,
// or expect none.
class WriteBlockTest : public TargetTest {
protected:
    WriteBlockTest() {
        harness.machine.idleHook = [this] {
            // The screen is taken before the clock moves, while a notice is still up.
            if (ticksWaited++ == 0) atFirstTick = screen();
            harness.machine.clock.advance(1);
        };
    }

    // Opens the file (a new one, or appended to with Ctrl-A), writes the blocks until one is
    // not done, then abandons the target if one failed, else closes it.
    BlockWritten writeBlocks(const std::string& path, TargetUse use,
                             const std::vector<std::string>& blocks, std::vector<KeyCode> keys) {
        // Splits after the last backslash, which stays with the directory: "C:\OUT.QVD" becomes
        // "C:\" and "OUT.QVD".
        const size_t slash = path.rfind('\\');
        file = {path.substr(0, slash + 1), path.substr(slash + 1)};
        // Starts as done, so an empty block list goes straight to the close.
        BlockWritten last{OUTCOME_DONE};
        run(std::move(keys), [&] {
            // A failed ASSERT leaves only this lambda; writeBlocks still returns, with the
            // starting value of last.
            ASSERT_EQ(openTarget(frame(), file, use), OUTCOME_DONE);
            for (const std::string& block : blocks) {
                last = writeBlock(frame(), file, bytesOf(block), use);
                if (!last.outcome.done) break;
            }
            if (last.outcome.done)
                closeTarget(frame(), file, TargetUse::Export);
            else
                abandonTarget(frame(), file);
        });
        return last;
    }

    // A member rather than a local, so that a test can read its counters after the run.
    TargetFile file;
    int ticksWaited = 0;
    ScreenShot atFirstTick;
};

// Some file systems report a failed write only at the close: asked as a write error, Esc
// gives the file up (one this export made is deleted), Enter keeps it as it stands.
TEST_F(WriteBlockTest, CloseThatReportsAFailedWriteIsAWriteError) {
    struct Case {
        KeyCode key;
        bool kept;
    };
    for (const Case c : {Case{KEY_ESC, false}, Case{KEY_ENTER, true}}) {
        SCOPED_TRACE(c.kept ? "Enter" : "Esc");
        platform::FileFaults faults;
        // The write itself succeeds, so writeBlocks takes the closing branch and the key answers a
        // prompt raised by closeTarget.
        faults.closeFails = true;
        harness.machine.dos.setFileFaults("C:\\OUT.QVD", faults);
        shots.clear();
        writeBlocks("C:\\OUT.QVD", TargetUse::Export, {"EXPORT\r\n"}, {c.key});
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(shots[0].shows(10, 10, "Unable to write target file.  Check disk.", INTERIOR));
        EXPECT_EQ(std::filesystem::exists(harness.driveC / "OUT.QVD"), c.kept);
        // After Enter the file is still there; removing it lets each round begin without one,
        // since opening an existing file takes an extra key. After Esc there is nothing to remove,
        // which is no error.
        std::filesystem::remove(harness.driveC / "OUT.QVD");
    }
}

TEST_F(WriteBlockTest, DiskThatFillsDuringAnExportOffersOnlyEsc) {
    // The two pieces make 8 + 9 = 17 bytes, so ten free bytes take the first piece and two
    // characters of the second.
    harness.machine.dos.setDiskFaults('C', freeBytes(10));
    // The export writer gathers the pieces into one block for writeBlock; the file is kept
    // as written.
    Outcome outcome;
    run({KEY_ENTER, KEY_CTRL_X, keyOf('y'), KEY_ESC}, [&] {
        file = {"C:\\", "OUT.QVD"};
        ASSERT_EQ(openTarget(frame(), file, TargetUse::Export), OUTCOME_DONE);
        DiskFileWriter writer(frame(), file);
        ASSERT_EQ(writer.writePiece("EXPORT\r\n", 1), OUTCOME_DONE);
        ASSERT_EQ(writer.writePiece("GROUP1:\r\n", 1), OUTCOME_DONE);
        EXPECT_TRUE(read("OUT.QVD").empty()) << "nothing written until the block is full";
        // The gathered pieces are written here, so the full disk and its prompt show up in
        // finish() and not in writePiece().
        outcome = writer.finish();
        closeTarget(frame(), file, TargetUse::Export);
    });
    EXPECT_EQ(outcome, OUTCOME_STOP);
    ASSERT_EQ(shots.size(), 4u) << "Enter, Ctrl-X and y are ignored";
    const ScreenShot& shown = shots[0];
    EXPECT_TRUE(shown.shows(10, 10, "Target file not written.  Possible full disk.", INTERIOR));
    EXPECT_TRUE(shown.shows(12, 12, "Press <Esc> to close file and terminate.", INTERIOR));
    // In the other form of the prompt this row holds the Esc choice; here it must be blank.
    EXPECT_TRUE(shown.shows(13, 12, std::string(40, ' '), INTERIOR));
    EXPECT_TRUE(shown.shows(14, 12, "Resume Retka using another target disk.", INTERIOR));
    EXPECT_EQ(file.bytesWritten, 0u) << "the block that did not fit is not counted";
    EXPECT_EQ(read("OUT.QVD"), "EXPORT\r\nGR") << "what was written stays";
    expectRegionsGivenBack();
}

TEST_F(WriteBlockTest, FullFixedDiskOffersSkipAndStop) {
    struct Case {
        std::vector<KeyCode> keys;
        Outcome outcome;
    };
    // The Enter before Ctrl-X must be read and ignored: a fixed disk has no new-disk choice, and
    // run() fails if a key is left over.
    const Case cases[] = {{{KEY_ENTER, KEY_CTRL_X}, OUTCOME_SKIP}, {{KEY_ESC}, OUTCOME_STOP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        // Four of the six bytes fit, so an unfinished file exists when the prompt comes.
        harness.machine.dos.setDiskFaults('C', freeBytes(4));
        const BlockWritten last = writeBlocks("C:\\COPY.TXT", TargetUse::Other, {"abcdef"}, c.keys);
        harness.machine.dos.clearFaults();
        EXPECT_EQ(last.outcome, c.outcome);
        EXPECT_FALSE(last.newDisk);
        EXPECT_TRUE(shots[0].shows(12, 12, "Press <Ctrl-X> to skip file", INTERIOR));
        EXPECT_TRUE(shots[0].shows(13, 18, "<Esc> to skip all remaining files", INTERIOR));
        // 33 blanks are the length of "<Enter> to continue on a new disk", the line a removable
        // disk shows here.
        EXPECT_TRUE(shots[0].shows(14, 18, std::string(33, ' '), INTERIOR)) << "no new disk";
        EXPECT_FALSE(exists("COPY.TXT")) << "the unfinished file it created is deleted";
    }
}

TEST_F(WriteBlockTest, FullRemovableDiskCanGoOnWithANewDisk) {
    const std::filesystem::path diskA = harness.driveC / "diskA";
    std::filesystem::create_directory(diskA);
    // Drive A: is a directory inside the temporary C:, mapped as removable, which is what adds the
    // Enter choice.
    harness.machine.dos.mapDrive('A', {diskA.string(), true});
    harness.machine.dos.setDiskFaults('A', freeBytes(4));
    const BlockWritten last =
        writeBlocks("A:\\COPY.TXT", TargetUse::Compress, {"abcdef"}, {KEY_ENTER, keyOf(' ')});
    EXPECT_EQ(last.outcome, OUTCOME_SKIP);
    // The outcome is the same as for Ctrl-X, so only this flag tells a caller that the user put in
    // a new disk.
    EXPECT_TRUE(last.newDisk);
    EXPECT_TRUE(shots[0].shows(14, 18, "<Enter> to continue on a new disk", INTERIOR));
    EXPECT_TRUE(shots[1].shows(12, 13, "Insert a new disk.  Press any key when ready.", INTERIOR));
}

TEST_F(WriteBlockTest, FailedWriteIsWrittenAgainFromTheSamePosition) {
    // The first write goes through and the second fails.
    harness.machine.dos.setFileFaults("C:\\OUT.QVD", {.failWriteAfter = 1});
    // Runs after the shot for the key is taken, so the prompt is recorded first and the fault is
    // gone by the time Enter writes the block again.
    atEachKey = [this] { harness.machine.dos.clearFaults(); };
    // An export run does not skip its only file: Ctrl-X waits, Enter writes again.
    const BlockWritten last = writeBlocks("C:\\OUT.QVD", TargetUse::Export,
                                          {"first ", "second ", "third"}, {KEY_CTRL_X, KEY_ENTER});
    EXPECT_EQ(last.outcome, OUTCOME_DONE);
    EXPECT_TRUE(shots[0].shows(10, 10, "Unable to write target file.  Check disk.", INTERIOR));
    EXPECT_EQ(read("OUT.QVD"), "first second third");
    // 6 + 7 + 5 bytes: the block written twice is counted once.
    EXPECT_EQ(file.bytesWritten, 18u);
    // The last block begins after the first two, at 6 + 7 = 13.
    EXPECT_EQ(file.blockStart, 13u);
}

TEST_F(WriteBlockTest, FailedWriteSkippedOrStopped) {
    struct Case {
        KeyCode key;
        Outcome outcome;
    };
    for (const Case& c : {Case{KEY_CTRL_X, OUTCOME_SKIP}, Case{KEY_ESC, OUTCOME_STOP}}) {
        SCOPED_TRACE(c.key);
        // With 0 the very first write fails, so the created file holds none of the block when it
        // is abandoned.
        harness.machine.dos.setFileFaults("C:\\COPY.TXT", {.failWriteAfter = 0});
        EXPECT_EQ(writeBlocks("C:\\COPY.TXT", TargetUse::Other, {"abc"}, {c.key}).outcome,
                  c.outcome);
        harness.machine.dos.clearFaults();
        EXPECT_FALSE(exists("COPY.TXT"));
    }
}

TEST_F(WriteBlockTest, WriteProtectedDiskGoesToTheDevicePrompt) {
    Outcome outcome;
    run({KEY_ESC}, [&] {
        file = {"C:\\", "OUT.QVD"};
        ASSERT_EQ(openTarget(frame(), file, TargetUse::Export), OUTCOME_DONE);
        platform::DiskFaults faults;
        faults.writeProtected = true;
        // Set only after the open, which has to succeed for writeBlock to be the call that meets
        // the fault.
        harness.machine.dos.setDiskFaults('C', faults);
        outcome = writeBlock(frame(), file, bytesOf("abc"), TargetUse::Export).outcome;
        // Cleared before the close, so that closeTarget runs without the fault.
        harness.machine.dos.clearFaults();
        closeTarget(frame(), file, TargetUse::Export);
    });
    EXPECT_EQ(outcome, OUTCOME_STOP);
    EXPECT_NE(shots[0].text(10, 0, 80).find("Write protect error- Drive C"), std::string::npos);
}

TEST_F(WriteBlockTest, AbandonedTargetDeletedWhenCreatedKeptWhenAppended) {
    harness.machine.dos.setFileFaults("C:\\NEW.TXT", {.failWriteAfter = 1});
    EXPECT_EQ(writeBlocks("C:\\NEW.TXT", TargetUse::Other, {"part", "rest"}, {KEY_CTRL_X}).outcome,
              OUTCOME_SKIP);
    EXPECT_FALSE(exists("NEW.TXT"));

    // The old file ends in the DOS end-of-file character. Appending must drop it, or the new text
    // would follow the mark; the expected "oldpart" shows it gone.
    write("OLD.TXT", "old\x1A");
    harness.machine.dos.setFileFaults("C:\\OLD.TXT", {.failWriteAfter = 1});
    // Ctrl-A answers the question about the existing file, and Esc the failed write of "rest".
    EXPECT_EQ(writeBlocks("C:\\OLD.TXT", TargetUse::Other, {"part", "rest"}, {KEY_CTRL_A, KEY_ESC})
                  .outcome,
              OUTCOME_STOP);
    EXPECT_EQ(read("OLD.TXT"), "oldpart") << "an appended file is kept as it is";
    EXPECT_EQ(ticksWaited, 0) << "no warning";
}

TEST_F(WriteBlockTest, TargetThatCannotBeDeletedIsNamedInAWarning) {
    const size_t before = beeps();
    run({}, [&] {
        file = {"C:\\", "PART.TXT"};
        ASSERT_EQ(openTarget(frame(), file, TargetUse::Other), OUTCOME_DONE);
        writeBlock(frame(), file, bytesOf("half"), TargetUse::Other);
        // Takes away the write permission while the target is open, so that abandonTarget cannot
        // delete it.
        std::filesystem::permissions(harness.driveC / "PART.TXT",
                                     std::filesystem::perms::owner_read);
        abandonTarget(frame(), file);
    });
    EXPECT_TRUE(exists("PART.TXT"));
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_TRUE(atFirstTick.shows(10, 10, "Warning the target file", INTERIOR));
    // The name follows the 23 characters of the text and a blank: 10 + 24 = 34.
    EXPECT_TRUE(atFirstTick.shows(10, 34, "PART.TXT", INTERIOR));
    EXPECT_TRUE(
        atFirstTick.shows(11, 10, "is only partially written.  Deletion is suggested.", INTERIOR));
    // The script is empty, so the warning has to end by itself after exactly this many ticks.
    EXPECT_EQ(ticksWaited, NOTICE_TICKS);
    expectRegionsGivenBack();
}

} // namespace
} // namespace retka::module
