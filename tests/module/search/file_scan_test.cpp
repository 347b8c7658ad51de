// The file scan's blocks: the arithmetic, what each buffer holds, the sentinels, moving over
// buffer ends in both directions, jumping to any block, NEARBY windows, the header's bounds.
#include "tests/module/search/file_scan_fixture.h"

#include <algorithm>
#include <random>

namespace retka::module {
namespace {

// Steps of 7 through the alphabet, moved on by one letter after each 13 bytes. The pattern repeats
// after 169 bytes, which does not fit the 15-byte blocks, so no two full blocks in these tests are
// alike and a block read from the wrong place shows.
std::string patterned(size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<char>('a' + (i * 7 + i / 13) % 26));
    return text;
}

// The size is always 15 * lastBlock + length0 with length0 from 1 to 15. A file of 16 bytes has
// one byte in block 0, at offset 15 of its buffer, and 15 bytes in block 1; a file of 15 bytes has
// block 0 alone.
TEST(BlockLayout, BlockZeroIsTheShortOneAndEveryBlockEndsAtTheBufferEnd) {
    struct Case {
        uint64_t fileSize;
        uint32_t length0, lastBlock;
    };
    // S = 16: blocks of 15 bytes.
    const Case cases[] = {
        {1, 1, 0},  {14, 14, 0}, {15, 15, 0}, // a whole block: block 0 is full
        {16, 1, 1}, {30, 15, 1}, {31, 1, 2},  {3750, 15, 249}, {3751, 1, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "file of " << c.fileSize << " bytes");
        const BlockLayout layout = BlockLayout::of(c.fileSize, 16);
        EXPECT_EQ(layout.length0, c.length0);
        EXPECT_EQ(layout.lastBlock, c.lastBlock);
        EXPECT_EQ(layout.begin(0), 16 - c.length0);
        // Takes each byte of the file to its position and back. The offset must stay between the
        // block's begin and 15, which leaves the byte before the text and the byte at 16 free for
        // the sentinels.
        for (uint64_t offset = 0; offset < c.fileSize; ++offset) {
            const TextPosition at = layout.positionOf(offset);
            ASSERT_EQ(layout.fileOffset(at), offset);
            ASSERT_GE(at.offset, layout.begin(at.block));
            ASSERT_LE(at.offset, 15u);
        }
        // The last byte of the file is the last byte of its buffer.
        EXPECT_EQ(layout.positionOf(c.fileSize - 1), (TextPosition{c.lastBlock, 15, 1}));
    }
}

TEST_F(FileScanTest, EveryFileSizeReadsBackWholeWithSentinelsAroundEachBlock) {
    // Sizes on both sides of one and two full blocks, where block 0 goes from full to a single
    // byte, and one file of many blocks.
    for (size_t size : {1, 14, 15, 16, 29, 30, 31, 200}) {
        SCOPED_TRACE(::testing::Message() << "file of " << size << " bytes");
        const std::string file = patterned(size);
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setupFor("PLAIN.TXT", file)), ScanStart::Ready);
        EXPECT_EQ(scan.conventions().sentinel, 0x0B);
        std::string text;
        BlockStep ended = BlockStep::Moved;
        for (;;) {
            // The view is taken again after each step, since it describes only the block the scan
            // stands on.
            const BlockView view = scan.current();
            EXPECT_EQ(view.end, 16u);
            EXPECT_EQ(view.buffer[view.begin - 1], 0x0B) << "before block " << view.block;
            EXPECT_EQ(view.buffer[view.end], 0x0B) << "after block " << view.block;
            text.append(reinterpret_cast<const char*>(view.buffer + view.begin),
                        view.end - view.begin);
            if ((ended = scan.nextBlock()) != BlockStep::Moved) break;
        }
        EXPECT_EQ(ended, BlockStep::EndOfData);
        EXPECT_EQ(text, file);
        // Each turn opens the file anew, and the setup was a temporary, so the handle is fetched
        // from the scan to close it.
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FileScanTest, TheSentinelFollowsTheCharacterTypeAndAsciiSevenClearsBitSeven) {
    struct Case {
        CharacterType type;
        uint8_t sentinel;
        std::string shown;
    };
    // The literal is split before the b because b is a hex digit and would be read as part of the
    // escape. With bit 7 cleared C1h becomes 41h, the letter A.
    const std::string file = "a\xC1\x8D\x0A"
                             "b";
    const Case cases[] = {
        {CharacterType::Ascii8, 0x0B, file},
        {CharacterType::Ascii7, 0x8D,
         "aA\x8D\x0A"
         "b"}, // 8Dh is kept: the soft line end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "character type " << int(c.type));
        ScanSetup setup = setupFor("SEVEN.TXT", file);
        setup.reading = plainReading(c.type);
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        EXPECT_EQ(scan.conventions().sentinel, c.sentinel);
        EXPECT_EQ(textOf(scan), c.shown);
        // The file's five bytes make one block, at offsets 11 to 15, so 16 is the byte after the
        // text. In the 7-bit case the sentinel is also a byte of the text, so only its position
        // tells the two apart.
        EXPECT_EQ(scan.current().buffer[16], c.sentinel);
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FileScanTest, BackwardsAndOutOfOrderTheBlocksHoldTheSameBytes) {
    // Block 0 holds 7 bytes and blocks 1 to 40 are full.
    const std::string file = patterned(15 * 40 + 7);
    FileScan scan(frame());
    ScanSetup setup = setupFor("JUMPS.TXT", file);
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    auto blockText = [&](const BlockView& view) {
        return std::string(reinterpret_cast<const char*>(view.buffer + view.begin),
                           view.end - view.begin);
    };
    // Works out the block's bytes from the file itself, so the buffers are checked against
    // something the scan has not touched.
    auto expected = [&](uint32_t block) {
        const uint32_t begin = scan.layout().begin(block);
        return file.substr(scan.layout().fileOffset(block, begin), 16 - begin);
    };
    // This also brings the scan to the last block, where the backward loop starts.
    EXPECT_EQ(textOf(scan), file);
    // Backwards from the last block to the first, each block through previousBlock.
    for (uint32_t block = scan.layout().lastBlock; block > 0; --block) {
        ASSERT_EQ(scan.current().block, block);
        ASSERT_EQ(blockText(scan.current()), expected(block));
        ASSERT_TRUE(scan.previousBlock());
    }
    EXPECT_EQ(blockText(scan.current()), expected(0));
    EXPECT_FALSE(scan.previousBlock()) << "block 0 starts the text";
    // A fixed seed, so that the same jumps come in each run and a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 60; ++i) {
        const uint32_t block = random() % (scan.layout().lastBlock + 1);
        scan.gotoBlock(block);
        ASSERT_EQ(scan.current().block, block);
        ASSERT_EQ(blockText(scan.current()), expected(block)) << "block " << block;
        EXPECT_EQ(scan.current().buffer[scan.current().begin - 1], 0x0B);
    }
}

// The window's end is not part of the data: position 9 of block 3 is byte 3 * 15 + 8 = 53 of the
// file, so 53 bytes are read and byte 53 is covered by the sentinel. Closing the window must put
// the byte back and let the scan go on into block 4.
TEST_F(FileScanTest, AWindowEndsTheDataAtItsPositionUntilItCloses) {
    const std::string file = patterned(15 * 6);
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setupFor("WINDOW.TXT", file)), ScanStart::Ready);
    const TextPosition end{3, 9, 1};
    // Taken from the file, because the buffer's copy of this byte is overwritten while the window
    // is open.
    const char covered = file[scan.layout().fileOffset(end)];
    scan.openWindow(end);
    BlockStep ended = BlockStep::Moved;
    EXPECT_EQ(textOf(scan, &ended), file.substr(0, scan.layout().fileOffset(end)));
    EXPECT_EQ(ended, BlockStep::EndOfData);
    EXPECT_EQ(scan.current().block, 3u);
    EXPECT_EQ(scan.current().end, 9u);
    // The limit is still the block's own end; only end moves to the window.
    EXPECT_EQ(scan.current().limit, 16u);
    EXPECT_EQ(scan.current().buffer[9], 0x0B);
    // Read again after the buffers moved on, the window's block carries the sentinel again.
    scan.gotoBlock(0);
    scan.gotoBlock(1);
    scan.gotoBlock(3);
    EXPECT_EQ(scan.current().buffer[9], 0x0B);
    scan.closeWindow();
    EXPECT_EQ(scan.current().buffer[9], static_cast<uint8_t>(covered));
    EXPECT_EQ(scan.current().end, 16u);
    BlockStep step = scan.nextBlock();
    EXPECT_EQ(step, BlockStep::Moved);
}

// WordPerfect 5: the text starts at the offset held in bytes 4-5 of its prefix.
std::string wordPerfect5File(uint16_t textStart, const std::string& text) {
    std::string file = "\xFFWPC";
    // Low byte first: a start of 40 is stored as 28h, 00h.
    file.push_back(static_cast<char>(textStart & 0xFF));
    file.push_back(static_cast<char>(textStart >> 8));
    // The length is given because the bytes begin with zeros, at which a plain C string would end.
    file += std::string("\0\0\x01\x0A", 4);
    // Ten bytes are written by now, so a start above 10 is padded with zeros and one below 10
    // would cut the prefix short. The cases go down to exactly 10.
    file.resize(textStart, '\0');
    return file + text;
}

CurrentProfile wordPerfect5Profile() {
    CurrentProfile profile;
    profile.programCode = PROGRAM_WORDPERFECT_5;
    profile.displayControl = CONTROL_SHOWN;
    profile.extension = "WP5";
    return profile;
}

// Byte 40 lies 30 bytes after the 10 of block 0, so it is the first byte of block 3, at offset 1.
// Byte 12 is the third byte of block 1, at offset 3. The scan must start there with the earlier
// blocks out of reach.
TEST_F(FileScanTest, TheHeaderDecidesWhereTheTextStarts) {
    struct Case {
        uint16_t textStart;
        uint32_t firstBlock, firstOffset;
    };
    // The file is 40 + 30 bytes: block 0 holds 10, blocks 1-4 are full.
    const Case cases[] = {{40, 3, 1}, {41, 3, 2}, {12, 1, 3}, {10, 1, 1}};
    const std::string text = "Plain words for the matcher...";
    const CurrentProfile profile = wordPerfect5Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text at " << c.textStart);
        std::string file = wordPerfect5File(c.textStart, text);
        // Each case is brought to 70 bytes, by cutting or by adding z, so that the blocks are the
        // same whatever the text's start.
        file.resize(70, 'z');
        ScanSetup setup = setupFor("LETTER.WP5", file);
        setup.reading.profile = &profile;
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        EXPECT_EQ(scan.textStart(), (TextPosition{c.firstBlock, c.firstOffset, 1}));
        const BlockView view = scan.current();
        EXPECT_EQ(view.block, c.firstBlock);
        EXPECT_EQ(view.begin, c.firstOffset);
        // Where the text starts inside a block, the sentinel takes the place of a header byte: for
        // a start of 41 that is byte 40, at offset 1.
        EXPECT_EQ(view.buffer[view.begin - 1], scan.conventions().sentinel);
        EXPECT_EQ(view.buffer[view.begin], static_cast<uint8_t>(file[c.textStart]));
        EXPECT_FALSE(scan.previousBlock()) << "the header is never read as text";
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FileScanTest, AHeaderThatCoversTheWholeFileSkipsItWithTheBell) {
    // The text start equals the file's size of 64, so nothing is left after the header.
    const std::string file = wordPerfect5File(64, "");
    ScanSetup setup = setupFor("EMPTY.WP5", file);
    const CurrentProfile profile = wordPerfect5Profile();
    setup.reading.profile = &profile;
    FileScan scan(frame());
    // The tones and ticks are noted beforehand, so that only those of the start itself count: at
    // least one new tone, and 30 ticks or more before it returns.
    const size_t beeps = harness.machine.speaker.tones().size();
    const uint32_t ticks = harness.machine.clock.ticks();
    EXPECT_EQ(scan.start(setup), ScanStart::SkipFile);
    EXPECT_EQ(harness.row(12, 0, 56), "No displayable text in selected file.  Skipping to next.");
    EXPECT_GT(harness.machine.speaker.tones().size(), beeps);
    EXPECT_GE(harness.machine.clock.ticks() - ticks, 30u);
}

TEST_F(FileScanTest, TheProfilesLineCodesBecomeCarriageReturnsInEveryBlock) {
    // A paragraph code of its own (AEh) and no line-end codes: it becomes CR, lines at CR.
    CurrentProfile profile;
    profile.programCode = 0x03;
    profile.displayControl = CONTROL_SHOWN;
    profile.paragraphEndCount = 1;
    profile.paragraphEndCodes = {0xAE};
    std::string file;
    // A paragraph takes 12 or 13 bytes against blocks of 15, so the code falls at changing places
    // in the buffers.
    for (int i = 0; i < 12; ++i) file += "paragraph " + std::to_string(i) + "\xAE";
    ScanSetup setup = setupFor("CODES.DOC", file);
    setup.reading.profile = &profile;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    std::string expected = file;
    std::replace(expected.begin(), expected.end(), '\xAE', '\r');
    EXPECT_EQ(textOf(scan), expected);
    EXPECT_EQ(scan.conventions().lineEndRule, 1);
    // An export file is never read with the profile.
    harness.machine.dos.close(setup.handle);
    // The same bytes and the same profile under another extension: now AEh must stay and lines end
    // at LF, with nothing kept from the first start of this scan.
    ScanSetup exported = setupFor("CODES.QVD", file);
    exported.reading.profile = &profile;
    ASSERT_EQ(scan.start(exported), ScanStart::Ready);
    EXPECT_EQ(textOf(scan), file);
    EXPECT_EQ(scan.conventions().lineEndRule, 0);
}

TEST_F(FileScanTest, FixedLengthRecordsReadAsOneLineEach) {
    // dBase: the header length at offset 8 (the text starts one byte after it), the record
    // length at 10. Every record's last byte becomes LF, whichever block it falls in.
    std::string file(12, '\0');
    file[8] = 31;
    file[10] = 10;
    // The header length of 31 puts the text at offset 32, where the records are appended.
    file.resize(32, ' ');
    std::string records;
    // Each record is 10 bytes and ends in a full stop, the byte that should turn into LF.
    for (int i = 0; i < 9; ++i) records += "record " + std::to_string(i) + "*.";
    file += records;
    CurrentProfile profile;
    profile.programCode = PROGRAM_DBASE;
    profile.displayControl = CONTROL_SHOWN;
    ScanSetup setup = setupFor("TABLE.DBF", file);
    setup.reading.profile = &profile;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    std::string expected = records;
    // Block 0 holds 2 of the 122 bytes, so the record ends fall at buffer offsets 10, 5 and 15 in
    // turn. The place within a record has to carry over from block to block, as a count begun
    // again at each block would miss them.
    for (size_t at = 9; at < expected.size(); at += 10) expected[at] = '\n';
    EXPECT_EQ(textOf(scan), expected);
}

} // namespace
} // namespace retka::module
