/*
 * Opens a compressed file from its first block and hands out its text buffer by buffer.
 * openCompressed has to come first: it reads the header, descrambles the rest of that block and
 * sets the position from which decodeNext goes on. decodeNext draws codes through step, step draws
 * bytes through readByte, and readByte calls refill when the block is used up. A failure met on
 * the way is kept in failure_, and later decodeNext calls return it without touching the input.
 */
#include "module/compress/decoder.h"

#include <algorithm>
#include <cstring>

// The full build alone reads and writes compressed files; the smaller builds link none of it.
#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// Letters stored case-inverted are inverted back in every buffer delivered.
constexpr std::array<uint8_t, 256> caseRestoreTable() {
    std::array<uint8_t, 256> table{};
    for (unsigned ch = 0; ch < 256; ++ch) {
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        table[ch] = static_cast<uint8_t>(letter ? ch ^ CASE_BIT : ch);
    }
    return table;
}
constexpr std::array<uint8_t, 256> CASE_RESTORE = caseRestoreTable();

} // namespace

DecodeOutcome Decoder::openCompressed(std::span<uint8_t> inputBuffer, size_t firstBlockLength,
                                      uint32_t outputSize, CompressedInput& input) {
    *this = Decoder{};
    input_ = &input;
    inputBuffer_ = inputBuffer;
    firstBlockLength = std::min(firstBlockLength, inputBuffer.size());
    if (firstBlockLength == 0) return failure_ = DecodeOutcome::INPUT_ENDED;
    // The version is judged before the header's length, so a one-byte file with too high a version
    // is refused for its version, not reported as ended.
    version_ = inputBuffer[HEADER_VERSION];
    if (version_ > NEWEST_READABLE_VERSION) return failure_ = DecodeOutcome::VERSION_REFUSED;
    if (firstBlockLength < HEADER_SIZE) return failure_ = DecodeOutcome::INPUT_ENDED;

    decodedLength_ = readLength24(&inputBuffer[HEADER_DECODED_LENGTH]);
    caseFlag_ = inputBuffer[HEADER_CASE_FLAG];
    std::memcpy(extension_.data(), &inputBuffer[HEADER_EXTENSION], extension_.size());
    startIndex_ = inputBuffer[HEADER_START_INDEX];
    entries_ = &dictionaryEntries(version_);

    scramble(inputBuffer.subspan(HEADER_SIZE, firstBlockLength - HEADER_SIZE), startIndex_);
    inputPosition_ = HEADER_SIZE;
    inputEnd_ = firstBlockLength;
    nextBlockPosition_ = static_cast<uint32_t>(firstBlockLength);

    // A decoded length of 10000 with an output size of 4096 gives buffers of 1808, 4096 and 4096
    // bytes; 8192 leaves no remainder, so the first is whole. The minimum of 1 keeps the division
    // defined.
    outputSize_ = std::max<uint32_t>(outputSize, 1);
    dueInBuffer_ = decodedLength_ % outputSize_;
    if (dueInBuffer_ == 0) dueInBuffer_ = outputSize_;
    return DecodeOutcome::READY;
}

std::string_view Decoder::sourceExtension() const {
    std::string_view stored(extension_.data(), extension_.size());
    return stored.substr(0, stored.find('\0'));
}

// Steps decode straight into the output while the largest step fits; nearer its end they
// decode into the held bytes, and what does not fit waits there for the next call.
DecodeResult Decoder::decodeNext(std::span<uint8_t> output) {
    if (failure_ != DecodeOutcome::READY) return {failure_};
    if (finished()) return {DecodeOutcome::FINISHED};
    size_t wanted = std::min({static_cast<size_t>(dueInBuffer_), output.size(),
                              static_cast<size_t>(decodedLength_ - delivered_)});
    if (wanted == 0) return {DecodeOutcome::READY}; // no room offered
    uint8_t* out = output.data();
    auto takeHeld = [&](size_t filled) {
        size_t taken = std::min(heldEnd_ - heldStart_, wanted - filled);
        std::memcpy(out + filled, held_.data() + heldStart_, taken);
        heldStart_ += taken;
        return filled + taken;
    };

    // takeHeld stops short of `wanted` only when the held bytes are used up, so no step in the
    // loop overwrites waiting text.
    size_t filled = takeHeld(0);
    while (filled < wanted) {
        size_t produced = 0;
        bool roomForAnyStep = wanted - filled >= MOST_STEP_OUTPUT;
        if (roomForAnyStep) {
            // The last fast copy starts at `wanted` - 128 at the latest, so its 8-byte write fits.
            // If less than 128 bytes are then free, the loop goes round and the next step uses
            // held_.
            filled = copyDictionaryCodes(out, filled, wanted - MOST_STEP_OUTPUT);
            if (wanted - filled < MOST_STEP_OUTPUT) continue;
        }
        DecodeOutcome outcome = step(roomForAnyStep ? out + filled : held_.data(), produced);
        if (outcome != DecodeOutcome::READY) {
            failure_ = outcome;
            return {outcome};
        }
        if (roomForAnyStep) {
            filled += produced;
        } else {
            heldStart_ = 0;
            heldEnd_ = produced;
            filled = takeHeld(filled);
        }
    }

    // Held bytes keep their stored case until delivery, so each is restored exactly once.
    restoreCase(output.first(wanted));
    delivered_ += static_cast<uint32_t>(wanted);
    dueInBuffer_ -= static_cast<uint32_t>(wanted);
    if (dueInBuffer_ == 0) dueInBuffer_ = outputSize_;
    return {DecodeOutcome::READY, wanted};
}

void Decoder::restoreCase(std::span<uint8_t> text) const {
    if (!storedCaseInverted()) return;
    for (auto& ch : text) ch = CASE_RESTORE[ch];
}

bool Decoder::readByte(uint8_t& byte) {
    if (inputPosition_ == inputEnd_ && !refill()) return false;
    byte = inputBuffer_[inputPosition_++];
    return true;
}

// Each block is descrambled from the index that its file position gives.
bool Decoder::refill() {
    BlockRead read = input_->readBlock(inputBuffer_);
    if (read.failed) {
        failure_ = DecodeOutcome::READ_FAILED;
        return false;
    }
    size_t length = std::min(read.length, inputBuffer_.size());
    if (length == 0) {
        failure_ = DecodeOutcome::INPUT_ENDED;
        return false;
    }
    // The index needs the position where this block begins, so the position moves on afterwards.
    scramble(inputBuffer_.first(length), blockScrambleIndex(nextBlockPosition_, startIndex_));
    nextBlockPosition_ += static_cast<uint32_t>(length);
    inputPosition_ = 0;
    inputEnd_ = length;
    return true;
}

RETKA_MODULE_NAMESPACE_END

#endif
