// The keys of a running search, typed ahead while a long file is scanned: Esc stops, F goes to
// the next file, D skips the directory; only the last key typed since the last poll counts.
#include "module/search/scan_keys.h"
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

// Checks that keys typed ahead are acted on, first through a whole scan and then through
// pollScanKeys on a bare console. The scan cases walk to block 300, push their keys and take one
// more step, so the result of that step shows which key won. One poll empties the keyboard, and a
// later key replaces an earlier one even if it means nothing: Esc followed by x gives Moved, not
// Stopped.
constexpr KeyCode ALT_F = 0x2100, ALT_D = 0x2000, F10 = 0x4400, F9 = 0x4300;

TEST_F(FileScanTest, KeysTypedDuringALongFileAreActedOnAtTheNextBufferSwitch) {
    struct Case {
        const char* what;
        std::vector<KeyCode> typed;
        BlockStep step;
    };
    const Case cases[] = {
        {"Esc", {KEY_ESC}, BlockStep::Stopped},
        {"F", {keyOf('F')}, BlockStep::NextFile},
        {"f", {keyOf('f')}, BlockStep::NextFile},
        {"Alt-F", {ALT_F}, BlockStep::NextFile},
        {"F10", {F10}, BlockStep::NextFile},
        {"D", {keyOf('D')}, BlockStep::SkipDirectory},
        {"d", {keyOf('d')}, BlockStep::SkipDirectory},
        {"Alt-D", {ALT_D}, BlockStep::SkipDirectory},
        {"another key", {keyOf('x')}, BlockStep::Moved},
        {"F9 is not F10", {F9}, BlockStep::Moved},
        {"Esc, then a key that means nothing", {KEY_ESC, keyOf('x')}, BlockStep::Moved},
        {"F, then D", {keyOf('F'), keyOf('D')}, BlockStep::SkipDirectory},
        {"D, F, Esc", {keyOf('D'), keyOf('F'), KEY_ESC}, BlockStep::Stopped},
    };
    // At 15 bytes to a block this makes 400 blocks, so block 300 still has data after it and the
    // end of the file cannot decide the step.
    std::string file(15 * 400, 'w');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanSetup setup = setupFor("LONG.TXT", file);
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        while (scan.current().block < 300) ASSERT_EQ(scan.nextBlock(), BlockStep::Moved);
        // The keys go in only after the walk; pushed before it, they would be read by the
        // nextBlock calls of the loop.
        for (KeyCode key : c.typed) harness.machine.keyboard.push(key);
        EXPECT_EQ(scan.nextBlock(), c.step);
        EXPECT_EQ(harness.machine.keyboard.waiting(), 0u) << "every key typed is read";
        // A key that ends the file leaves the scan on the block it was at.
        EXPECT_EQ(scan.current().block, c.step == BlockStep::Moved ? 301u : 300u);
        harness.machine.dos.close(setup.handle);
    }
}

TEST(ScanKeys, AWordHitPollsTheSameKeys) {
    platform::Machine machine{platform::Clock::Kind::Virtual};
    testing::RegionKeeper regions{machine.video, testing::HARNESS_SAVE_SERVICE,
                                  testing::HARNESS_RESTORE_SERVICE};
    Console console(machine, regions);
    EXPECT_EQ(pollScanKeys(console), KeyPoll::Continue) << "no key typed";
    machine.keyboard.push(keyOf('d'));
    EXPECT_EQ(pollScanKeys(console), KeyPoll::SkipDirectory);
    EXPECT_EQ(pollScanKeys(console), KeyPoll::Continue) << "a key counts once";
}

} // namespace
} // namespace retka::module
