// Compressed files searched through the decoder: blocks cut from the decoded text, blocks
// before the decoder's position decoded again from the start, no scratch file, and View's
// limit of 200 blocks.
#include "module/compress/memory_coding.h"
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

// Text that fills the given number of 15-byte blocks but for 4 bytes: 60 blocks make 896 bytes, 59
// full blocks and 11 bytes in block 0. The loop runs until there is enough text, so the resize
// below only cuts and adds no zero bytes.
std::string sampleText(uint32_t blocks) {
    std::string text;
    for (int i = 0; text.size() < blocks * 15u; ++i) {
        text += "The Quick brown fox " + std::to_string(i) + " jumps.\r\n";
    }
    text.resize(blocks * 15u - 4); // block 0 the short one
    return text;
}

// Encodes in memory with no file involved. The check on the outcome is an EXPECT because an ASSERT
// returns without a value, which a function returning a string cannot do.
std::string compressed(const std::string& text) {
    EncoderSettings settings;
    settings.blockSize = 16;
    const EncodedFile file =
        encodeInMemory({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, settings);
    EXPECT_EQ(file.outcome, EncodeOutcome::DONE);
    return {file.bytes.begin(), file.bytes.end()};
}

// The block's text without the sentinels, since begin is its first byte and end is one past its
// last.
std::string blockText(const BlockView& view) {
    return {reinterpret_cast<const char*>(view.buffer + view.begin), view.end - view.begin};
}

TEST_F(FileScanTest, ACompressedFileReadsAsItsTextForwardAndBack) {
    const std::string text = sampleText(60);
    ScanSetup setup = setupFor("NOTES.CMP", compressed(text));
    setup.compressed = true;
    setup.viewing = true;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    EXPECT_EQ(scan.layout().length0, 11u);
    EXPECT_EQ(textOf(scan), text);
    // Reading the text through has left the scan at its end, so block 3 is already a step back.
    // The order then mixes long jumps both ways with 59 to 58, the block just before.
    for (uint32_t block : {3u, 0u, 59u, 58u, 12u}) {
        scan.gotoBlock(block);
        // Block 0 begins at 5 and the others at 1, so 16 - begin is the block's length, 11 or 15
        // bytes.
        const uint32_t begin = scan.layout().begin(block);
        EXPECT_EQ(blockText(scan.current()),
                  text.substr(scan.layout().fileOffset(block, begin), 16 - begin))
            << "block " << block;
    }
}

TEST_F(FileScanTest, CompressedFilesNeverUseTheScratchFileAndViewStopsAt200Blocks) {
    struct Case {
        const char* what;
        bool viewing, paired;
        uint32_t lastBlock;
    };
    const Case cases[] = {
        {"View", true, false, 199},
        {"paired search", false, true, 299},
    };
    const std::string text = sampleText(300);
    const std::string file = compressed(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanSetup setup = setupFor("LARGE.CMP", file);
        setup.compressed = true;
        setup.viewing = c.viewing;
        setup.pairedSearch = c.paired;
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        EXPECT_FALSE(scan.usesScratchFile());
        EXPECT_EQ(scan.lastBlock(), c.lastBlock);
        EXPECT_EQ(scan.truncated(), c.lastBlock < 299);
        // Offset 15 is a block's last byte. For View that is byte 2995 of the text, so 2996 bytes
        // are expected; the paired search gives the full 4496.
        EXPECT_EQ(textOf(scan), text.substr(0, scan.layout().fileOffset(c.lastBlock, 15) + 1));
        // The next turn writes and opens the same file again, so this handle is given back first.
        harness.machine.dos.close(setup.handle);
    }
}

TEST_F(FileScanTest, ACompressedFileOfATooNewVersionIsPassedOver) {
    std::string file = compressed(sampleText(5));
    // Only the first byte is changed; the rest is still what the encoder wrote, so the refusal
    // comes from this byte alone.
    file[0] = 4;
    ScanSetup setup = setupFor("NEWER.CMP", file);
    setup.compressed = true;
    FileScan scan(frame());
    EXPECT_EQ(scan.start(setup), ScanStart::SkipFile);
    EXPECT_EQ(harness.row(10, 0, 52), "Compressed file cannot be decoded by this release of");
}

} // namespace
} // namespace retka::module
