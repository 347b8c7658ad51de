// Every delivered profile's format read from a fixture document (tests/fixtures/), block by
// block as the file scan reads it: the text the matcher sees and its line count.
#include "module/search/formats/line_counter.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

// Feeds the converted text, 00h bytes included, to a counter set up from the format that scanFile
// decided. The sentinel has to come from the same format as the text, since it differs between
// profiles. finish() comes before line() is read, so that whatever the last bytes left open is
// settled.
uint32_t linesOf(const ScannedFile& scanned) {
    LineCounter counter(scanned.format.lineCodes.lineEndSetting, scanned.format.type.sentinel);
    for (char c : scanned.text) counter.feed(static_cast<uint8_t>(c));
    counter.finish();
    return counter.line();
}

// The number of lines is one more than the number of line ends, because the end of the last line
// opens another. The Word text holds two CR LF pairs, so its count is 3.
struct Case {
    const char* profile;
    const char* file;
    std::string visibleText; // without the ignorable 00h bytes
    uint32_t lines;
};

// Checks one fixture with three block lengths and expects the same text and count from each, so a
// converter that loses its place at a block boundary fails here. The ASSERTs leave only this
// function, so a table that calls it in a loop still goes on to its next case.
void expectFixture(const Case& c, CharacterType alternate = CharacterType::Ascii8) {
    SCOPED_TRACE(std::string(c.profile) + " / " + c.file);
    Bytes file = readFixture(c.file);
    // readFixture returns no bytes for a file it can't open, so this is where a missing fixture
    // shows.
    ASSERT_FALSE(file.empty());
    // Small blocks, so that codes and sequences fall across block boundaries.
    for (size_t blockLength : {7u, 16u, 4096u}) {
        SCOPED_TRACE(::testing::Message() << "blocks of " << blockLength);
        ScannedFile scanned =
            scanFile(file, c.file, deliveredProfile(c.profile), blockLength, alternate);
        ASSERT_EQ(scanned.format.header.outcome, HeaderOutcome::Text);
        // Both sides pass through printable, so a difference in a byte such as 0Bh or 82h can be
        // read in the failure message.
        EXPECT_EQ(printable(withoutIgnorable(scanned.text)), printable(c.visibleText));
        EXPECT_EQ(linesOf(scanned), c.lines);
    }
}

// In the WordStar 4.0 and 5.0 texts, the 0Bh before 0Ah is the sentinel of those profiles, and the
// pair counts as a single line end. Two CR LF pairs and two 0Bh 0Ah pairs give the 5 lines
// expected.
TEST(DeliveredFormatsTest, WordProcessors) {
    const Case cases[] = {
        {"WordPerfect", "WP42.DOC",
         "Memo on the quarterly budget\n Prepared by the caf\x82 team. The fore\r"
         "cast for next year looks good.\n",
         4},
        {"WordPerfect 5", "WP5.WP",
         "Annual report\n Our caf\x82 in Geneva opened in May.\r"
         "Sales rose in the north-east and the south-west.\nNet profit doubled.\n",
         5},
        {"WordStar 4.0", "WS4.WS",
         ".op\r\nThe board approved the new plan at its\x0B\nmeeting in Ber-\x0B\n"
         "lin. The \x82quipe will report on Friday.\r\n",
         5},
        {"WordStar 5.0", "WS5.WS",
         ".op\r\nThe board approved the new plan at its\x0B\nmeeting in Ber-\x0B\n"
         "lin. The \x82quipe will report on Friday.\r\n",
         5},
        {"Microsoft Word", "WORD.DOC", "Project plan\r\nThe kick-off is on Tuesday.\r\n", 3},
        {"MultiMate", "MM.DOC",
         "Minutes of the \xAFsteering committee\rAttendees: Ana, Bo and \xFF)\x01\xFFmile\r"
         "Next meeting on Monday\r",
         4},
        {"DisplayWrite 3", "DW3.DOC",
         "Dear customer,\nthank you for your order of 12 m\x82tres.\rYours\r", 4},
        {"Lotus 1-2-3", "LOTUS.WK1",
         "Budget footer\r\nQuarterly budget\r\nTravel expenses\r\nApproved\r\n", 5},
        {"dBase III", "CLIENTS.DBF",
         "Smith       Boston    \nJones       Denver    \nGarcia      Austin    \n", 4},
    };
    for (const Case& c : cases) expectFixture(c);
}

// As delivered, the profile doesn't show its control characters and MultiMate text stays raw, as
// in the table above. With displayControl set to 1, AFh becomes a blank and the four bytes FFh 29h
// 01h FFh become a single visible 82h. Conversion works in place and keeps the length, so the
// other three bytes turn into 00h, which withoutIgnorable drops.
TEST(DeliveredFormatsTest, MultiMateWithItsControlCharactersShownIsConverted) {
    CurrentProfile profile = deliveredProfile("MultiMate");
    profile.displayControl = 1;
    ScannedFile scanned = scanFile(readFixture("MM.DOC"), "MM.DOC", profile, 10);
    EXPECT_EQ(printable(withoutIgnorable(scanned.text)),
              printable("Minutes of the  steering committee\rAttendees: Ana, Bo and \x82mile\r"
                        "Next meeting on Monday\r"));
}

// Symphony has no converter, so the bytes of the records stay in the text around the labels. The
// test therefore looks for single labels, each with its leading apostrophe, instead of comparing
// the whole text.
TEST(DeliveredFormatsTest, SymphonyReadsTheRawRecordsWithZeroAsItsLineCode) {
    ScannedFile scanned =
        scanFile(readFixture("SYMPHONY.WR1"), "SYMPHONY.WR1", deliveredProfile("Symphony"), 9);
    ASSERT_EQ(scanned.format.header.outcome, HeaderOutcome::Text);
    EXPECT_EQ(scanned.format.header.textStart, 20u); // the first label's length field
    // The zeros have become 0Dh, which is why the labels below end in \r and the lines are counted
    // at CR.
    EXPECT_EQ(scanned.text.find('\0'), std::string::npos);
    EXPECT_NE(scanned.text.find("'Sales forecast\r"), std::string::npos);
    EXPECT_NE(scanned.text.find("'Regional offices\r"), std::string::npos);
    EXPECT_EQ(scanned.format.lineCodes.lineEndSetting, COUNT_AT_CR);
}

// For NoText, scanFile returns before it prepares a block, so text and blockStates stay empty and
// only the outcome can be checked.
TEST(DeliveredFormatsTest, AHeaderCoveringTheWholeFileLeavesNoText) {
    Bytes file = readFixture("DW4EMPTY.DOC");
    ScannedFile scanned = scanFile(file, "DW4EMPTY.DOC", deliveredProfile("DisplayWrite 4"), 64);
    EXPECT_EQ(scanned.format.header.outcome, HeaderOutcome::NoText);
}

TEST(DeliveredFormatsTest, FilesTheProfileDoesNotApplyToArePlainText) {
    // The Lotus profile names its extension; a text file is read with the ASCII-7 character type.
    expectFixture(
        {"Lotus 1-2-3", "ASCII7.TXT", "Plain text with high bits and a soft\x8D\nreturn.\r\n", 3},
        CharacterType::Ascii7);
    // A name that ends in .QVD never takes a profile, not even one with an empty extension, so the
    // worksheet's bytes are read as plain text here.
    ScannedFile scanned =
        scanFile(readFixture("LOTUS.WK1"), "LOTUS.QVD", deliveredProfile("ASCII (editor)"), 4096);
    EXPECT_FALSE(scanned.format.type.usesProfile);
}

// The profile is accepted by the file's name and then given up when the header is read. The type
// has to change with it, to that of the alternate character type, which is why stripBit7 is set.
TEST(DeliveredFormatsTest, ASignatureThatDoesNotMatchReadsThePlainFile) {
    // A WordStar file read with the WordPerfect 5 profile: no signature, so plain text.
    ScannedFile scanned = scanFile(readFixture("WS4.WS"), "WS4.WS",
                                   deliveredProfile("WordPerfect 5"), 4096, CharacterType::Ascii7);
    EXPECT_FALSE(scanned.format.type.usesProfile);
    EXPECT_TRUE(scanned.format.type.stripBit7);
    // The tenth character is 02h, a byte that the WordStar profile hides: its visible text runs
    // straight on from "The " to "board". Finding it here shows that no converter ran.
    EXPECT_EQ(scanned.text.substr(0, 10), ".op\r\nThe \x02");
}

// Checks that blockStates[b] is all that is needed to convert block b alone, without the blocks
// before it.
TEST(DeliveredFormatsTest, EveryBlockConvertsAgainFromItsKeptState) {
    for (const char* name : {"WP5.WP", "WS4.WS", "LOTUS.WK1", "WP42.DOC"}) {
        SCOPED_TRACE(name);
        // The names are compared as string_view, because == on two const char* would compare
        // addresses.
        const char* profile = std::string_view(name) == "WP5.WP"      ? "WordPerfect 5"
                              : std::string_view(name) == "WS4.WS"    ? "WordStar 4.0"
                              : std::string_view(name) == "LOTUS.WK1" ? "Lotus 1-2-3"
                                                                      : "WordPerfect";
        Bytes file = readFixture(name);
        const size_t length = 11;
        ScannedFile whole = scanFile(file, name, deliveredProfile(profile), length);
        size_t start = 0;
        // Blocks read again in reverse order, each from the state kept for it.
        std::vector<std::pair<size_t, size_t>> blocks;
        // Rebuilds the block boundaries of scanFile, and has to follow its rule exactly or the
        // states would belong to other bytes. A file of 30 bytes in blocks of 11 gives blocks of
        // 8, 11 and 11 bytes at 0, 8 and 19.
        for (size_t b = 0; b < whole.blockStates.size(); ++b) {
            size_t blockLength =
                b == 0 ? (file.size() % length ? file.size() % length : length) : length;
            blocks.emplace_back(start, blockLength);
            start += blockLength;
        }
        // Starts from the raw bytes, since converting the prepared ones would convert them twice.
        // In reverse order the block before the current one is still raw, so a converter that
        // looked back at converted bytes would give another result.
        Bytes again = file;
        for (size_t b = blocks.size(); b-- > 0;) {
            // A copy, because prepareBlock advances the state it is given.
            ConverterState state = whole.blockStates[b];
            prepareBlock(whole.format, state,
                         std::span<uint8_t>(again).subspan(blocks[b].first, blocks[b].second),
                         static_cast<uint32_t>(blocks[b].first));
        }
        // Only the range from textStart to textEnd is compared, as whole.text holds nothing
        // outside it.
        const HeaderRule& header = whole.format.header;
        EXPECT_EQ(printable(std::string(again.begin() + header.textStart,
                                        again.begin() + header.textEnd)),
                  printable(whole.text));
    }
}

} // namespace
} // namespace retka::module
