// The file scan: the text of one file, block by block, through the two alternating block
// buffers, for the matcher, the viewer and the output. It reads through the protected DOS
// call, converts each block by the file's type, keeps the per-block table (in memory, or in
// the scratch file for large files) so that blocks can be read again out of order, plants the
// sentinels, and says when a file could not be searched to its end.
#pragma once

#include "module/frame/outcome.h"
#include "module/search/block_conversion.h"
#include "module/search/block_layout.h"
#include "module/search/block_table.h"
#include "module/search/scratch_file.h"
#include "module/search/source_reading.h"

#include <memory>
#include <optional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

class CompressedBlocks;

// What the function that runs the scan says about the file and about itself.
struct ScanSetup {
    uint16_t handle = 0; // open for reading; the file loop closes sourceHandle() afterwards
    uint32_t size = 0;   // on disk
    std::string path; // DOS path: the drive of the scratch file, the file to reopen after a pause
    bool compressed = false;
    bool viewing = false; // View or Browse: pages backwards; compressed files stop at 200 blocks
    bool pairedSearch = false;     // the request's pairedSearch
    bool delimitedContext = false; // Write or Print with record-delimited context
    FileReading reading; // the profile, when the function reads with it, and the character type
};

// A file of more than 250 blocks keeps its table in the scratch file only for these.
constexpr bool scratchFileNeeded(const ScanSetup& setup) {
    return setup.viewing || setup.pairedSearch || setup.delimitedContext;
}

inline constexpr uint32_t COMPRESSED_VIEW_LAST_BLOCK = 199;

// Why a file's scan gave up: the read prompts' answers, or a notice already shown.
enum class ScanFailure : uint8_t {
    None,
    SkipFile,      // Ctrl-X at a read prompt, or a scratch file or decoding failure: next file
    Stop,          // Esc at a read prompt: skip all remaining files
    LeaveFunction, // Esc at the device prompt: the function ends
};

enum class ScanStart : uint8_t { Ready, SkipFile, Stop, LeaveFunction };

class FileScan final : public BlockSource {
public:
    explicit FileScan(Frame& frame);
    ~FileScan() override;
    FileScan(const FileScan&) = delete;
    FileScan& operator=(const FileScan&) = delete;

    // Computes the blocks, decides on the scratch file, reads block 0 (and block 1 into the
    // other buffer), skips the header and sets up the sentinels. A file without text is
    // passed over after "No displayable text in selected file.  Skipping to next.".
    ScanStart start(const ScanSetup& setup);

    // --- BlockSource: what the matcher reads through ---
    const FileConventions& conventions() const override { return conventions_; }
    TextPosition textStart() const override { return {firstText_, textStartOffset_, 1}; }
    BlockView current() const override;
    BlockStep nextBlock() override;
    bool previousBlock() override;
    void gotoBlock(uint32_t block) override;
    KeyPoll pollKeys() override;
    void openWindow(TextPosition end) override;
    void closeWindow() override;

    // After a scan that reached the end of its data: when the search stopped short of the
    // file's end, "Search truncated before end of file- insufficient memory." and a key.
    bool endOfFile();
    // The file is done with: the scratch file is closed and deleted.
    void finish();
    // Leaves the module with the function kept (pause): the scratch file is closed and kept,
    // and deleted if the user declines to go on. When the function goes on, the source file
    // and the scratch file are opened again; not done (skip or stop) when that fails.
    Outcome suspend(uint16_t resultCode);

    ScanFailure failure() const { return failure_; }
    uint16_t sourceHandle() const { return handle_; }
    const BlockLayout& layout() const { return layout_; }
    uint32_t lastBlock() const { return lastSearch_; } // the last block that will be read
    uint32_t textLastBlock() const { return realLast_; }
    bool truncated() const { return lastSearch_ < realLast_; }
    bool usesScratchFile() const { return scratch_.exists(); }
    const ScratchFile& scratchFile() const { return scratch_; }
    // The end of the context last written for this file, if any (reset with every file).
    const std::optional<TextPosition>& writtenContextEnd() const { return contextWritten_; }
    void noteWrittenContext(const TextPosition& end) { contextWritten_ = end; }
    // The table entry of a block read before (the viewer finds line starts with it).
    BlockEntry blockEntry(uint32_t block);

    // --- for walks that must see the text itself (the context of a find) ---
    // Makes a block current; false when it lies outside the text or could not be read.
    bool reachBlock(uint32_t block);
    // The buffer holding the block (made current if need be), or null.
    const uint8_t* textBytes(uint32_t block);
    uint32_t textBegin(uint32_t block) const;
    uint32_t dataEnd(uint32_t block) const; // the sentinel after the block's last text byte
    Console& console() { return frame_.console; }
    bool windowOpen() const { return windowOpen_; }
    TextPosition windowEnd() const { return window_; }

private:
    struct Buffer {
        uint8_t* bytes = nullptr;
        int64_t block = -1;
    };
    class Header;

    std::string formatName() const;
    int bufferHolding(uint32_t block) const;
    bool load(int buffer, uint32_t block);
    bool fetch(int buffer, uint32_t block);
    bool prepare(int buffer);
    ConverterState stateAtStart(uint32_t block);
    bool fileIsUtf8Text(const Buffer& buffer);
    void takeUtf8Verdict(const Buffer& buffer, std::span<const uint8_t> text);
    ConverterState utf8StateAt(uint32_t block);
    bool reopenAfterPause();
    void fail(ScanFailure failure);
    void scratchFailed(); // "File Access Error- Skipping to next file."
    void failOnRead(ReadAnswer answer);
    void plantWindow(Buffer& buffer);
    BlockStep failureStep() const;

    Frame& frame_;
    ScanSetup setup_;
    uint16_t handle_ = 0;
    BlockLayout layout_;
    BlockConversion conversion_;
    FileConventions conventions_;
    ScratchFile scratch_;
    BlockTable table_;
    std::unique_ptr<CompressedBlocks> compressed_;

    Buffer buffers_[2];
    int current_ = 0;
    uint32_t firstText_ = 0;
    uint32_t textStartOffset_ = 1;
    uint32_t realLast_ = 0;
    uint32_t textEndOffset_ = 1;
    uint32_t lastSearch_ = 0;
    int64_t highestRead_ = -1; // the table holds the blocks read up to here
    ConverterState stateAfterHighest_;

    bool windowOpen_ = false;
    TextPosition window_;
    uint8_t windowByte_ = 0; // the text byte under the window's sentinel

    std::optional<TextPosition> contextWritten_;
    ScanFailure failure_ = ScanFailure::None;
    mutable uint8_t dead_[2] = {}; // what current() shows after a failure: data that ends at once
};

RETKA_MODULE_NAMESPACE_END
