// The per-block table of large files: when the scratch file is made, the room written before
// the search, a disk that cannot take it (the search is limited and says so at the end),
// paging through it, its failures, and its life across a pause.
#include "module/search/block_table.h"
#include "tests/module/search/file_scan_fixture.h"

#include <random>

namespace retka::module {
namespace {

// Runs FileScan over files of more than 250 blocks and watches the scratch file from outside,
// through the machine's DOS and the host file behind it. The room for the whole table is written
// while the scan starts, in chunks that cover 125 blocks each; table pages are then written into
// that room as the scan moves on, and read back when it returns to an earlier block. The tests set
// disk faults either before start, to hit the room, or so that they hit a later page. The last
// tests stop a scan in the middle and resume or decline it from a second activation.
constexpr const char* SCRATCH = "C:\\RETKA##.%%%";

// Each block of 15 bytes holds a line end, so every table entry is known and not zero.
std::string linesOfBlocks(uint32_t blocks) {
    // The remainder keeps the numbers to two digits, so a line has at most 9 bytes with its CR LF
    // and a stretch of 15 bytes cannot miss a line end.
    std::string text;
    for (uint32_t i = 0; text.size() < blocks * 15u; ++i)
        text += "line " + std::to_string(i % 97) + "\r\n";
    // The loop stops at or past the wanted size; the cut makes the last block exactly full, so the
    // block count is the one asked for.
    text.resize(blocks * 15u);
    return text;
}

CurrentProfile wordStarProfile() {
    CurrentProfile profile;
    profile.programCode = PROGRAM_WORDSTAR;
    profile.displayControl = CONTROL_SHOWN;
    profile.diskFormat = DISK_ASCII_7;
    return profile;
}

// Three-byte sequences (lead-in, character, closing byte) cut by every block end: a block
// converted without the state at its start reads differently.
std::string wordStarBlocks(uint32_t blocks) {
    std::string text;
    // The literals are split because a hex escape takes in every hex digit after it: \x1B followed
    // by C or d would become one longer escape. The pattern is 8 bytes long and a block 15, so the
    // block starts move through all eight positions of the pattern. Block 4 starts at byte 60, on
    // the closing byte, and block 5 at byte 75, on the character between the two escapes.
    while (text.size() < blocks * 15u)
        text += "ab\x1B"
                "C\x1B"
                "de ";
    text.resize(blocks * 15u);
    return text;
}

class ScratchFileTest : public FileScanTest {
protected:
    bool scratchExists() {
        uint8_t attribute = 0;
        return harness.machine.dos.getAttributes(SCRATCH, attribute) == platform::DOS_OK;
    }
    // The file must exist: the host path is used unchecked, and file_size throws for a missing
    // file. Ask scratchExists first.
    uintmax_t scratchSize() {
        return std::filesystem::file_size(*harness.machine.dos.hostPathOf(SCRATCH));
    }
    std::string scratchBytes() {
        std::ifstream in(*harness.machine.dos.hostPathOf(SCRATCH), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ScratchFileTest, OnlyALargeFileThatIsReadAgainOutOfOrderGetsOne) {
    struct Case {
        const char* what;
        uint32_t blocks;
        bool viewing, paired, delimited, wordStar;
        bool scratch;
        uintmax_t size; // the room written: 250 bytes per 125 blocks, 375 with state bytes
    };
    // The room is rounded up to whole chunks. 251 blocks need three, 3 * 250 = 750 bytes; 376
    // blocks are one more than three chunks hold, so WordStar text needs four of 375 bytes. With
    // 250 blocks, exactly two chunks, no file is made.
    const Case cases[] = {
        {"250 blocks for View", 250, true, false, false, false, false, 0},
        {"251 blocks for View", 251, true, false, false, false, true, 750},
        {"251 blocks for Summarize", 251, false, false, false, false, false, 0},
        {"251 blocks, paired search", 251, false, true, false, false, true, 750},
        {"251 blocks, delimited context", 251, false, false, true, false, true, 750},
        {"376 blocks of WordStar for View", 376, true, false, false, true, true, 4 * 375},
    };
    const CurrentProfile wordStar = wordStarProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.wordStar ? wordStarBlocks(c.blocks) : linesOfBlocks(c.blocks);
        ScanSetup setup = setupFor("LARGE.TXT", file);
        setup.viewing = c.viewing;
        setup.pairedSearch = c.paired;
        setup.delimitedContext = c.delimited;
        // The setup keeps only a pointer, so the profile is declared outside the loop and outlives
        // each scan.
        if (c.wordStar) setup.reading.profile = &wordStar;
        {
            // The inner scope ends the scan before the source handle is closed below.
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            EXPECT_EQ(scratchExists(), c.scratch);
            if (c.scratch) {
                EXPECT_EQ(scratchSize(), c.size);
            }
            const std::string text = textOf(scan);
            EXPECT_EQ(scan.lastBlock(), c.blocks - 1);
            EXPECT_FALSE(scan.truncated());
            // WordStar text is converted on the way, so it cannot be compared with the bytes of
            // the file.
            if (!c.wordStar) {
                EXPECT_EQ(text, file);
            }
            scan.finish();
            EXPECT_FALSE(scratchExists()) << "deleted at the end of the file";
        }
        harness.machine.dos.close(setup.handle);
    }
}

// What fits on the disk sets the last block. 850 bytes take three whole chunks, 3 * 125 = 375
// blocks, so the search ends at block 374. 600 bytes take two, which is no more than the 250
// blocks searched without a scratch file, so the file is not kept and the limit is 249.
TEST_F(ScratchFileTest, ADiskThatCannotTakeTheRoomLimitsTheSearch) {
    struct Case {
        const char* what;
        platform::DiskFaults faults;
        uint32_t lastBlock;
        bool kept;
    };
    // 600 blocks need 5 chunks of 250 bytes.
    const Case cases[] = {
        {"write-protected", {false, true, std::nullopt}, 249, false},
        {"room for three chunks", {false, false, 3 * 250 + 100}, 374, true},
        {"room for two chunks", {false, false, 2 * 250 + 100}, 249, false},
        {"room for all", {false, false, 5 * 250}, 599, true},
    };
    const std::string file = linesOfBlocks(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanSetup setup = setupFor("BIG.TXT", file);
        setup.viewing = true;
        harness.machine.dos.setDiskFaults('C', c.faults);
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        // The pages later written over the room need no more space (the machine counts every
        // byte written against its limit, so the limit goes once the room is written).
        harness.machine.dos.clearFaults();
        EXPECT_EQ(scan.lastBlock(), c.lastBlock);
        EXPECT_EQ(scratchExists(), c.kept);
        BlockStep ended = BlockStep::Moved;
        EXPECT_EQ(textOf(scan, &ended), file.substr(0, (c.lastBlock + 1) * 15));
        // A limited search ends like a complete one, with EndOfData; only truncated() tells the
        // two apart.
        EXPECT_EQ(ended, BlockStep::EndOfData);
        EXPECT_EQ(scan.truncated(), c.lastBlock < 599);
        scan.finish();
        harness.machine.dos.close(setup.handle);
    }
}

TEST_F(ScratchFileTest, A300BlockFileOnAWriteProtectedDiskIsSearchedTo249ThenTold) {
    const std::string file = linesOfBlocks(300);
    std::string shownAtKey;
    // The rows are copied at the moment the key is asked for, while the message is certain to be
    // on the screen.
    harness.scripted.beforeEachKey = [&] {
        shownAtKey =
            harness.row(12, 7, 57) + "|" + harness.row(13, 8, 45) + "|" + harness.row(11, 3, 64);
    };
    harness.keys({testing::keyOf(' ')});
    inActivation([&] {
        ScanSetup setup = setupFor("WP.TXT", file);
        setup.viewing = true;
        harness.machine.dos.setDiskFaults('C', {false, true, std::nullopt});
        // Row 11 gets text first, so that the blank row expected above the message proves that it
        // was cleared and not just empty.
        frame().console.setCursor(11, 3);
        frame().console.putText("old text under the message");
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        EXPECT_EQ(textOf(scan).size(), 250u * 15);
        EXPECT_EQ(scan.current().block, 249u);
        EXPECT_TRUE(scan.endOfFile());
    });
    EXPECT_EQ(shownAtKey, "Search truncated before end of file- insufficient memory.|"
                          "Try larger buffers.  Press a key to continue.|" +
                              std::string(64, ' '));
    // An empty script shows that the message did wait for its key.
    EXPECT_TRUE(harness.scripted.script.empty());
}

TEST_F(ScratchFileTest, PagesGoToTheScratchFileAndComeBackWithTheConvertersState) {
    const std::string file = wordStarBlocks(700);
    ScanSetup setup = setupFor("PAGED.WS", file);
    setup.viewing = true;
    const CurrentProfile wordStar = wordStarProfile();
    setup.reading.profile = &wordStar;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    ASSERT_TRUE(scan.usesScratchFile());
    std::vector<std::string> forward;
    for (;;) {
        const BlockView view = scan.current();
        forward.emplace_back(reinterpret_cast<const char*>(view.buffer + view.begin),
                             view.end - view.begin);
        if (scan.nextBlock() != BlockStep::Moved) break;
    }
    ASSERT_EQ(forward.size(), 700u);
    // The fixed seed gives the same order of blocks on every run, so a failure can be repeated.
    // The jumps go back and forth across the six pages of the 700 blocks, and each block must read
    // as it did on the way forward.
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        const uint32_t block = random() % 700;
        scan.gotoBlock(block);
        const BlockView view = scan.current();
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(view.buffer + view.begin),
                              view.end - view.begin),
                  forward[block])
            << "block " << block << " read again";
    }
    EXPECT_EQ(scan.failure(), ScanFailure::None);
}

TEST_F(ScratchFileTest, TheTableIsWrittenInColumnsOfPagesLowByteFirst) {
    // Every block of 15 bytes "abcdefghijklm\r\n": its last line break is 1 byte before the end.
    std::string file;
    for (int i = 0; i < 600; ++i) file += "abcdefghijklm\r\n";
    ScanSetup setup = setupFor("COLUMNS.TXT", file);
    setup.viewing = true;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    textOf(scan);      // pages 0 to 2 are written out on the way to block 599
    scan.gotoBlock(0); // and 3, 4 on the way back
    const std::string table = scratchBytes();
    ASSERT_EQ(table.size(), 5u * 250);
    // An entry is two bytes at 2 * block, so a page of 125 entries fills 250 bytes. Blocks 124 and
    // 125 stand on either side of the first page boundary, at offsets 248 and 250; 499 is the last
    // entry of page 3, and 599 lies in the last page, which the blocks do not fill.
    for (uint32_t block : {0u, 1u, 124u, 125u, 300u, 499u, 599u}) {
        SCOPED_TRACE(::testing::Message() << "block " << block);
        EXPECT_EQ(static_cast<uint8_t>(table[2 * block]), 16 - 15); // S minus the LF's offset
        EXPECT_EQ(static_cast<uint8_t>(table[2 * block + 1]), 0);
    }
    EXPECT_EQ(scan.blockEntry(599).lineBreak, 1);
}

TEST_F(ScratchFileTest, AScratchFileThatFailsAbandonsTheFile) {
    const std::string file = linesOfBlocks(400);
    ScanSetup setup = setupFor("FAILS.TXT", file);
    setup.viewing = true;
    // The four chunks of room go through; the first page written out does not.
    harness.machine.dos.setFileFaults(SCRATCH, {-1, 4, false});
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    // Taken after start, so the ticks measured below include only the scan and the time its error
    // message stays up.
    const uint32_t ticks = harness.machine.clock.ticks();
    BlockStep ended = BlockStep::Moved;
    textOf(scan, &ended);
    EXPECT_EQ(ended, BlockStep::NextFile);
    EXPECT_EQ(scan.failure(), ScanFailure::SkipFile);
    // The failure comes when a third page is needed, soon after the 250 blocks of the first two.
    EXPECT_LT(scan.current().block, 260u);
    EXPECT_EQ(harness.row(12, 7, 41), "File Access Error- Skipping to next file.");
    EXPECT_GE(harness.machine.clock.ticks() - ticks, 30u);
    EXPECT_FALSE(scan.endOfFile()) << "an abandoned file is not told as truncated";
}

class PausedScanTest : public ScratchFileTest {
protected:
    // Searches a large file for View up to its middle and pauses there.
    void pauseHalfWay() {
        // The lambda outlives this method: suspend gives control back to the test, and the lines
        // after it run only inside a later FN_ACTIVATE call. It therefore captures this and leaves
        // its results in members, not in locals of pauseHalfWay.
        inActivation([this] {
            ScanSetup setup = setupFor("PAUSE.TXT", file);
            setup.viewing = true;
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            std::string text;
            for (;;) {
                const BlockView view = scan.current();
                text.append(reinterpret_cast<const char*>(view.buffer + view.begin),
                            view.end - view.begin);
                if (view.block == 150) break;
                ASSERT_EQ(scan.nextBlock(), BlockStep::Moved);
            }
            resumed = scan.suspend(RESULT_DONE);
            // Going on: both files are open again, and the rest of the file reads as before.
            scratchOpenAfterResume = scan.scratchFile().open();
            // Block 150 is already in the text, so the scan has to step to 151 before textOf
            // collects the remainder; otherwise that block would appear twice.
            ASSERT_EQ(scan.nextBlock(), BlockStep::Moved);
            rest = text + textOf(scan);
        });
    }
    const std::string file = linesOfBlocks(320);
    // Starts as a value other than the expected one, so OUTCOME_DONE can only come from suspend
    // returning.
    Outcome resumed = OUTCOME_STOP;
    std::string rest;
    bool scratchOpenAfterResume = false;
};

TEST_F(PausedScanTest, ThePausedScanKeepsTheScratchFileAndGoesOnWhereItStopped) {
    pauseHalfWay();
    EXPECT_TRUE(frame().functionSuspended());
    EXPECT_TRUE(scratchExists()) << "kept while the function is suspended";
    EXPECT_EQ(frame().state.source_handle, HANDLE_SUSPENDED);
    harness.keys({testing::keyOf('Y')});
    harness.call(FN_ACTIVATE);
    EXPECT_FALSE(frame().functionSuspended());
    EXPECT_EQ(resumed, OUTCOME_DONE);
    EXPECT_TRUE(scratchOpenAfterResume);
    EXPECT_EQ(rest, file);
    // The lambda never calls finish(), so here the file has to go with the scan itself.
    EXPECT_FALSE(scratchExists()) << "deleted when the scan ended";
}

TEST_F(PausedScanTest, DecliningToResumeDeletesTheScratchFile) {
    pauseHalfWay();
    ASSERT_TRUE(scratchExists());
    harness.keys({testing::keyOf('N')});
    harness.call(FN_ACTIVATE);
    EXPECT_FALSE(frame().functionSuspended());
    EXPECT_FALSE(scratchExists());
    EXPECT_TRUE(rest.empty()) << "the paused function never went on";
}

} // namespace
} // namespace retka::module
