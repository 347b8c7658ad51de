// A block that cannot be read: "Unable to read source file.  Check disk." with continue, skip
// the file or skip all, a drive that is not ready through the device prompt, and what the scan
// answers the matcher afterwards.
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Makes the read of a block fail and follows the user's answer to the step, the failure kept by
// the scan and the data it still offers. Each case scripts one key, sets its fault once the scan
// stands on block 1, and takes the step that has to read block 2. Enter tries the read again,
// while the other keys end the file, the run or the function. The prompt is captured when the key
// is asked for and compared after the activation has ended.
constexpr KeyCode CTRL_X = 0x2D18;

TEST_F(FileScanTest, AReadThatFailsAsksAndTheAnswerEndsOrResumesTheFile) {
    struct Case {
        const char* what;
        bool notReady; // the drive, rather than the file
        uint8_t outputMode;
        KeyCode key;
        BlockStep step;
        ScanFailure failure;
        const char* message; // row 10, column 10 (the device prompt: column 8)
    };
    const Case cases[] = {
        {"Ctrl-X skips the file", false, MODE_VIEW, CTRL_X, BlockStep::NextFile,
         ScanFailure::SkipFile, "Unable to read source file.  Check disk."},
        {"Ctrl-X skips it in an export run too", false, MODE_EXPORT, CTRL_X, BlockStep::NextFile,
         ScanFailure::SkipFile, "Unable to read source file.  Check disk."},
        {"Esc skips all remaining files", false, MODE_VIEW, KEY_ESC, BlockStep::Stopped,
         ScanFailure::Stop, "Unable to read source file.  Check disk."},
        {"Enter once the disk is right reads the block", false, MODE_VIEW, KEY_ENTER,
         BlockStep::Moved, ScanFailure::None, "Unable to read source file.  Check disk."},
        {"Esc at the device prompt ends the function", true, MODE_VIEW, KEY_ESC, BlockStep::Stopped,
         ScanFailure::LeaveFunction, "    Not ready error- Drive C- Please correct."},
    };
    const std::string file(15 * 10, 'r');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string prompt;
        // Runs just before the key is delivered. For Enter the fault is cleared here, between the
        // failed read and the retry; left in place, the retry would fail too and ask for a key
        // that the script does not have.
        harness.scripted.beforeEachKey = [&] {
            prompt = harness.row(10, c.notReady ? 8 : 10, 46);
            if (c.key == KEY_ENTER) harness.machine.dos.clearFaults(); // the user mends the disk
        };
        harness.keys({c.key});
        inActivation([&] {
            ScanSetup setup = setupFor("READS.TXT", file);
            frame().state.output_mode = c.outputMode;
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            ASSERT_EQ(scan.nextBlock(), BlockStep::Moved) << "block 1 was read with block 0";
            if (c.notReady) {
                harness.machine.dos.setDiskFaults('C', {true, false, std::nullopt});
            } else {
                // The 0 lets no further read of this file succeed, while the drive itself stays
                // ready; that is why this case gets the file message and not the device prompt.
                harness.machine.dos.setFileFaults("C:\\READS.TXT", {0, -1, false});
            }
            EXPECT_EQ(scan.nextBlock(), c.step);
            EXPECT_EQ(scan.failure(), c.failure);
            if (c.step == BlockStep::Moved) {
                const BlockView view = scan.current();
                EXPECT_EQ(view.block, 2u);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.buffer + 1), 15),
                          file.substr(0, 15));
            } else {
                EXPECT_EQ(scan.current().begin, scan.current().end) << "no data after a failure";
                // The script held a single key, which is used up, so this second answer has to
                // come from the stored failure and not from a new prompt.
                EXPECT_EQ(scan.nextBlock(), c.step) << "the failure stays";
            }
            harness.machine.dos.clearFaults();
            harness.machine.dos.close(setup.handle);
        });
        // The message is padded to the 46 columns that were read, so anything left on the row to
        // its right also fails the comparison.
        EXPECT_EQ(prompt,
                  std::string(c.message) + std::string(46 - std::string(c.message).size(), ' '));
        EXPECT_TRUE(harness.scripted.script.empty());
    }
}

} // namespace
} // namespace retka::module
