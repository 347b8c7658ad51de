// The compressor's coding decisions, each as the exact code sequence it must give. The same
// text must always give the same code stream, so every rule of the coding loop is pinned here.
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using namespace compress_testing;

// Pins the compressor's output byte by byte: a text goes in and the code stream, taken out of the
// file and descrambled, must equal a sequence written by hand. The table rows also go back through
// the decoder, so a row shows both the choice made and that it can be undone. Separate tests cover
// the limit on a run of capitals, the twelve header bytes, and the encoder used block by block
// with a sink of its own. That last use has a fixed order: begin, then fill sourceBlock and call
// codeSourceBlock until the text is used up, then finish.
struct CodingCase {
    const char* name;
    std::string text;
    Bytes codes;
    // Rows that leave out the last two fields get this block size and the lower-case setting. The
    // row with 13 makes "could wouldthe " break after its "th", so "the " cannot be taken as one
    // entry: D6h and 71h come out in place of E1h.
    uint32_t blockSize = SMALLEST_BUFFER;
    CaseOptimisation caseSetting = CaseOptimisation::LOWER;
};

// Neighbours always differ, so the text has no repeat to shorten, and both characters are coded as
// literals; it comes out as literal runs of at most 64. With 65 the last character is '#', which
// is the 23h left over in the table.
std::string alternating(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += i % 2 ? '$' : '#';
    return text;
}

// The second byte holds the length less one on top of LITERAL_RUN: "#$" gives 00h, 81h, 23h, 24h,
// and 64 characters give BFh. The text must have 1 to 64 characters, as a longer one would pass
// BFh, and C0h in that place is a literal of its own.
Bytes literalRun(std::string_view text) {
    Bytes codes = {CODE_LITERAL, static_cast<uint8_t>(LITERAL_RUN + text.size() - 1)};
    codes.insert(codes.end(), text.begin(), text.end());
    return codes;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// clang-format off
const CodingCase CODING_CASES[] = {
    // capitals
    {"T and he-blank: 3Ah and the 4-byte entry", "The ",   {0x3A, 0xE1}},
    {"NOTE: the colon stops the count",  "NOTE:",          {0x3D, 0x03, 0xAB, 0xB0, 0xD9, 0x00, 0x3A}},
    {"blanks count with the capitals",   "A B c",          {0x3D, 0x03, 0x4D, 0x5C, 0xFE, 0x62}},
    {"qu of a capital word",             "QUIET",          {0x3D, 0x04, 0xC1, 0x8F, 0x70, 0xD5}},
    {"q without u is a literal",         "QX",             {0x3D, 0x01, 0x00, 0x71, 0xF5}},
    {"case setting U codes capitals as lower case", "HELLO WORLD",
        {0x86, 0x9D, 0xA1, 0xFE, 0x37, 0x9D, 0x6A}, SMALLEST_BUFFER, CaseOptimisation::UPPER},
    // blanks
    {"one blank",                        "a b",            {0x4D, 0x5C}},
    {"blanks are a run",                 "   x",           {0x3C, 0x02, 0xF5}},
    {"one blank before a capital",       " X",             {0x3B, 0xF5}},
    {"the last blank before a capital",  "   X",           {0x3C, 0x01, 0x3B, 0xF5}},
    {"64 blanks in one run",             std::string(64, ' ') + "x", {0x3C, 0x3F, 0xF5}},
    {"65 blanks take two",               std::string(65, ' ') + "x", {0x3C, 0x3F, 0xFE, 0xF5}},
    // punctuation
    {"comma and blank",                  "x, y",           {0xF5, 0xFC, 0xF6}},
    {"comma alone",                      "x,y",            {0xF5, 0x00, 0x2C, 0xF6}},
    {"dot and line end",                 "x.\r\n",         {0xF5, 0xF9}},
    {"dot, blank and capital",           "x. The",         {0xF5, 0xFB, 0xDE}},
    {"dot, two blanks and capital",      "x.  The",        {0xF5, 0xFA, 0xDE}},
    {"dots are a repeat",                "...",            {0x3E, 0x02, 0x2E}},
    {"dot alone",                        "x.y",            {0xF5, 0x3F, 0xF6}},
    {"apostrophe, quote, semicolon",     "'\";",           {0x4A, 0x0D, 0x0F}},
    {"40 hyphens",                       std::string(40, '-'), {0x3E, 0x27, 0x2D}},
    {"two hyphens",                      "--",             {0x04, 0x04}},
    {"three hyphens",                    "---",            {0x3E, 0x02, 0x2D}},
    {"three tabs",                       "\t\t\t",         {0x22, 0x22, 0x22}},
    {"four tabs",                        "\t\t\t\t",       {0x3E, 0x03, 0x09}},
    {"backspace and underscore",         "\b_",            {0x2D}},
    {"backspace alone",                  "\bx",            {0x00, 0x08, 0xF5}},
    // line ends
    {"CR LF",                            "\r\n",           {0xFD}},
    {"three CR LF",                      "\r\n\r\n\r\n",   {0x3C, 0x82}},
    {"two CR",                           "\r\r",           {0x3C, 0x41}},
    {"CR alone",                         "\rx",            {0x00, 0x0D, 0xF5}},
    {"LF alone",                         "\nx",            {0x00, 0x0A, 0xF5}},
    {"soft line end",                    "\x8D\n",         {0x3C, 0xC0}},
    {"two soft line ends",               "\x8D\n\x8D\n",   {0x3C, 0xC1}},
    {"8Dh alone",                        "\x8Dx",          {0x00, 0x80, 0x8D, 0xF5}},
    // digits
    {"1, comma and three digits: numeric", "1,234",        {0xFF, 0x1D, 0x32, 0x34, 0xFF}},
    {"digit before a letter",            "1a",             {0x41, 0x4B}},
    {"numeric blanks",                   "1 2  3",         {0xFF, 0x1A, 0x2E, 0x03, 0xFF}},
    {"numeric: 16 blanks a pair",        "1" + std::string(17, ' ') + "2", {0xFF, 0x1E, 0xEA, 0x2F}},
    {"CR without LF ends numeric mode",  "12.\r3",         {0xFF, 0x12, 0xBF, 0x00, 0x0D, 0x43}},
    {"numeric line end and signs",       "12-\r\n\"/",     {0xFF, 0x12, 0xD1, 0xD0, 0xD2, 0xCF}},
    {"LF is no numeric character",       "1\r\n-",         {0x41, 0xFD, 0x04}},
    // 1Ah
    {"a final 1Ah stays",                "x\x1A",          {0xF5, 0x00, 0x1A}},
    {"1Ah inside",                       "a\x1A" "b",      {0x4B, 0x00, 0x1A, 0x5C}},
    // repeats and literal runs
    {"other characters repeat",          "ZZ",             {0x3E, 0x01, 0x5A}},
    {"q then a is a run",                "qa",             {0x00, 0x81, 0x71, 0x61}},
    {"qu is an entry",                   "qu",             {0xC1}},
    {"80h-BFh alone",                    "\x90",           {0x00, 0x80, 0x90}},
    {"C0h alone",                        "\xC0",           {0x00, 0xC0}},
    {"run takes a stopper before a literal pair", "#$x%&!", literalRun("#$x%&!")},
    {"run ends before three stoppers",   "#$xyzbc",
        join({literalRun("#$"), {0xF5, 0xF6, 0x00, 0x7A, 0x5C, 0x62}})},
    {"run ends before literal and stopper", "#$xyz!",
        join({literalRun("#$"), {0xF5, 0xF6}, literalRun("z!")})},
    {"run ends at 1Ah ahead",            "#$x%\x1A",
        join({literalRun("#$"), {0xF5, 0x00, 0x25, 0x00, 0x1A}})},
    {"five copies stay in the run",      "#@@@@@@",        literalRun("#@@@@@@")},
    {"six copies end the run",           "#@@@@@@@",       join({literalRun("#@"), {0x3E, 0x05, 0x40}})},
    {"a run of 64 uses BFh",             alternating(64),  literalRun(alternating(64))},
    {"a run of 65 needs two",            alternating(65),  join({literalRun(alternating(64)), {0x00, 0x23}})},
    // blocks
    {"a match never spans two blocks",   "could wouldthe ", {0x01, 0xED, 0xB2, 0x9D, 0x6A, 0xD6, 0x71}, 13},
    {"the same text in one block",       "could wouldthe ", {0x01, 0xED, 0xB2, 0x9D, 0x6A, 0xE1}},
};
// clang-format on

TEST(CompressCoding, EachDecisionGivesItsCodes) {
    for (const auto& c : CODING_CASES) {
        SCOPED_TRACE(::testing::Message() << c.name << ": text " << hex(bytesOf(c.text)));
        EncoderSettings settings = settingsWithBlock(c.blockSize);
        settings.caseOptimisation = c.caseSetting;
        EncodedFile file = encodeInMemory(bytesOf(c.text), settings);
        ASSERT_EQ(file.outcome, EncodeOutcome::DONE);
        // Compared as hex strings so that a failure prints both streams. hex stops after 200
        // bytes, so a row's codes must not be longer than that to be compared in full; the longest
        // here is 68 bytes, for 65 alternating characters.
        EXPECT_EQ(hex(codeStreamOf(file.bytes)), hex(c.codes));
        EXPECT_EQ(textOf(decodeInMemory(file.bytes, c.blockSize, c.blockSize).text), c.text);
    }
}

TEST(CompressCoding, CapitalsCountSixtyFourAtMost) {
    std::string capitals(70, 'A');
    // The count is stored less one, so 63 announces 64 capitals. The other 6 of the 70 need a
    // second announcement with 5, and 4Bh is the code of a plain 'a', as in the table.
    Bytes expected = {CODE_INVERT_MANY, 63};
    expected.insert(expected.end(), 64, 0x4B);
    expected.insert(expected.end(), {CODE_INVERT_MANY, 5});
    expected.insert(expected.end(), 6, 0x4B);
    EncodedFile file = encodeInMemory(bytesOf(capitals), settingsWithBlock(SMALLEST_BUFFER));
    EXPECT_EQ(hex(codeStreamOf(file.bytes)), hex(expected));
}

TEST(CompressCoding, HeaderAsTheCompressorWritesIt) {
    struct Case {
        CaseOptimisation caseSetting;
        bool ebcdic;
        // The EBCDIC setting takes 80h off the flag: CCh becomes 4Ch and D5h becomes 55h.
        uint8_t flag;
    };
    const Case cases[] = {
        {CaseOptimisation::LOWER, false, 0xCC},
        {CaseOptimisation::UPPER, false, 0xD5},
        {CaseOptimisation::LOWER, true, 0x4C},
        {CaseOptimisation::UPPER, true, 0x55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flag " << std::hex << int(c.flag));
        EncoderSettings settings = settingsWithBlock(SMALLEST_BUFFER);
        settings.caseOptimisation = c.caseSetting;
        settings.ebcdicSource = c.ebcdic;
        settings.extension = {'T', 'X', 0};
        settings.startIndex = 0x9A;
        // The text has 13 characters, so the decoded length reads 13, 0, 0, low byte first. The
        // file must stay under 256 bytes, because the expected target length is given by its low
        // byte with two zeros after it.
        EncodedFile file = encodeInMemory(bytesOf("Words, words."), settings);
        ASSERT_GE(file.bytes.size(), size_t{HEADER_SIZE});
        EXPECT_EQ(hex(Bytes(file.bytes.begin(), file.bytes.begin() + HEADER_SIZE)),
                  hex({3, static_cast<uint8_t>(file.bytes.size()), 0, 0, 13, 0, 0, c.flag, 'T', 'X',
                       0, 0x9A}));
    }
}

// Blocks of the code stream go out as they fill; the header stays readable in the first.
TEST(CompressCoding, CodeBlocksAreTheBufferSizeAndScrambledAfterTheHeader) {
    // A span owns no bytes, so each block is copied at once; the recorded blocks then stay valid
    // whatever the encoder does with its buffer. Returning true lets the coding go on.
    struct BlockRecorder : CodeBlockSink {
        std::vector<Bytes> blocks;
        bool writeCodeBlock(std::span<const uint8_t> block) override {
            blocks.emplace_back(block.begin(), block.end());
            return true;
        }
    } sink;
    Bytes text = randomText(TextKind::Prose, 5000, 5);
    Encoder encoder;
    ASSERT_EQ(encoder.begin(settingsWithBlock(SMALLEST_BUFFER), 5000, sink), EncodeOutcome::DONE);
    // The 5000 characters go in as 2000, 2000 and 1000. The step must match the room sourceBlock
    // gives: with less room the copy would be cut short while the step still went on by 2000, and
    // text would be lost.
    for (size_t at = 0; at < text.size(); at += SMALLEST_BUFFER) {
        auto room = encoder.sourceBlock();
        size_t length = std::min<size_t>(room.size(), text.size() - at);
        std::copy_n(text.begin() + static_cast<long>(at), length, room.begin());
        ASSERT_EQ(encoder.codeSourceBlock(length), EncodeOutcome::DONE);
    }
    ASSERT_EQ(encoder.finish(), EncodeOutcome::DONE);
    ASSERT_GE(sink.blocks.size(), 2u);
    size_t total = 0;
    for (size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), SMALLEST_BUFFER) << "block " << i;
        total += sink.blocks[i].size();
    }
    total += sink.blocks.back().size();
    EXPECT_EQ(encoder.targetLength(), total);
    EXPECT_EQ(sink.blocks[0][HEADER_VERSION], 3);
    EXPECT_EQ(readLength24(&sink.blocks[0][HEADER_DECODED_LENGTH]), 5000u);
    // The first block left before the whole length was known, so the length is asked for
    // afterwards, in the header's 24-bit form.
    auto field = encoder.targetLengthField();
    EXPECT_EQ(readLength24(field.data()), total);
}

TEST(CompressCoding, AStoppedWriteStopsTheCoding) {
    struct RefusingSink : CodeBlockSink {
        int calls = 0;
        // The first block is taken and the second refused; a third call would still be counted and
        // so would fail the last check.
        bool writeCodeBlock(std::span<const uint8_t>) override { return ++calls < 2; }
    } sink;
    // Evenly spread bytes offer little to shorten, so 9000 of them fill two blocks of 2000 well
    // before the text ends.
    Bytes text = randomText(TextKind::AllBytes, 9000, 1);
    Encoder encoder;
    ASSERT_EQ(encoder.begin(settingsWithBlock(SMALLEST_BUFFER), 9000, sink), EncodeOutcome::DONE);
    EncodeOutcome outcome = EncodeOutcome::DONE;
    for (size_t at = 0; at < text.size() && outcome == EncodeOutcome::DONE; at += SMALLEST_BUFFER) {
        auto room = encoder.sourceBlock();
        size_t length = std::min<size_t>(room.size(), text.size() - at);
        std::copy_n(text.begin() + static_cast<long>(at), length, room.begin());
        outcome = encoder.codeSourceBlock(length);
    }
    EXPECT_EQ(outcome, EncodeOutcome::WRITE_STOPPED);
    // The refusal is remembered: finish gives the same outcome and does not write the rest.
    EXPECT_EQ(encoder.finish(), EncodeOutcome::WRITE_STOPPED);
    EXPECT_EQ(sink.calls, 2) << "nothing more is written after the refusal";
}

} // namespace
} // namespace retka::module
