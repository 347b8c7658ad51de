// Whatever the text, decoding what the compressor wrote gives the text back byte for byte, at
// every buffer size the settings allow and with the decoder stopped after any byte.
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using namespace compress_testing;

// A text is compressed in memory, decoded again and compared with the source, while buffer sizes,
// case setting and kind of text vary. The first tests go through expectRoundTrip, which also
// checks the file length stored in the header; its assertions end only the helper, so a caller's
// loop goes on to the next case. The later tests look at how the decoder hands out its text in
// buffers and pieces, and at the header facts it reports. Those that need single calls open a
// Decoder on a complete copy of the file, with a MemoryInput that starts at the file's end.
void expectRoundTrip(const Bytes& text, const EncoderSettings& settings, size_t inputBlock,
                     uint32_t outputSize) {
    EncodedFile file = encodeInMemory(text, settings);
    ASSERT_EQ(file.outcome, EncodeOutcome::DONE);
    // The stored length counts the header as well as the codes.
    ASSERT_EQ(readLength24(&file.bytes[HEADER_TARGET_LENGTH]), file.bytes.size());
    DecodedFile decoded = decodeInMemory(file.bytes, inputBlock, outputSize);
    ASSERT_EQ(decoded.outcome, DecodeOutcome::FINISHED);
    ASSERT_EQ(decoded.text.size(), text.size());
    // A comparison byte by byte names the first difference instead of printing two long texts. The
    // sizes are known to be equal here, so the index stays inside both.
    for (size_t i = 0; i < text.size(); ++i) {
        ASSERT_EQ(decoded.text[i], text[i]) << "first difference at byte " << i;
    }
}

TEST(CompressRoundTrip, EveryKindOfTextAtEveryBufferSize) {
    struct Sizes {
        uint32_t buffer;
        size_t length;
    };
    const Sizes sizes[] = {
        {SMALLEST_BUFFER, 9000},
        {MIDDLE_BUFFER, 70000},
        {LARGEST_BUFFER, 200000},
        {13, 700}, // blocks of one code byte: every code crosses a block end
        {97, 3000},
    };
    for (TextKind kind : ALL_KINDS) {
        for (const auto& size : sizes) {
            for (auto caseSetting : {CaseOptimisation::LOWER, CaseOptimisation::UPPER}) {
                SCOPED_TRACE(::testing::Message()
                             << kindName(kind) << ", buffer " << size.buffer << ", length "
                             << size.length << ", case "
                             << (caseSetting == CaseOptimisation::UPPER ? "U" : "L"));
                EncoderSettings settings = settingsWithBlock(size.buffer);
                settings.caseOptimisation = caseSetting;
                // The seed depends on the sizes alone, for example 13 + 700 = 713, so a failing
                // case can be repeated and both case settings get the same text.
                Bytes text = randomText(kind, size.length, size.buffer + size.length);
                expectRoundTrip(text, settings, size.buffer, size.buffer);
            }
        }
    }
}

TEST(CompressRoundTrip, InputBlocksNeedNotMatchTheCompressorsBlocks) {
    Bytes text = randomText(TextKind::Mixed, 5000, 7);
    // The sizes run from the bare header of 12 bytes, over first blocks with one to three codes,
    // to 100000, which takes the whole file in one read.
    for (size_t inputBlock : {12, 13, 14, 15, 31, 256, 2000, 4999, 100000}) {
        SCOPED_TRACE(::testing::Message() << "input block " << inputBlock);
        expectRoundTrip(text, settingsWithBlock(SMALLEST_BUFFER), inputBlock, SMALLEST_BUFFER);
    }
}

// The first buffer takes the remainder, every later one is full, whatever the output size;
// a text that ends inside a code is finished at the next call.
TEST(CompressRoundTrip, StopsAndResumesAtEveryOutputSize) {
    Bytes text = randomText(TextKind::Mixed, 700, 11);
    EncodedFile file = encodeInMemory(text, settingsWithBlock(SMALLEST_BUFFER));
    ASSERT_EQ(file.outcome, EncodeOutcome::DONE);
    // The last two sizes are the edges: 700 gives one full buffer with remainder 0, and 701 gives
    // one buffer that is never filled.
    for (uint32_t outputSize = 1; outputSize <= text.size() + 1; ++outputSize) {
        SCOPED_TRACE(::testing::Message() << "output size " << outputSize);
        // Input blocks of 29 bytes end at other places than the output buffers do, so the decoder
        // has to stop for either reason independently.
        DecodedFile decoded = decodeInMemory(file.bytes, 29, outputSize);
        ASSERT_EQ(decoded.outcome, DecodeOutcome::FINISHED);
        ASSERT_EQ(decoded.text, text);
        size_t remainder = text.size() % outputSize;
        // For an output size of 300 the remainder is 700 - 2 x 300 = 100, so the buffers are 100,
        // 300 and 300.
        ASSERT_EQ(decoded.bufferLengths.front(), remainder == 0 ? outputSize : remainder);
        for (size_t i = 1; i < decoded.bufferLengths.size(); ++i) {
            ASSERT_EQ(decoded.bufferLengths[i], outputSize) << "buffer " << i;
        }
    }
}

// A caller with less room takes a buffer in pieces; the remainder rule still holds.
TEST(CompressRoundTrip, SmallerRoomTakesTheBufferInPieces) {
    Bytes text = randomText(TextKind::Prose, 1000, 3);
    EncodedFile file = encodeInMemory(text, settingsWithBlock(SMALLEST_BUFFER));
    Bytes input(file.bytes);
    MemoryInput rest(file.bytes, input.size());
    Decoder decoder;
    ASSERT_EQ(decoder.openCompressed(input, input.size(), 300, rest), DecodeOutcome::READY);
    // The decoder was opened for buffers of 300, but each call offers room for only 7 bytes.
    Bytes out(7), decoded;
    std::vector<size_t> pieces;
    // Only results with READY are collected. The last piece must therefore come with READY, and
    // FINISHED may follow only when nothing is left; otherwise the comparison with the text would
    // miss its end.
    for (DecodeResult result; (result = decoder.decodeNext(out)).outcome == DecodeOutcome::READY;) {
        decoded.insert(decoded.end(), out.begin(), out.begin() + static_cast<long>(result.length));
        pieces.push_back(result.length);
    }
    EXPECT_EQ(decoded, text);
    // 1000 = 100 + 3 x 300: the first buffer of 100 comes as 14 pieces of 7 and one of 2.
    ASSERT_GE(pieces.size(), 15u);
    // Piece 13 is the fourteenth and brings the total to 98. The next may hold only 2 bytes,
    // although there is room for 7, because the first buffer ends at 100.
    EXPECT_EQ(pieces[13], 7u);
    EXPECT_EQ(pieces[14], 2u);
    EXPECT_EQ(pieces[15], 7u);
    // The loop has already met the end once; asking again must give the same answer.
    EXPECT_EQ(decoder.decodeNext(out).outcome, DecodeOutcome::FINISHED);
}

TEST(CompressRoundTrip, HeaderCarriesTheSourceFacts) {
    Bytes text = bytesOf("Some text.");
    EncoderSettings settings = settingsWithBlock(SMALLEST_BUFFER);
    settings.extension = {'D', 'O', 'C'};
    settings.startIndex = 0xC3;
    settings.ebcdicSource = true;
    // UPPER makes the compressor store the text with its case inverted, and the EBCDIC setting
    // clears another bit of the same flag byte, so the two must not disturb each other.
    settings.caseOptimisation = CaseOptimisation::UPPER;
    EncodedFile file = encodeInMemory(text, settings);
    ASSERT_EQ(file.outcome, EncodeOutcome::DONE);

    Bytes input(file.bytes);
    MemoryInput rest(file.bytes, input.size());
    Decoder decoder;
    // The header facts below are available as soon as the file is open; no text has to be decoded
    // first.
    ASSERT_EQ(decoder.openCompressed(input, input.size(), 100, rest), DecodeOutcome::READY);
    EXPECT_EQ(decoder.version(), 3);
    EXPECT_EQ(decoder.decodedLength(), text.size());
    EXPECT_EQ(file.bytes[HEADER_CASE_FLAG], 0x55) << "D5h with bit 7 cleared for EBCDIC";
    EXPECT_TRUE(decoder.ebcdicSource());
    EXPECT_TRUE(decoder.storedCaseInverted());
    EXPECT_EQ(decoder.sourceExtension(), "DOC");
    EXPECT_EQ(decoder.startIndex(), 0xC3);
}

TEST(CompressRoundTrip, ShortExtensionsEndWithANul) {
    for (std::string_view extension : {"", "C", "TX", "TXT"}) {
        SCOPED_TRACE(::testing::Message() << "extension \"" << extension << "\"");
        EncoderSettings settings = settingsWithBlock(SMALLEST_BUFFER);
        // Only the given characters are copied, with no terminator. A shorter extension relies on
        // the NUL bytes already in the field, while "TXT" leaves no room for one and must be read
        // back by its length of three.
        std::copy(extension.begin(), extension.end(), settings.extension.begin());
        EncodedFile file = encodeInMemory(bytesOf("x"), settings);
        Bytes input(file.bytes);
        MemoryInput rest(file.bytes, input.size());
        Decoder decoder;
        ASSERT_EQ(decoder.openCompressed(input, input.size(), 100, rest), DecodeOutcome::READY);
        EXPECT_EQ(decoder.sourceExtension(), extension);
    }
}

} // namespace
} // namespace retka::module
