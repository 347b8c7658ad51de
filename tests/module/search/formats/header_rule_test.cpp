// The header rule of each program code: where the text starts (and ends), a signature that
// does not match, and headers that leave no text.
#include "module/search/formats/header_rule.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using formats_test::Bytes;

// Writes a 16-bit value with its low byte first and returns the changed copy, so calls can be
// nested. Bytes that are too short grow with zeros up to the end of the word.
Bytes withWord(Bytes bytes, size_t at, uint16_t value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    return bytes;
}

// The header length is the word at 8 and the record length the word at 10, so a size below 12
// would be enlarged.
Bytes dbaseFile(uint16_t headerLength, uint16_t recordLength, size_t size) {
    Bytes file(size, 'x');
    return withWord(withWord(file, 8, headerLength), 10, recordLength);
}

// The end of the text is a 32-bit value, written as two words at 14 and 16: 300 is stored as 2Ch
// 01h 00h 00h. Without signature, only the lowest byte of the first word differs, which shows that
// a near match is refused.
Bytes wordFile(uint32_t textEnd, size_t size, bool signature = true) {
    Bytes file(size, 'x');
    file = withWord(file, 0, signature ? 0xBE31 : 0xBE32);
    file = withWord(file, 2, 0);
    file = withWord(file, 4, 0xAB00);
    file = withWord(file, 14, static_cast<uint16_t>(textEnd));
    return withWord(file, 16, static_cast<uint16_t>(textEnd >> 16));
}

// The size must be at least that of the header, because std::copy writes into the file without
// enlarging it. The document area then replaces the zeros at 4 and 5.
Bytes wordPerfect5File(uint16_t documentArea, size_t size, uint8_t fileType = 0x0A) {
    Bytes file(size, 'x');
    const uint8_t header[10] = {0xFF, 'W', 'P', 'C', 0, 0, 0, 0, 0x01, fileType};
    std::copy(std::begin(header), std::end(header), file.begin());
    return withWord(file, 4, documentArea);
}

// A beginning-of-file record, then records of the given types and lengths.
Bytes lotusFile(std::initializer_list<std::pair<uint8_t, uint16_t>> records,
                uint16_t beginningLength = 2) {
    // The first record has type 0, a length and two bytes of contents, 6 bytes in all. A
    // beginningLength other than 2 changes only the length field, which is enough to make the
    // signature fail.
    Bytes file = {0x00, 0x00, static_cast<uint8_t>(beginningLength), 0x00, 0x04, 0x06};
    for (auto [type, length] : records) {
        Bytes record = {type, 0x00, static_cast<uint8_t>(length),
                        static_cast<uint8_t>(length >> 8)};
        // Four bytes of type and length, then the contents filled with 'r'. A length of 0 leaves
        // just the four.
        record.resize(4 + length, 'r');
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}

// Compares the whole rule: outcome, text start, text end and record length, the last of which only
// dBase sets.
TEST(HeaderRuleTest, ByProgramCode) {
    using enum HeaderOutcome;
    struct Case {
        const char* what;
        uint8_t programCode;
        uint16_t profileHeader;
        Bytes file;
        HeaderRule expected;
    };
    // PlainText starts at 0 and runs to the end of the file, even when the profile has a header
    // length, and NoText has zeros throughout. In the first Lotus case the records before the
    // label take 6 + 12 + 7 = 25 bytes, so the text starts at its length field, 27, and ends at
    // 41. A dBase header of 99 in 100 bytes puts the start at 100, the file's end, so no text is
    // left. A Word file too short for its header fields becomes plain text, while a dBase one has
    // no text.
    const Case cases[] = {
        {"dBase: after the first deletion mark",
         0x14,
         0,
         dbaseFile(97, 23, 200),
         {Text, 98, 200, 23}},
        {"dBase without record length", 0x14, 0, dbaseFile(40, 0, 100), {Text, 41, 100, 0}},
        {"dBase shorter than its header fields", 0x14, 0, Bytes(11, 0), {NoText, 0, 0, 0}},
        {"dBase header covers the file", 0x14, 0, dbaseFile(99, 10, 100), {NoText, 0, 0, 0}},
        {"Word: the text ends inside the file", 0x06, 128, wordFile(300, 400), {Text, 128, 300, 0}},
        {"Word: an end beyond the file", 0x06, 128, wordFile(900, 400), {Text, 128, 400, 0}},
        {"Word without signature", 0x06, 128, wordFile(300, 400, false), {PlainText, 0, 400, 0}},
        {"Word shorter than its header", 0x06, 128, Bytes(17, 'a'), {PlainText, 0, 17, 0}},
        {"Word: the text ends at the header", 0x06, 128, wordFile(128, 400), {NoText, 0, 0, 0}},
        {"WordPerfect 5: the document area",
         0x16,
         0,
         wordPerfect5File(0x120, 500),
         {Text, 0x120, 500, 0}},
        {"WordPerfect 5 of another file type",
         0x16,
         0,
         wordPerfect5File(0x120, 500, 0x0B),
         {PlainText, 0, 500, 0}},
        {"WordPerfect 5 without signature", 0x16, 0, Bytes(64, 'a'), {PlainText, 0, 64, 0}},
        {"WordPerfect 5 prefix covers the file",
         0x16,
         0,
         wordPerfect5File(600, 500),
         {NoText, 0, 0, 0}},
        {"Lotus: at the length of the first text record",
         0x0C,
         2,
         lotusFile({{0x06, 8}, {0x08, 3}, {0x0F, 12}}),
         {Text, 6 + 12 + 7 + 2, 6 + 12 + 7 + 16, 0}},
        {"Lotus: a footer is a text record",
         0x0C,
         2,
         lotusFile({{0x25, 5}, {0x0F, 12}}),
         {Text, 8, 6 + 9 + 16, 0}},
        {"Lotus: no text record", 0x0C, 2, lotusFile({{0x06, 8}, {0x01, 0}}), {NoText, 0, 0, 0}},
        {"Lotus: the file ends before a text record",
         0x0C,
         2,
         lotusFile({{0x06, 8}}),
         {NoText, 0, 0, 0}},
        {"Lotus without beginning record",
         0x0C,
         2,
         lotusFile({{0x0F, 12}}, 3),
         {PlainText, 0, 6 + 16, 0}},
        {"other formats: the profile's length",
         0x07,
         2688,
         Bytes(3000, 0x40),
         {Text, 2688, 3000, 0}},
        {"the profile's header covers the file", 0x07, 4224, Bytes(3000, 0x40), {NoText, 0, 0, 0}},
        {"no header at all", 0x00, 0, Bytes(10, 'a'), {Text, 0, 10, 0}},
        {"an empty file has no text", 0x00, 0, Bytes(), {NoText, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader works on the case's own bytes, and the size passed next to it has to be that
        // of the same file.
        MemoryHeaderReader reader(c.file);
        EXPECT_EQ(applyHeaderRule(c.programCode, c.profileHeader,
                                  static_cast<uint32_t>(c.file.size()), reader),
                  c.expected);
    }
}

// A failed read is not the same as a signature that doesn't match. A Word file that is read but
// not recognised is plain text, while one whose header can't be read has no text.
TEST(HeaderRuleTest, AHeaderThatCannotBeReadLeavesNoText) {
    class FailingReader final : public HeaderReader {
    public:
        int32_t readAt(uint32_t, std::span<uint8_t>) override { return -1; }
    };
    // These are the codes whose rules read the file itself. The size of 1000 would hold any of
    // their headers, so only the failing reader can lead to NoText.
    for (uint8_t programCode : {0x14, 0x06, 0x16, 0x0C}) {
        SCOPED_TRACE(::testing::Message() << "program code " << int(programCode));
        FailingReader reader;
        EXPECT_EQ(applyHeaderRule(programCode, 0, 1000, reader).outcome, HeaderOutcome::NoText);
    }
}

} // namespace
} // namespace retka::module
