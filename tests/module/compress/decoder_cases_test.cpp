// The decoder on code sequences made by hand: every escape, the case-inversion run with what
// may and may not stand in it, numeric mode, the version differences and the buffer rule.
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using namespace compress_testing;

// Code bytes written by hand are put behind a header by handMadeFile, run through decodeInMemory
// and compared with the text and outcome they must give. One table of cases serves two tests: the
// first decodes each file from a single input block, the second from blocks so small that codes
// are split between reads. The other tests build their own files for what the table cannot
// express, such as refusals, input that ends early, buffer lengths and the scramble start index.
// Where the order of calls or a failing read matters, a test drives Decoder itself, with
// openCompressed first and decodeNext after it.
struct DecodeCase {
    const char* name;
    Bytes codes;
    std::string text; // what the codes give; its length goes into the header
    uint8_t version = FORMAT_VERSION;
    uint8_t caseFlag = CASE_STORED;
};

// The expected text also sets where decoding stops, because its size goes into the header. With
// "cou" the length is 3, so 01h ("could ") is cut after three characters and the two codes behind
// it are never needed.
void expectDecodes(const DecodeCase& c, size_t inputBlock) {
    SCOPED_TRACE(::testing::Message() << c.name << ": codes " << hex(c.codes) << "version "
                                      << int(c.version) << ", input block " << inputBlock);
    Bytes file =
        handMadeFile(c.codes, {static_cast<uint32_t>(c.text.size()), c.version, c.caseFlag});
    // An output size of 1000 is larger than the longest text in the table (128 characters), so a
    // text comes out in one buffer and a mismatch cannot stem from output splitting.
    DecodedFile decoded = decodeInMemory(file, inputBlock, 1000);
    EXPECT_EQ(decoded.outcome, DecodeOutcome::FINISHED);
    EXPECT_EQ(textOf(decoded.text), c.text) << "as bytes: " << hex(decoded.text);
}

// clang-format off
const DecodeCase DECODE_CASES[] = {
    {"dictionary codes",              {0x01, 0xBA, 0xF9},            "could of the .\r\n"},
    {"2Dh in version 1 is nt",        {0x2D},                        "nt", 1},
    {"2Dh in version 3 is BS _",      {0x2D},                        "\b_", 3},
    {"2Dh in version 2",              {0x2D},                        "\b_", 2},
    {"version 0 reads as version 2",  {0x2D, 0xFF, 0x1D, 0x0F},      "\b_1\r", 0},
    {"literal byte",                  {0x00, 0x41, 0x00, 0x1A},      "A\x1A"},
    {"literal byte C0h and up",       {0x00, 0xC0, 0x00, 0xFF},      "\xC0\xFF"},
    {"literal run of one, 80h-BFh",   {0x00, 0x80, 0x90},            "\x90"},
    {"literal run of three",          {0x00, 0x82, 0x01, 0x02, 0x03}, "\x01\x02\x03"},
    {"blanks",                        {0x3C, 0x02},                  "   "},
    {"carriage returns",              {0x3C, 0x41},                  "\r\r"},
    {"line ends",                     {0x3C, 0x81},                  "\r\n\r\n"},
    {"soft line ends",                {0x3C, 0xC1},                  "\x8D\n\x8D\n"},
    {"64 blanks at most",             {0x3C, 0x3F},                  std::string(64, ' ')},
    {"repeat count drops bit 7",      {0x3E, 0x83, '*'},             "****"},
    {"repeat of 128",                 {0x3E, 0x7F, '='},             std::string(128, '=')},
    {"invert one",                    {0x3A, 0x86, 0x86},            "Hehe"},
    {"blank, invert one",             {0x3B, 0xF5},                  " X"},
    {"dot, two blanks, invert one",   {0xFA, 0xDE},                  ".  The"},
    {"dot, blank, invert one",        {0xFB, 0xDE},                  ". The"},
    {"invert n + 1",                  {0x3D, 0x02, 0xE1, 0xE1},      "THE the "},
    {"blanks lower the count",        {0x3D, 0x03, 0x4B, 0x3C, 0x01, 0x4B, 0x4B}, "A  Aa"},
    {"run of blanks, any form bits",  {0x3A, 0x3C, 0x41, 0x4B},      "  a"},
    {"3Bh in a run: blank uncounted", {0x3D, 0x01, 0x4B, 0x3B, 0x4B, 0x4B}, "A Aa"},
    {"literal q in a run",            {0x3A, 0x00, 0x71, 0x4B},      "Qa"},
    {"literal run from q in a run",   {0x3D, 0x01, 0x00, 0x82, 0x71, 0x61, 0x23}, "QA#"},
    {"repeated q in a run",           {0x3D, 0x01, 0x3E, 0x02, 0x71}, "QQq"},
    {"numeric digits and signs",      {0xFF, 0x0A, 0xBC, 0xFF},      "0 ./"},
    {"numeric pairs",                 {0xFF, 0x5D, 0x1D, 0x2D, 0x3F}, "5-\","},
    {"numeric line end, version 3",   {0xFF, 0x1D, 0x0F},            "1\r\n", 3},
    {"numeric line end, version 2",   {0xFF, 0x1D, 0x0F},            "1\r", 2},
    {"numeric blanks 2 to 17",        {0xFF, 0x1E, 0x0E, 0xFF},      "1  " + std::string(17, ' ')},
    {"end in the high half skips the low", {0xFF, 0x12, 0xFA, 0x4B}, "12a"},
    {"end in the low half",           {0xFF, 0x1F, 0x4B},            "1a"},
    {"codes after the length ignored", {0x01, 0x02, 0x3A},           "cou"},
};
// clang-format on

TEST(CompressDecoder, EveryCodeAsTheTableSaysIt) {
    // Header and codes together stay far below 1000 bytes, so here no code is split between two
    // reads.
    for (const auto& c : DECODE_CASES) expectDecodes(c, 1000);
}

// A block end between any two bytes of a code changes nothing.
TEST(CompressDecoder, CodesCrossInputBlockEnds) {
    for (const auto& c : DECODE_CASES) {
        // The smallest block holds the header and no code; the next five put the first block end
        // behind one to five code bytes. For {3D 01 3E 02 71} a block of HEADER_SIZE + 4 parts the
        // repeat count 02h from the repeated q, so the decoder has to keep both the open repeat
        // and the inversion count over the read.
        for (size_t inputBlock = HEADER_SIZE; inputBlock < HEADER_SIZE + 6; ++inputBlock) {
            expectDecodes(c, inputBlock);
        }
    }
}

TEST(CompressDecoder, CaseFlagD5hInvertsEveryLetterBack) {
    // t, then H and E under the count: "tHE", delivered as "The"
    expectDecodes({"stored inverted", {0xD5, 0x3D, 0x01, 0x86}, "The", 3, CASE_INVERTED}, 100);
    // Inversion works on the decoded text, whatever code a letter came from: dictionary t becomes
    // T, the literal 5Ah (Z) becomes z, and the 0 from code 40h has no case and stays. Clearing
    // CASE_ASCII_BIT must not change any of this.
    expectDecodes({"EBCDIC source, stored inverted",
                   {0xD5, 0x00, 0x5A, 0x40},
                   "Tz0",
                   3,
                   CASE_INVERTED & ~CASE_ASCII_BIT},
                  100);
    // The counterpart without stored inversion: 3Ah turns t into T, and no second inversion may
    // turn it back.
    expectDecodes(
        {"EBCDIC source, stored as it was", {0x3A, 0xD5}, "T", 3, CASE_STORED & ~CASE_ASCII_BIT},
        100);
}

// Inside a case-inversion run only dictionary codes, blanks and the forms of q may stand.
TEST(CompressDecoder, InvalidCodesInAnInversionRunAbandonTheFile) {
    // clang-format off
    const Bytes invalid[] = {
        {0x3A, 0x3A, 0x4B},               // invert one again
        {0x3A, 0x3D, 0x01, 0x4B},         // invert many
        {0x3A, 0xFA, 0x4B},               // dot forms
        {0x3A, 0xFB, 0x4B},
        {0x3A, 0xFF, 0x12},               // numeric mode
        {0x3A, 0x00, 0x41},               // a literal other than q
        {0x3A, 0x00, 0x7A},               // not even z
        {0x3A, 0x00, 0x81, 0x41, 0x71},   // a literal run that does not start with q
        {0x3A, 0x3E, 0x02, 0x41},         // a repeat of anything but q
        {0xFF, 0xD4, 0xFF},               // numeric pair value 4 does not exist
    };
    // clang-format on
    for (const auto& codes : invalid) {
        // The codes are part of the trace because the cases have no names of their own.
        SCOPED_TRACE(::testing::Message() << "codes " << hex(codes));
        // The promised length of 10 keeps the decoder reading. With a length of 0 it would finish
        // before it met the invalid code.
        DecodedFile decoded = decodeInMemory(handMadeFile(codes, {10}), 100, 100);
        EXPECT_EQ(decoded.outcome, DecodeOutcome::INVALID_CODE);
        // Each list goes wrong before it has produced a character, so nothing may be delivered. In
        // {FF D4 FF} the half byte D only opens a pair, and the 4 that should complete it has no
        // meaning.
        EXPECT_TRUE(decoded.text.empty());
    }
}

// The values 80h and FFh would be negative in a signed byte, so the check against 3 has to be
// unsigned to refuse them.
TEST(CompressDecoder, VersionAboveThreeIsRefusedAtOpen) {
    for (uint8_t version : {4, 0x80, 0xFF}) {
        SCOPED_TRACE(::testing::Message() << "version " << int(version));
        // Code 01h gives exactly the 6 characters promised, so the version alone can be the reason
        // for a refusal.
        Bytes file = handMadeFile({0x01}, {6, version});
        DecodedFile decoded = decodeInMemory(file, 100, 100);
        EXPECT_EQ(decoded.outcome, DecodeOutcome::VERSION_REFUSED);
        EXPECT_TRUE(decoded.text.empty());
    }
}

TEST(CompressDecoder, FileEndingBeforeTheLengthIsAnError) {
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each file stops short at a different place. 01h gives 6 characters where 7 are promised; 83h
    // announces a run of four literals but two follow; FFh 12h gives two digits of three. The cut
    // header is filled with zeros because version 0 is accepted, which leaves the missing bytes as
    // the cause.
    const Case cases[] = {
        {"empty file", {}},
        {"version byte only", {3}},
        {"header cut short", Bytes(HEADER_SIZE - 1, 0)},
        {"header alone", handMadeFile({}, {5})},
        {"codes give too little", handMadeFile({0x01}, {7})},
        {"cut inside a literal run", handMadeFile({0x00, 0x83, 'a', 'b'}, {4})},
        {"cut inside numeric mode", handMadeFile({0xFF, 0x12}, {3})},
    };
    for (const auto& c : cases) {
        // A header alone exactly fills a block of HEADER_SIZE, so the end of the input shows only
        // when the next block is asked for. The larger sizes show it as a short first block.
        for (size_t inputBlock : {size_t{HEADER_SIZE}, size_t{HEADER_SIZE} + 1, size_t{100}}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", input block " << inputBlock);
            EXPECT_EQ(decodeInMemory(c.file, inputBlock, 100).outcome, DecodeOutcome::INPUT_ENDED);
        }
    }
}

// A code is present but must not be used. The list of buffer lengths has to be empty: one buffer
// of length 0 would be wrong too.
TEST(CompressDecoder, DecodedLengthZeroDeliversNothing) {
    DecodedFile decoded = decodeInMemory(handMadeFile({0x01}, {0}), 100, 100);
    EXPECT_EQ(decoded.outcome, DecodeOutcome::FINISHED);
    EXPECT_TRUE(decoded.bufferLengths.empty());
}

// The remainder comes first, so that the last buffer ends exactly at the decoded length.
TEST(CompressDecoder, BuffersFollowTheRemainderRule) {
    struct Case {
        uint32_t length, outputSize;
        std::vector<size_t> buffers;
    };
    // The first buffer takes length modulo output size, or a full buffer if that is 0. For 12 and
    // 5 it is 2, then 5 and 5; for 12 and 13 the remainder is the whole text, so a single buffer
    // of 12 comes.
    const Case cases[] = {
        {12, 4, {4, 4, 4}}, // an exact multiple: full buffers only
        {12, 5, {2, 5, 5}}, {12, 12, {12}}, {12, 13, {12}}, {12, 1, std::vector<size_t>(12, 1)},
    };
    Bytes codes = {0x01, 0x03}; // "could would ": the entries cross the buffer ends
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << ", output " << c.outputSize);
        DecodedFile decoded = decodeInMemory(handMadeFile(codes, {c.length}), 100, c.outputSize);
        EXPECT_EQ(decoded.outcome, DecodeOutcome::FINISHED);
        EXPECT_EQ(textOf(decoded.text), "could would ");
        EXPECT_EQ(decoded.bufferLengths, c.buffers);
    }
}

// Each block is descrambled from its own file position; a wrong start index shows.
TEST(CompressDecoder, ScrambleIndexRunsOnAcrossBlocks) {
    // Equal codes make a slip visible: the text is blank throughout only if each byte was
    // descrambled with its own index.
    Bytes codes(300, 0xFE); // 300 blanks
    for (uint8_t start : {0x00, 0x5B, 0xFF}) {
        SCOPED_TRACE(::testing::Message() << "start index " << int(start));
        Bytes file = handMadeFile(codes, {300, FORMAT_VERSION, CASE_STORED, start});
        // With a header of 12 bytes, the first block holds 1, 88 or 256 codes, and 400 takes the
        // whole file at once.
        for (size_t inputBlock : {13, 100, 268, 400}) {
            DecodedFile decoded = decodeInMemory(file, inputBlock, 300);
            EXPECT_EQ(textOf(decoded.text), std::string(300, ' ')) << "input block " << inputBlock;
        }
        // Only the stored index changes; the codes stay scrambled for the old one. This shows that
        // the header's index is really used, since a decoder that ignored it would still give
        // blanks.
        file[HEADER_START_INDEX] ^= 1;
        EXPECT_NE(textOf(decodeInMemory(file, 100, 300).text), std::string(300, ' '));
    }
}

TEST(CompressDecoder, AFailureStaysForEveryLaterCall) {
    Bytes file = handMadeFile({0x3A, 0x3A}, {5});
    Bytes input(file);
    MemoryInput rest(file, file.size());
    Decoder decoder;
    // Opening succeeds although the codes are invalid, because they are not judged until
    // decodeNext. The whole file is already in input, so rest starts at its end and has nothing to
    // add.
    ASSERT_EQ(decoder.openCompressed(input, file.size(), 10, rest), DecodeOutcome::READY);
    Bytes out(10);
    EXPECT_EQ(decoder.decodeNext(out).outcome, DecodeOutcome::INVALID_CODE);
    // The second call must repeat the failure and not go on with the bytes behind the invalid
    // code.
    EXPECT_EQ(decoder.decodeNext(out).outcome, DecodeOutcome::INVALID_CODE);
}

TEST(CompressDecoder, AReadFailureIsPassedOn) {
    struct FailingInput : CompressedInput {
        // No bytes and the failure flag set. Without the flag, a read of no bytes would mean the
        // end of the input.
        BlockRead readBlock(std::span<uint8_t>) override { return {0, true}; }
    } failing;
    Bytes file = handMadeFile(Bytes(50, 0xFE), {50});
    // Twenty bytes are the header and 8 of the 50 codes, so the decoder must ask for more before
    // it can deliver the promised length.
    Bytes input(file.begin(), file.begin() + 20);
    Decoder decoder;
    ASSERT_EQ(decoder.openCompressed(input, input.size(), 100, failing), DecodeOutcome::READY);
    Bytes out(100);
    // The outcome must not be INPUT_ENDED, which would blame a damaged file for a failed read.
    EXPECT_EQ(decoder.decodeNext(out).outcome, DecodeOutcome::READ_FAILED);
}

TEST(CompressCodeTable, DictionaryIsStoredAsOneTextOf643Bytes) {
    const DictionaryEntries& v3 = dictionaryEntries(3);
    const DictionaryEntries& v1 = dictionaryEntries(1);
    auto text = [](const DictionaryEntry& entry) {
        // The view points into DICTIONARY and copies nothing, so an entry's offset and length are
        // tested against the shared text itself.
        return std::string_view(DICTIONARY.text.data() + entry.offset, entry.length);
    };
    EXPECT_EQ(text(v3[CODE_UNDERLINE]), "\b_");
    EXPECT_EQ(text(v1[CODE_UNDERLINE]), "nt");
    // Both versions use the same text: version 3 points to the two bytes "\b_" and version 1 to
    // the "nt" right behind them, hence the distance of 2.
    EXPECT_EQ(v3[CODE_UNDERLINE].offset + 2, v1[CODE_UNDERLINE].offset) << "the pair sits before";
    EXPECT_EQ(text(v3[0xFF - 1]), " ");
    EXPECT_EQ(text(v3[0xBA]), "of the ");
    EXPECT_EQ(v3[0xF8].offset + v3[0xF8].length + 3 + 2 + 2 + 1, DICTIONARY_TEXT_SIZE)
        << "\"you \", \".\\r\\n\", \", \", \"\\r\\n\", \" \" close the text";
    int escapes = 0;
    // An escape has no text and so length 0. The nine are 00h, 3Ah to 3Eh, FAh, FBh and FFh; 2Dh
    // is not among them, as it has a text in both versions.
    for (unsigned code = 0; code < 256; ++code) escapes += v3[code].length == 0;
    EXPECT_EQ(escapes, 9);
}

} // namespace
} // namespace retka::module
