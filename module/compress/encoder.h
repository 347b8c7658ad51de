// The coding half of the compressor: source blocks in, scrambled code blocks out. Each block
// of the source is coded greedily into dictionary codes and escapes, by fixed decisions, so
// that the same text always gives the same code stream. Reading the source (and translating
// an EBCDIC source to ASCII first), naming and opening the target and the result message
// belong to the Compress utility.
//
// Full build only: the smaller builds have no definition, so a use outside
// `if constexpr (HAS_COMPRESSION)` fails to link.
#pragma once

#include "module/compress/code_writer.h"

#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

enum class CaseOptimisation : uint8_t {
    LOWER, // files mostly lower case: letters coded as they are
    UPPER, // files mostly upper case: every letter inverted before coding
};

struct EncoderSettings {
    uint32_t blockSize = 2000; // the search buffer size: source blocks and code blocks
    CaseOptimisation caseOptimisation = CaseOptimisation::LOWER;
    bool ebcdicSource = false;          // the source was read through the EBCDIC translation
    std::array<uint8_t, 3> extension{}; // the source name's, NUL-ended when shorter
    uint8_t startIndex = INITIAL_SCRAMBLE_INDEX;
};

enum class EncodeOutcome : uint8_t {
    DONE,
    SOURCE_TOO_LARGE, // 16 MiB or more: the header cannot hold the length; nothing written
    TARGET_TOO_LARGE, // the code stream passed 16 MiB: the target must be abandoned
    WRITE_STOPPED,    // the sink gave up on a block; its own prompts have run
};

class Encoder {
public:
    // Builds the header; refuses a source of 16 MiB or more before anything is written.
    EncodeOutcome begin(const EncoderSettings& settings, uint32_t sourceSize, CodeBlockSink& sink);
    // Room for the next source block: read up to blockSize bytes into it.
    std::span<uint8_t> sourceBlock();
    // Codes the block read into sourceBlock(); a match or run never spans two blocks.
    EncodeOutcome codeSourceBlock(size_t length);
    // Writes the last code block. The target's length then goes into header bytes 1-3.
    EncodeOutcome finish();

    uint32_t targetLength() const { return writer_.written(); }
    std::array<uint8_t, 3> targetLengthField() const;

    // After the end mark, lookahead of a few bytes past it stays inside the block.
    static constexpr size_t END_MARK_ROOM = 8;

private:
    EncodeOutcome outcome() const;

    EncoderSettings settings_;
    std::vector<uint8_t> source_; // a block, its end mark and the room after it
    std::vector<uint8_t> codes_;
    CodeWriter writer_;
};

RETKA_MODULE_NAMESPACE_END
