// The decoder of compressed text files: it turns the code stream back into text, one output
// buffer at a time, for the file scan and the viewer (which search and show the text) and for
// Expand (which writes it). It may stop anywhere, even inside a code, when a buffer is full,
// and the next call goes on exactly there. It can only start at the beginning of a file: a
// reader that needs earlier text again opens the file once more and decodes forward.
//
// Full build only: the smaller builds have no definition, so a use outside
// `if constexpr (HAS_COMPRESSION)` fails to link.
#pragma once

#include "module/compress/dictionary.h"

#include <cstddef>

RETKA_MODULE_NAMESPACE_BEGIN

enum class DecodeOutcome : uint8_t {
    READY,           // the file is open; a buffer of text is ready
    FINISHED,        // the whole decoded length has been delivered before
    VERSION_REFUSED, // the version byte is above 3: "Compressed file cannot be decoded ..."
    INPUT_ENDED,     // the file ends before the decoded length: "ERROR during decompression!"
    INVALID_CODE,    // a code that cannot occur where it stands: a beep, no message
    READ_FAILED,     // the input gave up on a block; its own prompts have run
};

// One block read from the file, after the blocks before it.
struct BlockRead {
    size_t length = 0; // 0 at the end of the file
    bool failed = false;
};

// The blocks of the file after the first, in file order.
class CompressedInput {
public:
    virtual ~CompressedInput() = default;
    virtual BlockRead readBlock(std::span<uint8_t> into) = 0;
};

struct DecodeResult {
    DecodeOutcome outcome;
    size_t length = 0; // bytes placed in the output buffer
};

class Decoder {
public:
    // Takes the first block of the file as read from disk, at the start of the input buffer;
    // later blocks are read into the same buffer, as much as it holds. `outputSize` is the
    // output buffer's size: the first buffer delivered receives the remainder of the decoded
    // length divided by it (a whole buffer when that is 0), every later one is full.
    DecodeOutcome openCompressed(std::span<uint8_t> inputBuffer, size_t firstBlockLength,
                                 uint32_t outputSize, CompressedInput& input);

    // The next buffer of text, at the start of `output`. A smaller `output` than the output
    // size takes the buffer in pieces. A failure stays: every later call repeats it.
    DecodeResult decodeNext(std::span<uint8_t> output);

    uint8_t version() const { return version_; }
    uint32_t decodedLength() const { return decodedLength_; }
    uint32_t delivered() const { return delivered_; }
    bool finished() const { return delivered_ == decodedLength_; }
    uint8_t startIndex() const { return startIndex_; }
    bool storedCaseInverted() const { return (caseFlag_ | CASE_ASCII_BIT) != CASE_STORED; }
    bool ebcdicSource() const { return (caseFlag_ & CASE_ASCII_BIT) == 0; }
    // The source name's extension, up to its NUL.
    std::string_view sourceExtension() const;

    // The most text one step of decoding produces: 64 line-end pairs, or 128 repeats.
    static constexpr size_t MOST_STEP_OUTPUT = 128;

private:
    bool readByte(uint8_t& byte);
    bool refill();
    bool readNibble(uint8_t& value);
    size_t copyDictionaryCodes(uint8_t* out, size_t filled, size_t limit);
    DecodeOutcome step(uint8_t* out, size_t& produced);
    DecodeOutcome plainStep(uint8_t* out, size_t& produced);
    DecodeOutcome invertingStep(uint8_t* out, size_t& produced);
    DecodeOutcome numericStep(uint8_t* out, size_t& produced);
    size_t putInverting(uint8_t* out, const uint8_t* text, size_t length);
    void restoreCase(std::span<uint8_t> text) const;

    // input
    CompressedInput* input_ = nullptr;
    std::span<uint8_t> inputBuffer_;
    size_t inputPosition_ = 0;
    size_t inputEnd_ = 0;
    uint32_t nextBlockPosition_ = 0; // file position of the block after the one in the buffer

    // header
    uint8_t version_ = 0;
    uint8_t caseFlag_ = CASE_STORED;
    uint8_t startIndex_ = 0;
    std::array<char, 3> extension_{};
    uint32_t decodedLength_ = 0;
    const DictionaryEntries* entries_ = &dictionaryEntries(FORMAT_VERSION);

    // where decoding stands inside the code stream
    uint16_t invertCount_ = 0; // characters still to be case-inverted
    bool numericMode_ = false;
    bool lowHalfDue_ = false;
    uint8_t numericByte_ = 0;

    // output
    uint32_t outputSize_ = 1;
    uint32_t dueInBuffer_ = 0;
    uint32_t delivered_ = 0;
    std::array<uint8_t, MOST_STEP_OUTPUT> held_{}; // text of a step that did not fit
    size_t heldStart_ = 0;
    size_t heldEnd_ = 0;
    DecodeOutcome failure_ = DecodeOutcome::READY; // READY while none
};

RETKA_MODULE_NAMESPACE_END
