// The header that repeats the search request, byte for byte, for every shape of request; and
// the piece helpers with their edge cases.
#include "module/output/export_records.h"
#include "tests/module/frame/dialog_fixture.h"
#include "tests/module/output/output_fixture.h"

namespace retka::module {
namespace {

// The line after the title holds one blank and is not empty. The same form separates the groups
// and the proximity line in the cases below.
const std::string TITLE = "EXPORT File for the Following Search Text\r\n \r\n";
const std::string BAR = "|-------------------\r\n";

// A request as the user types it: Group 1 in fields 0-3, Group 2 in fields 4-7.
struct Typed {
    // The cases fill these members by position, so their order is part of each row. A row that
    // stops early takes the defaults: {{"cat"}, {}, And} has exactness U and a proximity of 5
    // lines.
    std::vector<std::string> group1, group2;
    LogicOperator logicOperator = LogicOperator::And;
    Exactness exactness = Exactness::U;
    uint8_t lineCount = 5;
    ProximityMode mode = ProximityMode::LineCount;
    uint8_t delimiter = '|';
};

// The words go through compileSearchRequest as a typed request does, so the header is compared
// with the compiled words and not with the typed ones.
SearchRequest compiled(const Typed& typed) {
    SearchEntry entry;
    for (size_t i = 0; i < typed.group1.size(); ++i)
        entry.setField(static_cast<int>(i), typed.group1[i]);
    for (size_t i = 0; i < typed.group2.size(); ++i) {
        // Group 2 begins at field FIELDS_PER_GROUP, so its second word goes into field
        // FIELDS_PER_GROUP + 1. A fifth word in group1 would land in Group 2's first field.
        entry.setField(FIELDS_PER_GROUP + static_cast<int>(i), typed.group2[i]);
    }
    entry.logicOperator = typed.logicOperator;
    entry.exactness = typed.exactness;
    entry.proximity.mode = typed.mode;
    entry.proximity.lineCount = typed.lineCount;
    entry.proximity.delimiter = typed.delimiter;
    return compileSearchRequest(entry);
}

class ExportHeaderTest : public DialogTest {
protected:
    // A new writer for each call starts with empty text, so the header of one case cannot run into
    // the next. The options keep their defaults.
    std::string headerOf(const SearchRequest& request) {
        MemoryExportWriter writer(console);
        ExportOptions options;
        ExportRecords records(writer, options);
        EXPECT_EQ(records.writeHeader(request), OUTCOME_DONE);
        return writer.text;
    }
};

TEST_F(ExportHeaderTest, RepeatsTheSearchRequestByteForByte) {
    using enum LogicOperator;
    struct Case {
        const char* what;
        Typed typed;
        std::string header;
    };
    // Labels and operator appear when both groups have words; one group alone is listed without
    // them, even under NEARBY. The proximity line needs both groups and NEARBY. The closing bar
    // needs at least one word. The line count takes three characters after the colon: "  5" and "
    // 12".
    const Case cases[] = {
        {"the example: cat and dog NEARBY food within 5 lines",
         {{"cat", "dog"}, {"food"}, Nearby},
         TITLE +
             "GROUP1:\r\n   cat\r\n   dog\r\n \r\n   NEARBY\r\n \r\nGROUP2:\r\n   food\r\n"
             " \r\nProximity range:  5 lines\r\n" +
             BAR},
        {"Group 1 only: no labels, no operator", {{"cat"}, {}, And}, TITLE + "   cat\r\n" + BAR},
        {"Group 2 only under NEARBY: no proximity either",
         {{}, {"food", "meal"}, Nearby},
         TITLE + "   food\r\n   meal\r\n" + BAR},
        {"no words: the title alone", {{}, {}, And}, TITLE},
        {"a proximity of 7: two blanks before the digit",
         {{"a"}, {"b"}, Nearby, Exactness::U, 7},
         TITLE +
             "GROUP1:\r\n   a\r\n \r\n   NEARBY\r\n \r\nGROUP2:\r\n   b\r\n"
             " \r\nProximity range:  7 lines\r\n" +
             BAR},
        {"a proximity of 12: one blank",
         {{"a"}, {"b"}, Nearby, Exactness::U, 12},
         TITLE +
             "GROUP1:\r\n   a\r\n \r\n   NEARBY\r\n \r\nGROUP2:\r\n   b\r\n"
             " \r\nProximity range: 12 lines\r\n" +
             BAR},
        {"a proximity of 0",
         {{"a"}, {"b"}, Nearby, Exactness::U, 0},
         TITLE +
             "GROUP1:\r\n   a\r\n \r\n   NEARBY\r\n \r\nGROUP2:\r\n   b\r\n"
             " \r\nProximity range:  0 lines\r\n" +
             BAR},
        {"NEARBY within records delimited by #",
         {{"a"}, {"b"}, Nearby, Exactness::U, 5, ProximityMode::Delimiter, '#'},
         TITLE +
             "GROUP1:\r\n   a\r\n \r\n   NEARBY\r\n \r\nGROUP2:\r\n   b\r\n"
             " \r\nProximity range: Between # Delimiters\r\n" +
             BAR},
        {"AND",
         {{"a"}, {"b"}, And},
         TITLE + "GROUP1:\r\n   a\r\n \r\n   AND\r\n \r\nGROUP2:\r\n   b\r\n" + BAR},
        {"NOT",
         {{"a"}, {"b"}, Not},
         TITLE + "GROUP1:\r\n   a\r\n \r\n   NOT\r\n \r\nGROUP2:\r\n   b\r\n" + BAR},
        {"OR, four words in each group",
         {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}, Or},
         TITLE +
             "GROUP1:\r\n   a\r\n   b\r\n   c\r\n   d\r\n \r\n   OR\r\n \r\nGROUP2:\r\n"
             "   e\r\n   f\r\n   g\r\n   h\r\n" +
             BAR},
        {"the compiled words: lower case, typed leading blanks left out",
         {{"  Big Cat"}, {}, And},
         TITLE + "   big cat\r\n" + BAR},
        {"exactness J keeps the capitals",
         {{"Big Cat"}, {}, And, Exactness::J},
         TITLE + "   Big Cat\r\n" + BAR},
        {"a field of twenty characters",
         {{"abcdefghijklmnopqrst"}, {}, Or},
         TITLE + "   abcdefghijklmnopqrst\r\n" + BAR},
    };
    // The trace names the case, because one comparison serves all the rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visible(headerOf(compiled(c.typed))), visible(c.header));
    }
}

TEST_F(ExportHeaderTest, AFailedWriteEndsTheHeaderWhereItFailed) {
    MemoryExportWriter writer(console);
    // A word and its indent are separate writes. Three succeed, so the fourth, "cat" itself, is
    // the one that fails.
    writer.writesBeforeFailure = 3; // the title, the label and the first word's indent
    ExportOptions options;
    ExportRecords records(writer, options);
    // writeHeader has to hand the failure on to its caller instead of reporting OUTCOME_DONE.
    EXPECT_EQ(records.writeHeader(compiled({{"cat"}, {"dog"}, LogicOperator::And})), OUTCOME_STOP);
    // The text ends with the indent: no operator, second group or bar is attempted after the
    // failure.
    EXPECT_EQ(writer.text, TITLE + "GROUP1:\r\n   ");
}

// The label needs no writer or console, so this test runs without the fixture.
TEST(ExportPieces, LineNumbersStandRightAlignedInSixCharacters) {
    struct Case {
        // Lines are 32 bits wide, so 4294967295 is the largest case: ten digits, four more than
        // the field. In the other direction, 42 takes four blanks and two digits.
        uint32_t line;
        const char* text;
    };
    // A number longer than the field widens it: no digit is lost.
    const Case cases[] = {{1, "LINE:      1"},        {42, "LINE:     42"},
                          {999999, "LINE: 999999"},   {1000000, "LINE: 1000000"},
                          {3000001, "LINE: 3000001"}, {4294967295u, "LINE: 4294967295"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PieceText piece = lineLabel(c.line);
        EXPECT_EQ(piece.bytes, c.text);
        // A caller that counts lines must not count the label. The count belongs to the line end
        // written after it.
        EXPECT_EQ(piece.lines, 0) << "its line end is a piece of its own";
    }
}

} // namespace
} // namespace retka::module
