// One function's export target from its first export to its end: a disk file named, opened and
// closed with export_target and output_handle kept; an existing export file offered no Ctrl-X
// and appended to over its end-of-file mark; the printer; the current program across a
// transfer and a resume; a cancel at each step; a file the frame closed at a pause is chosen
// again; and selection_state 2 after an export into the source directory.
#include "module/output/targets/export_target.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/output/targets/target_fixture.h"

#include <optional>

namespace retka::module {
namespace {

using testing::keyOf;

// The target drive\path dialog accepted as it stands, then the name.
std::vector<KeyCode> diskFileNamed(const std::string& name, std::vector<KeyCode> then = {}) {
    // The path dialog takes a single Enter, the name box one key per letter and a closing Enter,
    // and `then` follows for whatever comes next, such as a conflict prompt or a write error.
    // diskFileNamed("found") is seven keys: Enter, f, o, u, n, d, Enter.
    return sequence({{KEY_ENTER}, typing(name, {KEY_ENTER}), then});
}

// Startup mode 0 leaves the harness without an interrupted program, so Current Program is not
// offered and these tests work with the disk file and the printer. The derived fixture passes 1 to
// get one.
class ExportTargetTest : public TargetTest {
protected:
    explicit ExportTargetTest(uint8_t startupMode = 0) : TargetTest(optionsFor(startupMode)) {}

    // Handed to ready() so that the EXPORT dialog can keep its highlight between uses. It belongs
    // to the fixture, so it outlives the several targets a test makes in its loop and starts fresh
    // in the next test.
    ExportDialogMemory memory;

private:
    // Static because it runs to build the base constructor's argument, when no member of this
    // object exists yet.
    static testing::HarnessOptions optionsFor(uint8_t startupMode) {
        testing::HarnessOptions options;
        options.startupMode = startupMode;
        return options;
    }
};

class ResidentExportTargetTest : public ExportTargetTest {
protected:
    ResidentExportTargetTest() : ExportTargetTest(1) {}
};

TEST_F(ExportTargetTest, DiskFileFromTheOutputBoxIsNamedOpenedAndClosed) {
    struct Case {
        const char* sourcePath;
        uint8_t selectionAfter;
    };
    // Written into the source files' directory: the next run reads the directory again.
    const Case cases[] = {{"C:\\", SELECTION_ASK_PATH}, {"C:\\DOCS\\", SELECTION_VALID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourcePath);
        frame().sourcePath = c.sourcePath;
        run(diskFileNamed("found"), [&] {
            frame().state.selection_state = SELECTION_VALID; // the activation asks for 2
            ExportTarget target(frame());
            ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
            EXPECT_EQ(target.target(), TARGET_DISK_FILE);
            EXPECT_EQ(frame().state.export_target, TARGET_DISK_FILE);
            // DOS gives its lowest handles to the standard devices, the printer being the last of
            // them, so an opened file must get a higher one. Being higher says nothing by itself
            // about HANDLE_NONE, hence the separate check.
            EXPECT_GT(frame().state.output_handle, platform::HANDLE_STDPRN);
            EXPECT_NE(frame().state.output_handle, HANDLE_NONE);
            EXPECT_EQ(target.writePiece("EXPORT\r\n", 1), OUTCOME_DONE);
            // The first ready() used up the scripted keys, so another pass through the dialogs
            // would find no answer. With a target already open the next piece joins the same file.
            EXPECT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE) << "asks only once";
            EXPECT_EQ(target.writePiece("|---\r\n", 1), OUTCOME_DONE);
            target.close();
            EXPECT_EQ(frame().state.export_target, TARGET_NONE);
            EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
            // close() clears the target and handle in the frame but leaves the path and the count
            // readable here. "EXPORT\r\n" is 8 bytes and "|---\r\n" is 6, which makes 14.
            EXPECT_EQ(target.filePath(), "C:\\FOUND.QVD");
            EXPECT_EQ(target.bytesWritten(), 14u);
        });
        EXPECT_EQ(read("FOUND.QVD"), "EXPORT\r\n|---\r\n");
        EXPECT_EQ(frame().state.selection_state, c.selectionAfter);
        // Without this the second case would meet the first one's file and stop at the conflict
        // prompt, for which diskFileNamed("found") has no key.
        std::filesystem::remove(harness.driveC / "FOUND.QVD");
    }
}

TEST_F(ExportTargetTest, ExistingExportFileIsOfferedNoSkipAndAppendedOverItsMark) {
    write("FOUND.QVD", "EARLIER\r\n\x1A");
    run(diskFileNamed("found", {KEY_CTRL_X, KEY_CTRL_A}), [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        target.writePiece("LATER\r\n", 1);
        target.close();
        // The count goes by the position in the file, not by what this export added: the 9 bytes
        // of "EARLIER\r\n" stay, the mark at offset 9 is written over, and the 7 bytes of
        // "LATER\r\n" end at 16.
        EXPECT_EQ(target.bytesWritten(), 16u);
    });
    // One screen is taken per key read, so the last is the one at Ctrl-A and the one before it
    // shows the prompt as Ctrl-X found it.
    const ScreenShot& conflict = shots[shots.size() - 2]; // at the ignored Ctrl-X
    EXPECT_TRUE(conflict.shows(10, 10, "Target file already exists!", INTERIOR));
    EXPECT_TRUE(conflict.shows(15, 18, "<Ctrl-A> to append new data", INTERIOR));
    EXPECT_EQ(conflict.text(16, 6, 60), std::string(60, ' '));
    EXPECT_EQ(read("FOUND.QVD"), "EARLIER\r\nLATER\r\n") << "no end-of-file mark in the middle";
}

// In each row Esc arrives at a different step. Whatever the step, ready() gives OUTCOME_STOP, and
// writePiece() and finish() must refuse after it too, so that a caller who goes on regardless
// still writes nothing.
TEST_F(ExportTargetTest, EachStepCanCancel) {
    struct Case {
        const char* what;
        uint8_t exportKind;
        std::vector<KeyCode> keys;
    };
    // Kind 0 makes ready() ask with the EXPORT dialog; the other kinds pass it by, as if the
    // OUTPUT box had decided. The file name row types an x before Esc, so a file made too early
    // would be X.QVD.
    const Case cases[] = {
        {"EXPORT dialog", 0, {KEY_ESC}},
        {"drive\\path", TARGET_DISK_FILE, {KEY_ESC}},
        {"file name", TARGET_DISK_FILE, {KEY_ENTER, keyOf('x'), KEY_ESC}},
        {"printer box", TARGET_PRINTER, {KEY_ESC}},
        {"name conflict", TARGET_DISK_FILE, diskFileNamed("taken", {KEY_ESC})},
    };
    write("TAKEN.QVD", "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cancel is dealt with inside the function, so the activation itself still ends with
        // RESULT_DONE.
        EXPECT_EQ(run(c.keys,
                      [&] {
                          ExportTarget target(frame());
                          EXPECT_EQ(target.ready(memory, c.exportKind), OUTCOME_STOP);
                          EXPECT_EQ(target.writePiece("lost\r\n", 1), OUTCOME_STOP)
                              << "no target, no text";
                          EXPECT_EQ(target.finish(), OUTCOME_STOP);
                          EXPECT_EQ(frame().state.export_target, TARGET_NONE);
                          EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
                      }),
                  RESULT_DONE);
        expectRegionsGivenBack();
    }
    EXPECT_FALSE(exists("X.QVD"));
    EXPECT_EQ(read("TAKEN.QVD"), "kept");
}

// p picks the printer in the EXPORT dialog and Enter answers the SEND TO PRINTER box, which is the
// second screen. The target works on the standard printer handle, and close() takes it out of the
// frame's state.
TEST_F(ExportTargetTest, PrinterIsStartedAndOnlyLetGo) {
    harness.machine.printer.setSink(std::make_unique<platform::MemoryPrinterSink>());
    run({keyOf('p'), KEY_ENTER}, [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory), OUTCOME_DONE);
        EXPECT_EQ(frame().state.export_target, TARGET_PRINTER);
        EXPECT_EQ(frame().state.output_handle, platform::HANDLE_STDPRN);
        target.close();
        EXPECT_EQ(frame().state.export_target, TARGET_NONE);
        EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
    });
    EXPECT_EQ(shots[1].text(13, 32, 17), " SEND TO PRINTER ");
}

// Follows one function through three calls: the first ends at finish() with RESULT_LAST_TEXT, the
// second resumes there and ends with RESULT_LAST_RETURN, the third runs on to RESULT_DONE. The
// target is a local of the function and has to stay usable across these gaps.
TEST_F(ResidentExportTargetTest, CurrentProgramStaysTheTargetAcrossATransfer) {
    std::string log;
    // Current Program is highlighted first when there is an interrupted program.
    EXPECT_EQ(run({KEY_ENTER},
                  [&] {
                      ExportTarget target(frame());
                      ASSERT_EQ(target.ready(memory), OUTCOME_DONE);
                      EXPECT_EQ(frame().state.export_target, TARGET_CURRENT_PROGRAM);
                      target.writePiece("first\r\n", 1);
                      target.finish(); // "E: Mark End & Export": 2
                      log += "resumed;";
                      ASSERT_EQ(target.ready(memory), OUTCOME_DONE) << "no dialog after a transfer";
                      // Has to be set before finish(), which ends the call with this code. The
                      // first transfer, with nothing set, ended with RESULT_LAST_TEXT.
                      target.program().finalCode = RESULT_LAST_RETURN;
                      target.writePiece("second\r\n", 1);
                      target.finish();
                      target.close();
                      log += "closed;";
                  }),
              RESULT_LAST_TEXT);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(
                              &harness.segment.bytes[testing::HARNESS_CALL_BLOCK + CALL_TEXT]),
                          6),
              "first\r");
    // This is the sole key given for the two calls below, so a target dialog shown again in either
    // would find no answer.
    harness.scripted.script.push_back(keyOf('y')); // resume the function
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_LAST_RETURN);
    EXPECT_EQ(harness.segment.word(testing::HARNESS_CALL_BLOCK), 7);
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_EQ(log, "resumed;closed;");
    EXPECT_EQ(frame().state.export_target, TARGET_NONE);
}

// Pieces are 100 bytes. Forty make 4000, still short of a block, so the file on disk is empty; the
// 41st passes the limit and the whole 4100 go out together, not cut at the boundary. The 42nd then
// waits alone.
TEST_F(ExportTargetTest, PiecesAreGatheredIntoBlocksOfAClustersSize) {
    const std::string piece = std::string(98, 'x') + "\r\n";
    run(diskFileNamed("blocks"), [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        for (int i = 0; i < 40; ++i) ASSERT_EQ(target.writePiece(piece, 1), OUTCOME_DONE);
        EXPECT_EQ(read("BLOCKS.QVD").size(), 0u) << "4000 bytes wait for the block to fill";
        ASSERT_EQ(target.writePiece(piece, 1), OUTCOME_DONE);
        EXPECT_EQ(read("BLOCKS.QVD").size(), 4100u) << "the piece that filled it goes with it";
        ASSERT_EQ(target.writePiece(piece, 1), OUTCOME_DONE);
        // finish() writes out the part-filled block without waiting for close(), so the size is
        // already 4200 here and close() adds nothing.
        ASSERT_EQ(target.finish(), OUTCOME_DONE);
        EXPECT_EQ(read("BLOCKS.QVD").size(), 4200u);
        target.close();
    });
    EXPECT_EQ(read("BLOCKS.QVD").size(), 4200u);
}

// Esc at the write prompt ends the target, not the function: the same ExportTarget can be made
// ready again under a new name. What becomes of the file depends on who made it: it goes if this
// export created it, and keeps its old content if it was appended to.
TEST_F(ExportTargetTest, FileGivenUpAtAWritePromptIsAbandonedAndTheNextExportAsksAgain) {
    struct Case {
        const char* what;
        std::optional<std::string> earlier; // none: the export creates the file
        uint32_t bytesWritten;              // after the block was given up
    };
    const Case cases[] = {{"created by the export: deleted", std::nullopt, 0},
                          {"appended to: kept as it was", "OLD\r\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(harness.driveC / "GIVEN.QVD");
        if (c.earlier) write("GIVEN.QVD", *c.earlier);
        // A limit of 0 makes the first write fail, while opening the file and reading its last
        // byte still work. The fault is therefore met when the gathered block goes out, not in
        // ready().
        harness.machine.dos.setFileFaults("C:\\GIVEN.QVD", {.failWriteAfter = 0});
        // An existing file brings the conflict prompt first, which Ctrl-A answers. A new file has
        // no such prompt, so there Esc must be the first key after the name.
        std::vector<KeyCode> first =
            c.earlier ? std::vector<KeyCode>{KEY_CTRL_A} : std::vector<KeyCode>{};
        first.push_back(KEY_ESC); // at "Unable to write target file."
        run(sequence({diskFileNamed("given", first), diskFileNamed("again")}), [&] {
            ExportTarget target(frame());
            ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
            EXPECT_EQ(target.writePiece("lost\r\n", 1), OUTCOME_DONE) << "gathered";
            EXPECT_EQ(target.finish(), OUTCOME_STOP);
            EXPECT_EQ(frame().state.export_target, TARGET_NONE);
            EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
            // The count falls back to where the lost block began: 0 for the new file, 5 after the
            // old "OLD\r\n". The 6 bytes of "lost\r\n" are not in it.
            EXPECT_EQ(target.bytesWritten(), c.bytesWritten);
            EXPECT_EQ(target.writePiece("more\r\n", 1), OUTCOME_STOP) << "no target, no text";
            harness.machine.dos.clearFaults();
            ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE) << "named again";
            EXPECT_EQ(target.writePiece("next\r\n", 1), OUTCOME_DONE);
            target.close();
        });
        EXPECT_EQ(exists("GIVEN.QVD"), c.earlier.has_value());
        if (c.earlier) {
            EXPECT_EQ(read("GIVEN.QVD"), *c.earlier);
        }
        EXPECT_EQ(read("AGAIN.QVD"), "next\r\n");
        // The second case names AGAIN.QVD as well and has no key for a conflict prompt.
        std::filesystem::remove(harness.driveC / "AGAIN.QVD");
        expectRegionsGivenBack();
    }
}

// The gathered text goes out before a pause closes the file; given up there, the file this
// export made is deleted, and the function goes on without a target.
TEST_F(ExportTargetTest, FileGivenUpWhileAPauseWritesItOutIsAbandoned) {
    run(diskFileNamed("paused", {KEY_ESC /* at "Unable to write target file." */}), [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        EXPECT_EQ(target.writePiece("gathered\r\n", 1), OUTCOME_DONE);
        // Set after the piece was taken in, so the write that fails is the one suspendFunction()
        // makes.
        harness.machine.dos.setFileFaults("C:\\PAUSED.QVD", {.failWriteAfter = 0});
        frame().suspendFunction(RESULT_DONE); // P: Pause
        harness.machine.dos.clearFaults();
        EXPECT_EQ(frame().state.export_target, TARGET_NONE);
        EXPECT_EQ(target.bytesWritten(), 0u);
    });
    EXPECT_FALSE(exists("PAUSED.QVD"));
}

TEST_F(ExportTargetTest, ExportStoppedByEscKeepsWhatWasWritten) {
    // Kept on purpose: the user stopped a complete run of records, nothing failed.
    run(diskFileNamed("stopped"), [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        ASSERT_EQ(target.writePiece("HEAD\r\n", 1), OUTCOME_DONE);
        LinesOf lines({{"one"}, {"two"}, {"three"}});
        // Pushed to the machine's keyboard, so it is already waiting when writeContext() starts.
        // The line "one" is still written before the key takes effect; "two" and "three" are not.
        harness.machine.keyboard.push(KEY_ESC);
        EXPECT_EQ(target.writeContext(lines), OUTCOME_STOP);
        target.close();
        // "HEAD\r\n" is 6 bytes and "one\r\n" is 5. Unlike a write that was given up, the stop
        // takes nothing back.
        EXPECT_EQ(target.bytesWritten(), 11u);
    });
    EXPECT_EQ(visible(read("STOPPED.QVD")), visible("HEAD\r\none\r\n"));
}

TEST_F(ExportTargetTest, FileClosedByTheFrameAtAPauseIsChosenAgain) {
    // Even an empty file brings the conflict prompt, which the last Enter of the second script
    // answers.
    write("OTHER.QVD", "");
    run(diskFileNamed("paused"), [&] {
        ExportTarget target(frame());
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        target.writePiece("before\r\n", 1);
        frame().suspendFunction(RESULT_DONE); // P: Pause; the call ends, the file is closed
        // Runs in the second activation. The handle chosen before the pause is gone by then, so
        // ready() must not take the target as still open, and asks for path and name again.
        ASSERT_EQ(target.ready(memory, TARGET_DISK_FILE), OUTCOME_DONE);
        target.writePiece("after\r\n", 1);
        target.close();
    });
    // Looked at between the two calls: the pause alone has written out the gathered text and given
    // up the handle, before the target's own close() is reached.
    EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
    EXPECT_EQ(read("PAUSED.QVD"), "before\r\n");
    // y resumes the function, Enter takes the path, "other" and Enter give the name, and the last
    // Enter over-writes. The script being empty afterwards shows that these prompts really were
    // asked.
    harness.scripted.script.assign({keyOf('y')});
    for (KeyCode key : diskFileNamed("other", {KEY_ENTER})) harness.scripted.script.push_back(key);
    EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    EXPECT_EQ(read("OTHER.QVD"), "after\r\n") << "over-written after its conflict prompt";
    EXPECT_EQ(read("PAUSED.QVD"), "before\r\n");
}

} // namespace
} // namespace retka::module
