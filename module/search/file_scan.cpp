// The file scan's life with one file: the start (blocks, scratch file, header, sentinels), the
// end (truncation, the scratch file deleted), a pause, and the failures that end a file early.
#include "module/search/file_scan.h"

#include "module/compress/compress_texts.h"
#include "module/frame/device_prompt.h"
#include "module/frame/file_prompt.h"
#include "module/search/compressed_blocks.h"
#include "module/search/scan_texts.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

// The header rules read the file's first bytes as they are on disk, before any conversion; a
// compressed file's from its first two decoded blocks.
class FileScan::Header final : public HeaderReader {
public:
    explicit Header(FileScan& scan) : scan_(scan) {}

    int32_t readAt(uint32_t offset, std::span<uint8_t> into) override {
        const auto length = static_cast<uint32_t>(into.size());
        if (!scan_.setup_.compressed) {
            uint32_t done = 0;
            if (!readSourceQuietly(scan_.frame_, scan_.handle_, offset, into.data(), length,
                                   done)) {
                return -1;
            }
            return static_cast<int32_t>(done);
        }
        const BlockLayout& layout = scan_.layout_;
        const uint64_t textSize = layout.fileOffset(layout.lastBlock, layout.size);
        uint32_t done = 0;
        for (; done < length && offset + done < textSize; ++done) {
            const TextPosition at = layout.positionOf(offset + done);
            const int buffer = scan_.bufferHolding(at.block);
            if (buffer < 0) break;
            into[done] = scan_.buffers_[buffer].bytes[at.offset];
        }
        return static_cast<int32_t>(done);
    }

private:
    FileScan& scan_;
};

FileScan::FileScan(Frame& frame) : frame_(frame), scratch_(frame.dos(), frame.protectedDos) {}

FileScan::~FileScan() {
    finish();
}

namespace {
ScanStart startAnswer(ScanFailure failure) {
    switch (failure) {
    case ScanFailure::Stop: return ScanStart::Stop;
    case ScanFailure::LeaveFunction: return ScanStart::LeaveFunction;
    case ScanFailure::None:
    case ScanFailure::SkipFile: break;
    }
    return ScanStart::SkipFile;
}
} // namespace

ScanStart FileScan::start(const ScanSetup& setup) {
    finish();
    setup_ = setup;
    handle_ = setup.handle;
    frame_.state.source_handle = handle_;
    failure_ = ScanFailure::None;
    windowOpen_ = false;
    contextWritten_.reset();
    const uint32_t size = frame_.memory.bufferBytes;
    if (size < 2) return ScanStart::SkipFile; // no buffers laid out
    // A block buffer carries the sentinel after its last byte, one past its S bytes.
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t>& storage = frame_.buffers[i];
        if (storage.size() < size + 1) storage.resize(size + 1);
        buffers_[i] = {storage.data(), -1};
    }

    uint32_t textSize = setup.size;
    if constexpr (HAS_COMPRESSION) {
        if (setup.compressed) {
            std::vector<uint8_t>& input = frame_.buffers[2]; // the working space
            if (input.size() < size) input.resize(size);
            compressed_ = std::make_unique<CompressedBlocks>(frame_, handle_, setup.size,
                                                             std::span(input.data(), size));
            const DecodeOutcome opened = compressed_->open(size - 1);
            if (opened != DecodeOutcome::READY) {
                if (opened == DecodeOutcome::READ_FAILED) {
                    failOnRead(compressed_->readAnswer());
                } else {
                    reportDecodeFailure(frame_.console, opened);
                    fail(ScanFailure::SkipFile);
                }
                finish();
                return startAnswer(failure_);
            }
            textSize = compressed_->decodedLength();
        }
    }
    if (textSize == 0) return ScanStart::SkipFile; // passed over like a skipped file

    layout_ = BlockLayout::of(textSize, size);
    conversion_ = BlockConversion(setup.reading);
    const std::string name = formatName();
    conversion_.expect(name, setup.compressed);
    firstText_ = 0;
    realLast_ = lastSearch_ = layout_.lastBlock;
    if (!compressed_ && layout_.lastBlock >= MEMORY_BLOCKS && scratchFileNeeded(setup)) {
        const char drive = setup.path.size() > 1 && setup.path[1] == ':'
                               ? setup.path[0]
                               : static_cast<char>('A' + frame_.dos().currentDrive());
        lastSearch_ = scratch_.prepare(drive, layout_.lastBlock, conversion_.columns());
    }
    if (compressed_ && setup.viewing) {
        lastSearch_ = std::min(lastSearch_, COMPRESSED_VIEW_LAST_BLOCK);
    }
    table_.reset(conversion_.columns(), &scratch_);

    // The header rule reads the first blocks as they came from the disk.
    if (!fetch(0, 0) || (layout_.lastBlock > 0 && !fetch(1, 1))) {
        finish();
        return startAnswer(failure_);
    }
    Header header(*this);
    const HeaderRule rule = conversion_.decide(name, textSize, setup.compressed, header);
    table_.reset(conversion_.columns(), &scratch_); // plain text when a signature failed
    if (rule.outcome == HeaderOutcome::NoText) {
        showScanNotice(frame_.console, NO_DISPLAYABLE_TEXT);
        finish();
        return ScanStart::SkipFile;
    }
    conventions_ = conversion_.conventions();
    const TextPosition first = layout_.positionOf(rule.textStart);
    const TextPosition last = layout_.positionOf(rule.textEnd - 1);
    firstText_ = first.block;
    textStartOffset_ = first.offset;
    realLast_ = last.block;
    textEndOffset_ = last.offset + 1;
    lastSearch_ = std::min(lastSearch_, realLast_);
    highestRead_ = int64_t{firstText_} - 1;
    stateAfterHighest_ = conversion_.initialState();

    // The blocks already read are converted now that the text's bounds are known, in order.
    for (int i = 0; i < 2; ++i) {
        Buffer& buffer = buffers_[i];
        if (buffer.block < firstText_ || buffer.block > lastSearch_) buffer.block = -1;
        if (buffer.block >= 0 && !prepare(i)) {
            finish();
            return startAnswer(failure_);
        }
    }
    current_ = bufferHolding(firstText_);
    if (current_ < 0) {
        current_ = 0;
        if (!load(0, firstText_)) {
            finish();
            return startAnswer(failure_);
        }
    }
    return ScanStart::Ready;
}

// The name the formats judge a file by: a compressed file's is its source's, by the extension
// stored in its header.
std::string FileScan::formatName() const {
    // After the last "\\" or ":", looked for from the end: asked for every file.
    const std::string& path = setup_.path;
    size_t start = path.size();
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != ':') --start;
    std::string name = path.substr(start);
    if constexpr (HAS_COMPRESSION) {
        if (compressed_) {
            name = name.substr(0, name.find('.'));
            const std::string_view extension = compressed_->sourceExtension();
            if (!extension.empty()) name += "." + std::string(extension);
        }
    }
    return name;
}

bool FileScan::endOfFile() {
    if (failure_ != ScanFailure::None || !truncated()) return false;
    showSearchTruncated(frame_.console);
    return true;
}

void FileScan::finish() {
    frame_.console.settleScreen(); // the file's last counters
    scratch_.remove();
    compressed_.reset();
    windowOpen_ = false;
}

Outcome FileScan::suspend(uint16_t resultCode) {
    scratch_.closeKept();
    const std::string kept = scratch_.exists() ? scratch_.path() : std::string();
    platform::Dos& dos = frame_.dos();
    ProtectedDos& protectedDos = frame_.protectedDos;
    // The scan itself may be gone when the user declines: the deletion keeps only the name.
    frame_.suspendFunction(resultCode, [&dos, &protectedDos, kept] {
        if (!kept.empty()) protectedDos.call([&] { return dos.deleteFile(kept); });
    });
    if (reopenAfterPause()) return OUTCOME_DONE;
    return failure_ == ScanFailure::SkipFile ? OUTCOME_SKIP : OUTCOME_STOP;
}

// A pause closes the source file (the frame does, whoever paused) and the scratch file (the
// scan's own pause does): both are opened again before the next read.
bool FileScan::reopenAfterPause() {
    if (failure_ != ScanFailure::None) return false;
    if (frame_.state.source_handle == HANDLE_SUSPENDED) {
        const RunKind run =
            frame_.state.output_mode == MODE_EXPORT ? RunKind::Export : RunKind::Other;
        for (;;) {
            uint16_t handle = 0;
            platform::Dos& dos = frame_.dos();
            const platform::DosError result = callWithDevicePrompt(
                frame_.protectedDos, frame_.console, DeviceVariant::Files,
                [&] { return dos.open(setup_.path, platform::OPEN_READ, handle); });
            if (result == platform::DOS_OK) {
                handle_ = handle;
                frame_.state.source_handle = handle;
                break;
            }
            if (result == DOS_CRITICAL) {
                fail(ScanFailure::LeaveFunction);
                return false;
            }
            const Outcome answer = filePrompt(frame_.console, MSG_UNABLE_TO_OPEN_FILE, run);
            if (answer.done) continue;
            fail(answer.reason == REASON_SKIP ? ScanFailure::SkipFile : ScanFailure::Stop);
            return false;
        }
    }
    if (scratch_.exists() && !scratch_.reopen()) {
        scratchFailed();
        return false;
    }
    return true;
}

void FileScan::fail(ScanFailure failure) {
    failure_ = failure;
    dead_[0] = dead_[1] = conventions_.sentinel;
}

void FileScan::failOnRead(ReadAnswer answer) {
    switch (answer) {
    case ReadAnswer::Read: return;
    case ReadAnswer::SkipFile: fail(ScanFailure::SkipFile); return;
    case ReadAnswer::Stop: fail(ScanFailure::Stop); return;
    case ReadAnswer::LeaveFunction: fail(ScanFailure::LeaveFunction); return;
    }
}

BlockStep FileScan::failureStep() const {
    return failure_ == ScanFailure::SkipFile ? BlockStep::NextFile : BlockStep::Stopped;
}

RETKA_MODULE_NAMESPACE_END
