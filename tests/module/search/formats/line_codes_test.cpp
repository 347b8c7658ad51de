// The line-end and paragraph codes of a profile turned into CR and LF, the line-end setting,
// the paragraph tail, the block translation and the end-of-paragraph test.
#include "module/search/formats/line_codes.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

// The lists must fit the profile's code arrays. The counts say how many entries are in use, so an
// empty list is a count of 0.
CurrentProfile profileWithCodes(std::vector<uint8_t> lineEnd, std::vector<uint8_t> paragraphEnd) {
    CurrentProfile profile;
    profile.lineEndCount = static_cast<uint8_t>(lineEnd.size());
    std::copy(lineEnd.begin(), lineEnd.end(), profile.lineEndCodes.begin());
    profile.paragraphEndCount = static_cast<uint8_t>(paragraphEnd.size());
    std::copy(paragraphEnd.begin(), paragraphEnd.end(), profile.paragraphEndCodes.begin());
    return profile;
}

// Copies the codes into a vector so that they compare directly with the expected lists of the
// tables.
std::vector<uint8_t> listOf(const CodeList& list) {
    return std::vector<uint8_t>(list.view().begin(), list.view().end());
}

// Set-up brings CR and LF into the two lists. A code found in both becomes CR. Otherwise the list
// without a break gets the one the other list lacks: with 13 in the line-end list, paragraph code
// 17 becomes 10. With no break in either list, line ends become LF and paragraph ends CR.
TEST(LineCodesTest, SetUp) {
    using enum TranslationCase;
    struct Case {
        const char* what;
        std::vector<uint8_t> lineEnd, paragraphEnd;
        // The byte value that counts as a CR besides 13. With sentinel 0Bh, code 141 becomes 11
        // beside an LF, but is translated to CR when it stands alone.
        uint8_t sentinel;
        TranslationCase translation;
        // The lists as they read after translation, since the end-of-paragraph test compares them
        // with text that is already translated.
        std::vector<uint8_t> lineEndAfter, paragraphEndAfter;
        // 0 when both lists hold LF, 1 when there is a CR but no LF, 2 when one list breaks at CR
        // and the other at LF. The line counter takes the same numbers.
        uint8_t setting;
        // How many paragraph codes follow the last break in the list: {20, 13, 15} gives 1 for the
        // 15, {20, 13, 10} gives 0 because the LF closes the pair.
        uint8_t tail;
    };
    // The choice of a paragraph code, traced: in {9, 7, 9} the 7 occurs once and the 9 twice, so 7
    // becomes LF and the last 9 is the tail. In {7, 9} with line ends {7, 13}, 7 is ruled out
    // because it also ends lines, so 9 becomes LF.
    const Case cases[] = {
        {"ASCII (editor)", {13, 10}, {13, 10}, 0x8D, None, {13, 10}, {13, 10}, 0, 0},
        {"soft return and LF", {141, 10}, {13, 10}, 0x8D, None, {141, 10}, {13, 10}, 0, 0},
        {"soft return and LF, sentinel 0Bh",
         {141, 10},
         {13, 10},
         0x0B,
         None,
         {11, 10},
         {13, 10},
         0,
         0},
        {"Symphony", {0, 15}, {20, 0, 15}, 0x8D, ToCr, {13, 15}, {20, 13, 15}, 1, 1},
        {"MultiMate", {}, {174}, 0x8D, ToCr, {}, {13}, 1, 0},
        {"no paragraph codes", {}, {}, 0x8D, None, {}, {13}, 1, 0},
        {"BankStreet", {}, {13}, 0x8D, None, {}, {13}, 1, 0},
        {"Palantir: only LF ends lines", {10}, {13, 10}, 0x8D, None, {10}, {13, 10}, 0, 0},
        {"WordPerfect", {13}, {10}, 0x0B, None, {13}, {10}, 2, 0},
        {"only the line-end list has CR", {13}, {17}, 0x8D, ToLf, {13}, {10}, 2, 0},
        {"only the line-end list has LF", {10}, {29}, 0x8D, ToCr, {10}, {13}, 2, 0},
        {"only the paragraph list has CR", {1}, {13}, 0x8D, ToLf, {10}, {13}, 2, 0},
        {"only the paragraph list has LF", {1}, {10}, 0x8D, ToCr, {13}, {10}, 2, 0},
        {"Volkswriter", {13, 10}, {20, 13, 10}, 0x8D, None, {13, 10}, {20, 13, 10}, 0, 0},
        {"DisplayWrite: neither list, no shared code",
         {133},
         {134},
         0x8D,
         ToLfAndCr,
         {10},
         {13},
         2,
         0},
        {"Pfs:Pro. Write", {1}, {0}, 0x8D, ToLfAndCr, {10}, {13}, 2, 0},
        {"Q & A", {}, {255, 1}, 0x8D, ToCr, {}, {13, 1}, 1, 1},
        {"Framework", {13}, {0, 1}, 0x8D, ToLf, {13}, {10, 1}, 2, 1},
        {"a code shared by both lists becomes CR",
         {5, 5},
         {6, 5, 6},
         0x8D,
         ToCr,
         {13, 13},
         {6, 13, 6},
         1,
         1},
        {"the paragraph code that occurs least is chosen",
         {13},
         {9, 7, 9},
         0x8D,
         ToLf,
         {13},
         {9, 10, 9},
         2,
         1},
        {"a paragraph code that also ends lines is not chosen",
         {7, 13},
         {7, 9},
         0x8D,
         ToLf,
         {7, 13},
         {7, 10},
         2,
         0},
        {"sentinel 0Bh counts as CR", {11}, {10}, 0x0B, None, {11}, {10}, 2, 0},
        {"a soft return equal to the sentinel is a CR", {141}, {10}, 0x8D, None, {141}, {10}, 2, 0},
        {"a soft return that is not the sentinel is no break",
         {141},
         {10},
         0x0B,
         ToCr,
         {13},
         {10},
         2,
         0},
        {"a paragraph code after its soft return",
         {13},
         {141, 9},
         0x8D,
         None,
         {13},
         {141, 9},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineCodes codes = setUpLineCodes(profileWithCodes(c.lineEnd, c.paragraphEnd), c.sentinel);
        EXPECT_EQ(codes.translation, c.translation);
        EXPECT_EQ(listOf(codes.lineEnd), c.lineEndAfter);
        EXPECT_EQ(listOf(codes.paragraphEnd), c.paragraphEndAfter);
        EXPECT_EQ(codes.lineEndSetting, c.setting);
        EXPECT_EQ(codes.paragraphTail, c.tail);
    }
}

// Translation replaces bytes in place, one for one, so the block keeps its length. In the Symphony
// case 00h changes both in the line end and inside the paragraph code, while 0Fh and 14h stay.
TEST(LineCodesTest, TranslateBlock) {
    struct Case {
        const char* what;
        std::vector<uint8_t> lineEnd, paragraphEnd;
        // A literal with an embedded 00h needs the s suffix, or the string would end at that byte.
        std::string block, expected;
    };
    const Case cases[] = {
        {"Symphony: every 00h becomes CR",
         {0, 15},
         {20, 0, 15},
         "a\0b\x0F\x14\0\x0F"s,
         "a\rb\x0F\x14\r\x0F"},
        {"MultiMate's return", {}, {174}, "one\xAEtwo", "one\rtwo"},
        {"DisplayWrite's two codes",
         {133},
         {134},
         "a\x85"
         "b\x86"
         "c",
         "a\nb\rc"},
        {"no translation", {13, 10}, {13, 10}, "a\xAE\x85\r\n", "a\xAE\x85\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineCodes codes = setUpLineCodes(profileWithCodes(c.lineEnd, c.paragraphEnd), 0x8D);
        Bytes block = bytesOf(c.block);
        translateBlock(codes, block, 0);
        EXPECT_EQ(printable(textOf(block)), printable(c.expected));
    }
}

TEST(LineCodesTest, FixedLengthRecordsEndWithLfInEveryBlock) {
    // Text starts at offset 98 (after the first deletion mark); records of 10 bytes.
    LineCodes codes = setUpLineCodes(profileWithCodes({13, 10}, {13, 10}), 0x8D);
    // The first record's mark is at 97, so its nine text bytes are 98 to 106, and 107, the next
    // record's mark, becomes the LF.
    useFixedLengthRecords(codes, 98, 10);
    EXPECT_EQ(codes.translation, TranslationCase::FixedRecords);
    Bytes file(150, 'x');
    // Blocks as the scan cuts them: 150 = 2 x 64 + 22.
    for (auto [start, length] : {std::pair{0u, 22u}, {22u, 64u}, {86u, 64u}}) {
        // The offset passed along ties the block to the record grid: in the block from 86, the LF
        // for 107 belongs at index 21. The two blocks before it end below 98 and must stay as they
        // are.
        translateBlock(codes, std::span<uint8_t>(file).subspan(start, length), start);
    }
    for (size_t offset = 0; offset < file.size(); ++offset) {
        // The first condition also guards the unsigned subtraction, which would wrap below 97. The
        // ends are 107, 117, 127, 137 and 147.
        bool recordEnd = offset >= 98 && (offset - 97) % 10 == 0;
        EXPECT_EQ(file[offset], recordEnd ? 0x0A : 'x') << "offset " << offset;
    }
}

TEST(LineCodesTest, NoRecordLengthKeepsTheProfileTranslation) {
    LineCodes codes = setUpLineCodes(profileWithCodes({}, {174}), 0x8D);
    // A record length of 0 means there are no fixed records, so the call must leave 174 becoming
    // CR.
    useFixedLengthRecords(codes, 98, 0);
    EXPECT_EQ(codes.translation, TranslationCase::ToCr);
}

// The text around a position, as the line formatter sees it.
class TextAt final : public TextAround {
public:
    // Distance 0 is the byte at position. The text is held by value, so a temporary can be passed
    // in.
    TextAt(std::string text, size_t position) : text_(std::move(text)), position_(position) {}
    // Returns -1 on either side of the text, which lets a test look back past the start without a
    // bounds check of its own.
    int byteAt(int32_t distance) const override {
        // Signed 64-bit arithmetic keeps a distance before the start negative instead of wrapping
        // to a huge index.
        auto at = static_cast<int64_t>(position_) + distance;
        if (at < 0 || at >= static_cast<int64_t>(text_.size())) return -1;
        // The cast to unsigned keeps byte FFh at 255, distinct from the -1 for no byte.
        return static_cast<uint8_t>(text_[static_cast<size_t>(at)]);
    }

private:
    std::string text_;
    size_t position_;
};

// A break ends a paragraph only if the whole paragraph list surrounds it: codes up to the break
// lie before the position, the tail from the position on. For Symphony, 14h and CR lie before and
// 0Fh after. With {13, 10}, an LF at the very start has no CR before it and fails.
TEST(LineCodesTest, EndOfParagraph) {
    struct Case {
        const char* what;
        std::vector<uint8_t> lineEnd, paragraphEnd;
        std::string text;
        // Index of the first byte after the break, where a paragraph tail would begin.
        size_t afterBreak;
        // The second value counts the blanks after a mere line end: two spaces and a TAB give 3.
        // Symphony's 0Fh is no blank, so the count there stays 0.
        ParagraphTest expected;
    };
    const Case cases[] = {
        {"CR LF ends a paragraph", {13, 10}, {13, 10}, "end.\r\nNext", 6, {true, 0}},
        {"a lone LF does not", {10}, {13, 10}, "soft\n  \tnext", 5, {false, 3}},
        {"Symphony: the code after the break",
         {0, 15},
         {20, 0, 15},
         "a\x14\r\x0Fnext",
         3,
         {true, 0}},
        {"Symphony: a line end only", {0, 15}, {20, 0, 15}, "a\r\x0F next", 2, {false, 0}},
        {"at the start of the text", {13, 10}, {13, 10}, "\nx", 1, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineCodes codes = setUpLineCodes(profileWithCodes(c.lineEnd, c.paragraphEnd), 0x8D);
        EXPECT_EQ(testParagraphEnd(codes, TextAt(c.text, c.afterBreak)), c.expected);
    }
}

// The same lone LF is only a line end under a profile whose paragraph list is {13, 10}.
TEST(LineCodesTest, WithoutAProfileEveryBreakEndsAParagraph) {
    EXPECT_EQ(testParagraphEnd(plainTextLineCodes(), TextAt("soft\nnext", 5)),
              (ParagraphTest{true, 0}));
}

} // namespace
} // namespace retka::module
