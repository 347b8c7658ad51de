// comPress, Expand and Copy: a source file read in blocks of the search buffer's size into a
// target in the target directory.
#include "module/menu/utilities/utility_run.h"

#if RETKA_BUILD_LEVEL == 0

#include "module/compress/compress_texts.h"
#include "module/compress/decoder.h"
#include "module/compress/encoder.h"
#include "module/menu/utilities/source_file.h"
#include "module/menu/utilities/target_writer.h"
#include "module/menu/utilities/utility_texts.h"
#include "module/search/formats/ebcdic.h"
#include "module/search/formats/ebcdic_out.h"
#include "module/search/formats/file_type.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Copies, compresses or expands one source file into a target, block by block. The three public
// functions at the end show the file's name and then run one pass of the work, which is repeated
// from the start of the source while it asks for a new disk. A pass reads a block, transforms it
// where needed and hands it to the TargetWriter, which opens the target at the first block. A
// failed read or coding step abandons the target here, while a failed write only passes on the
// writer's own failure. Date and time come last, once the contents are complete.
RETKA_MODULE_NAMESPACE_BEGIN

namespace {

std::string sourcePath(const UtilityFile& file) {
    return file.sourceDirectory + file.entry.name();
}

void showFileName(Console& console, const std::string& name) {
    // A shorter name would leave the tail of a longer one: A.C over LETTER.TXT would read
    // A.CTER.TXT.
    console.showRecord(BLANK_FILE_NAME);
    console.showRecord({FILE_NAME_ROW, FILE_NAME_COLUMN, name.c_str()});
}

// The storage only grows and is reused by later files, while the span covers just the current
// size. Growing can move the storage and leave an earlier span of the same buffer dangling;
// expanding, which needs two blocks at once, takes buffers 0 and 1.
std::span<uint8_t> buffer(Frame& frame, int which) {
    std::vector<uint8_t>& storage = frame.buffers[which];
    const uint32_t size = std::max<uint32_t>(frame.memory.bufferBytes, 2);
    if (storage.size() < size) storage.resize(size);
    return {storage.data(), size};
}

// LETTER.TXT gives LETTER; without a dot, find returns npos and the whole name is kept. The view
// points into `name`, which has to outlive it.
std::string_view namePart(const std::string& name) {
    return std::string_view(name).substr(0, name.find('.'));
}

std::string_view extensionPart(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string_view{} : std::string_view(name).substr(dot + 1);
}

// A source that a utility gives up on is closed whatever the way out.
struct OpenSource {
    Frame& frame;
    SourceFile file;
    // Runs after a failed open as well. Each pass declares its source before its TargetWriter, so
    // the source is closed after the writer has been destroyed.
    ~OpenSource() { closeSource(frame, file); }
};

// The same source from its start again while a new disk takes the target.
template <typename Once> UtilityEnd repeatOnNewDisk(Once once) {
    for (;;) {
        // Cleared for each pass, so an earlier request for a disk cannot cause another repeat.
        // When it is set, `end` is dropped and only the last pass's end reaches the caller.
        bool newDisk = false;
        const UtilityEnd end = once(newDisk);
        if (!newDisk) return end;
    }
}

UtilityEnd copyOnce(Frame& frame, const UtilityFile& file, bool& newDisk) {
    OpenSource source{frame, {}};
    if (const Outcome opened = openSource(frame, sourcePath(file), source.file); !opened.done)
        return endOf(opened);
    TargetWriter target(frame, file, file.entry.name(), TargetUse::Other);
    const std::span<uint8_t> block = buffer(frame, 0);
    // The last part is cut to what is left: 10000 bytes with a block of 4096 go as 4096, 4096 and
    // 1808.
    for (uint32_t at = 0; at < source.file.size; at += static_cast<uint32_t>(block.size())) {
        const auto part = block.first(std::min<size_t>(block.size(), source.file.size - at));
        if (const Outcome read = readSourceBlock(frame, source.file, at, part); !read.done) {
            target.abandon();
            return endOf(read);
        }
        // No abandon here: write has already given the target up, and says whether a new disk is
        // wanted.
        if (!target.write(part)) {
            newDisk = target.newDisk();
            return target.failure();
        }
    }
    // An empty source never enters the loop, so its target is first opened here.
    if (!target.ensureOpen()) return target.failure();
    target.complete(source.file.time, source.file.date);
    return UtilityEnd::Done;
}

// The code blocks go to the target as they fill.
class TargetSink : public CodeBlockSink {
public:
    explicit TargetSink(TargetWriter& target) : target_(target) {}
    // False tells the encoder to stop; the reason stays in the TargetWriter, where compressOnce
    // fetches it on WRITE_STOPPED.
    bool writeCodeBlock(std::span<const uint8_t> block) override { return target_.write(block); }

private:
    TargetWriter& target_;
};

bool ebcdicSource(const Frame& frame, const std::string& name) {
    return frame.profile.diskFormat == DISK_EBCDIC && profileAppliesTo(name, frame.profile);
}

void showCharacterSet(Console& console, bool ebcdic, CaseOptimisation optimisation) {
    console.showRecord(ebcdic ? CHARACTER_SET_EBCDIC : CHARACTER_SET_ASCII);
    const char letter[] = {optimisation == CaseOptimisation::UPPER ? 'U' : 'L', '\0'};
    console.showRecord({0, CASE_LETTER_COLUMN, letter});
}

// "File compressed by  nn percent", or with a beep "File expanded by" when it grew.
// The change in whole percent of the source, halves away from zero; in integers, as nothing
// else in the program needs the maths library loaded.
long percentChange(uint32_t sourceSize, uint32_t targetSize) {
    const int64_t change = (int64_t{sourceSize} - int64_t{targetSize}) * 100;
    const int64_t twice = int64_t{2} * sourceSize;
    // Adding half the divisor before dividing rounds to the nearest percent: 1000 bytes down to
    // 995 gives (500 * 2 + 1000) / 2000 = 1, so half a percent counts as one. The sign is taken
    // off first because integer division cuts towards zero. sourceSize must not be 0.
    const int64_t magnitude = ((change < 0 ? -change : change) * 2 + sourceSize) / twice;
    return static_cast<long>(change < 0 ? -magnitude : magnitude);
}

void showResult(Console& console, uint32_t sourceSize, uint32_t targetSize) {
    const long percent = percentChange(sourceSize, targetSize);
    // The whole row is saved, since the message covers what the run screen shows there; it is
    // given back after the wait.
    console.saveRegion(COMPRESSED_BY.row, 0, COMPRESSED_BY.row, 79);
    const ScreenText& lead = percent < 0 ? EXPANDED_BY : COMPRESSED_BY;
    if (percent < 0) console.beep();
    char number[32];
    std::snprintf(number, sizeof number, "%3ld%s", std::labs(percent), PERCENT);
    console.showRecord(lead);
    console.putText(number);
    console.waitTicks(RESULT_TICKS);
    console.restoreRegion();
}

UtilityEnd compressOnce(Frame& frame, const UtilityFile& file, bool& newDisk) {
    const std::string name = file.entry.name();
    EncoderSettings settings;
    settings.blockSize = std::max<uint32_t>(frame.memory.bufferBytes, 2);
    settings.caseOptimisation = frame.settings.compressionCase == COMPRESSION_UPPER
                                    ? CaseOptimisation::UPPER
                                    : CaseOptimisation::LOWER;
    settings.ebcdicSource = ebcdicSource(frame, name);
    const std::string_view extension = extensionPart(name);
    // At most three characters are stored, as the encoder's settings hold the extension that
    // expandOnce later gives back to the target's name.
    std::copy_n(extension.begin(), std::min<size_t>(extension.size(), 3),
                settings.extension.begin());
    showCharacterSet(frame.console, settings.ebcdicSource, settings.caseOptimisation);

    OpenSource source{frame, {}};
    if (const Outcome opened = openSource(frame, sourcePath(file), source.file); !opened.done)
        return endOf(opened);
    // Leaving before a target exists means there is nothing to abandon, and it keeps a zero size
    // away from the division in percentChange.
    if (source.file.size == 0) return UtilityEnd::Skipped; // nothing to compress
    TargetWriter target(frame, file,
                        nameWithExtension(name.substr(0, namePart(name).size()), "CMP"),
                        TargetUse::Compress);
    TargetSink sink(target);
    Encoder encoder;
    EncodeOutcome coded = encoder.begin(settings, source.file.size, sink);
    for (uint32_t at = 0; coded == EncodeOutcome::DONE && at < source.file.size;) {
        // The encoder lends its own block, so the source is read straight into it; codeSourceBlock
        // is then told only how many bytes were filled.
        const std::span<uint8_t> block = encoder.sourceBlock();
        const auto part = block.first(std::min<size_t>(block.size(), source.file.size - at));
        if (const Outcome read = readSourceBlock(frame, source.file, at, part); !read.done) {
            target.abandon();
            return endOf(read);
        }
        // Translated in place before coding; expandOnce turns the text back after decoding.
        if (settings.ebcdicSource) translateEbcdic(part);
        coded = encoder.codeSourceBlock(part.size());
        at += static_cast<uint32_t>(part.size());
    }
    if (coded == EncodeOutcome::DONE) coded = encoder.finish();
    // Tested ahead of the other failures because the writer has already abandoned the target and
    // holds the reason. The failures below come from the coding itself: there the target is
    // abandoned here, the user is told, and the run goes on with the next file.
    if (coded == EncodeOutcome::WRITE_STOPPED) {
        newDisk = target.newDisk();
        return target.failure();
    }
    if (coded != EncodeOutcome::DONE) {
        target.abandon();
        reportEncodeFailure(frame.console, coded);
        return UtilityEnd::Skipped;
    }
    // The length is taken only after finish has written the last codes, and goes into the header
    // before complete closes the target.
    const auto length = encoder.targetLengthField();
    if (!target.writeAt(HEADER_TARGET_LENGTH, length)) {
        newDisk = target.newDisk();
        return target.failure();
    }
    target.complete(source.file.time, source.file.date);
    showResult(frame.console, source.file.size, encoder.targetLength());
    return UtilityEnd::Done;
}

// The compressed file after its first block, read whole block by block with the prompts.
class SourceInput : public CompressedInput {
public:
    SourceInput(Frame& frame, const SourceFile& source, uint32_t position)
        : frame_(frame), source_(source), position_(position) {}
    BlockRead readBlock(std::span<uint8_t> into) override {
        // An empty result without the failure flag marks the end of the source, which differs from
        // the {0, true} of a failed read.
        if (position_ >= source_.size) return {};
        const auto part = into.first(std::min<size_t>(into.size(), source_.size - position_));
        answer_ = readSourceBlock(frame_, source_, position_, part);
        if (!answer_.done) return {0, true};
        position_ += static_cast<uint32_t>(part.size());
        return {part.size(), false};
    }
    // The decoder reports a failed read only as READ_FAILED; the Outcome kept here lets expandOnce
    // tell a skip from a stop.
    Outcome answer() const { return answer_; }

private:
    Frame& frame_;
    const SourceFile& source_;
    uint32_t position_;
    Outcome answer_ = OUTCOME_DONE;
};

UtilityEnd expandOnce(Frame& frame, const UtilityFile& file, bool& newDisk) {
    OpenSource source{frame, {}};
    if (const Outcome opened = openSource(frame, sourcePath(file), source.file); !opened.done)
        return endOf(opened);
    const std::span<uint8_t> input = buffer(frame, 0);
    const auto first = input.first(std::min<size_t>(input.size(), source.file.size));
    if (const Outcome read = readSourceBlock(frame, source.file, 0, first); !read.done)
        return endOf(read);
    // Reading goes on where the first block ended, so the decoder sees no byte twice.
    SourceInput rest(frame, source.file, static_cast<uint32_t>(first.size()));
    Decoder decoder;
    const DecodeOutcome opened =
        decoder.openCompressed(input, first.size(), static_cast<uint32_t>(input.size()), rest);
    // FINISHED is accepted too: the loop below is then passed over and ensureOpen makes an empty
    // target. Other outcomes leave before a TargetWriter exists.
    if (opened != DecodeOutcome::READY && opened != DecodeOutcome::FINISHED) {
        reportDecodeFailure(frame.console, opened);
        return UtilityEnd::Skipped;
    }
    const std::string name = file.entry.name();
    // Built only now because the target's extension comes from the opened decoder: LETTER.CMP made
    // from LETTER.TXT becomes LETTER.TXT again.
    TargetWriter target(frame, file,
                        nameWithExtension(std::string(namePart(name)), decoder.sourceExtension()),
                        TargetUse::Other);
    const std::span<uint8_t> output = buffer(frame, 1);
    while (!decoder.finished()) {
        const DecodeResult decoded = decoder.decodeNext(output);
        if (decoded.outcome == DecodeOutcome::READ_FAILED) {
            target.abandon();
            return endOf(rest.answer());
        }
        if (decoded.outcome != DecodeOutcome::READY) {
            target.abandon();
            reportDecodeFailure(frame.console, decoded.outcome);
            return UtilityEnd::Skipped;
        }
        const auto text = output.first(decoded.length);
        if (decoder.ebcdicSource()) translateToEbcdic(text);
        // An empty piece is not written, so it does not open the target.
        if (!text.empty() && !target.write(text)) {
            newDisk = target.newDisk();
            return target.failure();
        }
    }
    if (!target.ensureOpen()) return target.failure();
    target.complete(source.file.time, source.file.date);
    return UtilityEnd::Done;
}

} // namespace

// The name is shown outside the repeated pass, so a change of disk does not draw it again.
UtilityEnd copyFile(Frame& frame, const UtilityFile& file) {
    showFileName(frame.console, file.entry.name());
    return repeatOnNewDisk([&](bool& newDisk) { return copyOnce(frame, file, newDisk); });
}

UtilityEnd compressFile(Frame& frame, const UtilityFile& file) {
    showFileName(frame.console, file.entry.name());
    return repeatOnNewDisk([&](bool& newDisk) { return compressOnce(frame, file, newDisk); });
}

UtilityEnd expandFile(Frame& frame, const UtilityFile& file) {
    showFileName(frame.console, file.entry.name());
    return repeatOnNewDisk([&](bool& newDisk) { return expandOnce(frame, file, newDisk); });
}

RETKA_MODULE_NAMESPACE_END

#endif
