// The records of an export: the index of finds, the lines around a find, the delimited record
// with "(See Above)", file headings on and off, NEARBY's two line numbers, and marked text;
// read from a real file scan whose blocks are 15 bytes long, so every context crosses blocks.
#include "module/output/export_records.h"
#include "module/output/output_line_codes.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/search/file_scan_fixture.h"

#include <algorithm>

namespace retka::module {
namespace {

// In the tests below this line closes a record made by a line range or by a delimiter other than
// the bar. Index entries and records delimited by the bar go without it.
const std::string BAR = "|-------------------\r\n";
// The path must be the one recordsOf and the tests pass to writeFind, since the heading repeats
// it.
const std::string HEADING = "FILE: C:\\NOTES.TXT\r\n";

ExportOptions indexOnly() {
    ExportOptions options;
    useIndexOnly(options);
    return options;
}
// The count is given as digits, as text: "0" stands for the find's line alone, "5" for up to five
// lines on either side.
ExportOptions linesAround(const char* digits) {
    ExportOptions options;
    useLineCount(options, digits);
    return options;
}
ExportOptions recordsBy(uint8_t delimiter) {
    ExportOptions options;
    useDelimiter(options, delimiter);
    return options;
}

// open has to come first in a test: it keeps the text, starts the scan and derives the line codes.
// at, findAt and nearby then turn places in that text into the positions a search would deliver,
// and recordsOf passes such finds to a new ExportRecords and returns what it wrote.
class ExportRecordsTest : public FileScanTest {
protected:
    void open(const std::string& text, const CurrentProfile* profile = nullptr) {
        // The text is kept because at and findAt compute offsets and line numbers from it and not
        // from the scan.
        file = text;
        ScanSetup setup = setupFor("NOTES.TXT", text);
        setup.reading.profile = profile;
        setup.delimitedContext = true;
        // ASSERT_EQ can be used only in a function returning void, so open reports a failed start
        // through the test framework and not by a return value.
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        // The conventions are asked of the scan after start, so this line cannot move above it.
        codes = lineCodesForOutput("NOTES.TXT", setup.reading, false, scan.conventions());
    }
    void close() { harness.machine.dos.close(scan.sourceHandle()); }

    TextPosition at(size_t offset) const {
        TextPosition position = scan.layout().positionOf(offset);
        position.line =
            1 + static_cast<uint32_t>(std::count(file.begin(), file.begin() + offset, '\n'));
        return position;
    }
    // A find at the n-th occurrence of the text.
    Find findAt(const std::string& what, int occurrence = 1) {
        // npos + 1 wraps to 0, so the first search starts at the top of the text. Each further
        // search starts one byte after the last hit. The occurrence asked for must exist, because
        // a failed search would make the next one start at the top again.
        size_t offset = std::string::npos;
        for (int i = 0; i < occurrence; ++i) offset = file.find(what, offset + 1);
        EXPECT_NE(offset, std::string::npos) << what;
        Find find;
        find.first.position = at(offset);
        return find;
    }
    // Both texts are looked up by their first occurrence in the file, so they have to be chosen to
    // be unambiguous.
    Find nearby(const std::string& first, const std::string& partner) {
        Find find = findAt(first);
        find.hasPartner = true;
        find.partner.position = findAt(partner).first.position;
        return find;
    }

    // The records of the finds, in order, as the export file receives them.
    std::string recordsOf(const ExportOptions& options, const std::vector<Find>& finds) {
        MemoryExportWriter writer(frame().console);
        ExportRecords records(writer, options);
        // startFile is called once for all the finds, and one ExportRecords serves them all. It
        // remembers what it has written for the file, which is what lets a heading appear once or
        // a record be replaced by "(See Above)".
        records.startFile();
        for (const Find& find : finds) {
            EXPECT_EQ(records.writeFind(scan, codes, "C:\\NOTES.TXT", find), OUTCOME_DONE);
        }
        return writer.text;
    }

    std::string file;
    FileScan scan{frame()};
    LineCodes codes;
};

TEST_F(ExportRecordsTest, AnIndexListsTheFileOnceAndALineForEachFind) {
    open("alpha cat\nbeta cat\ngamma\ncat delta\nepsilon\nand a cat\n");
    struct Case {
        const char* what;
        std::vector<Find> finds;
        std::string records;
    };
    const Case cases[] = {
        {"three finds in one file: one blank line, one heading, three lines",
         {findAt("cat", 1), findAt("cat", 2), findAt("cat", 3)},
         "\r\n" + HEADING + "LINE:      1\r\nLINE:      2\r\nLINE:      4\r\n"},
        {"NEARBY: the partner's line follows",
         {nearby("beta", "delta"), nearby("delta", "and a")},
         "\r\n" + HEADING + "LINE:      2\r\nLINE:      4\r\nLINE:      4\r\nLINE:      6\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visible(recordsOf(indexOnly(), c.finds)), visible(c.records));
    }
}

TEST_F(ExportRecordsTest, EachFileOpensItsOwnIndexAndALongLineNumberWidensItsField) {
    open("one cat\n");
    MemoryExportWriter writer(frame().console);
    const ExportOptions options = indexOnly();
    ExportRecords records(writer, options);
    Find find = findAt("cat");
    for (uint32_t line : {3u, 3000001u}) {
        // A second startFile makes the next find open a new index, with its own blank line and
        // heading, although the path is the same.
        records.startFile();
        // The file has a single line, so the number is set by hand. It also shows that the label
        // comes from the find and is not counted again from the file.
        find.first.position.line = line;
        EXPECT_EQ(records.writeFind(scan, codes, "C:\\NOTES.TXT", find), OUTCOME_DONE);
    }
    EXPECT_EQ(visible(writer.text),
              visible("\r\n" + HEADING + "LINE:      3\r\n\r\n" + HEADING + "LINE: 3000001\r\n"));
}

TEST_F(ExportRecordsTest, ALineRangeWritesTheHeadingTheLineAndTheTextAroundTheFind) {
    const std::string text = "one\ntwo\nthree cat\nfour\nfive\nsix\nseven\neight cat\nnine\n";
    open(text);
    struct Case {
        const char* what;
        ExportOptions options;
        std::vector<Find> finds;
        std::string records;
    };
    const Case cases[] = {
        {"one line above and below",
         linesAround("1"),
         {findAt("cat", 1)},
         HEADING + "LINE:      3\r\ntwo\r\nthree cat\r\nfour\r\n" + BAR},
        {"no lines: the find's line alone",
         linesAround("0"),
         {findAt("cat", 2)},
         HEADING + "LINE:      8\r\neight cat\r\n" + BAR},
        {"finds on nearby lines with a range of 5 both get their whole context",
         linesAround("5"),
         {findAt("cat", 1), findAt("cat", 2)},
         HEADING +
             "LINE:      3\r\none\r\ntwo\r\nthree cat\r\nfour\r\nfive\r\nsix\r\nseven\r\neight "
             "cat\r\n" +
             BAR + HEADING +
             "LINE:      8\r\nthree cat\r\nfour\r\nfive\r\nsix\r\nseven\r\neight cat\r\nnine\r\n" +
             BAR},
        {"finds on neighbouring lines with a range of 5: each its whole context",
         linesAround("5"),
         {findAt("cat", 1), findAt("four")},
         HEADING +
             "LINE:      3\r\none\r\ntwo\r\nthree cat\r\nfour\r\nfive\r\nsix\r\nseven\r\neight "
             "cat\r\n" +
             BAR + HEADING +
             "LINE:      4\r\none\r\ntwo\r\nthree cat\r\nfour\r\nfive\r\nsix\r\nseven\r\neight "
             "cat\r\nnine\r\n" +
             BAR},
        {"NEARBY: from the first hit's context to the partner's, two line numbers",
         linesAround("0"),
         {nearby("four", "six")},
         HEADING + "LINE:      4\r\nLINE:      6\r\nfour\r\nfive\r\nsix\r\n" + BAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visible(recordsOf(c.options, c.finds)), visible(c.records));
    }
}

// CR LF, then a lone CR that is no line by the LF rule: the find's line 2 starts with it.
TEST_F(ExportRecordsTest, AContextAfterARunOfLineEndsStartsWhereTheLineCountSays) {
    struct Case {
        const char* text;
        ExportOptions options;
        std::string records;
    };
    const Case cases[] = {
        {"a\r\n\rhit\r\n", linesAround("0"),
         "FILE: C:\\NOTES.TXT\r\nLINE:      2\r\n\r\nhit\r\n|-------------------\r\n"},
        // "| rec" does not begin a line, so the record runs from the top of the file
        {"a\r\n\r| rec\r\nhit\r\n", recordsBy('|'), "LINE:      3\r\na\r\n\r\n| rec\r\nhit\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.text));
        open(c.text);
        EXPECT_EQ(visible(recordsOf(c.options, {findAt("hit")})), visible(c.records));
    }
}

TEST_F(ExportRecordsTest, RecordsDelimitedByTheBarHaveNoHeadingsAndAreWrittenOnce) {
    open("|rec one\nbody cat\n|rec two\ncat here\nmore cat\n|rec three\n");
    // The second and third finds lie in the record written for the second.
    EXPECT_EQ(
        visible(recordsOf(recordsBy('|'), {findAt("cat", 1), findAt("cat", 2), findAt("cat", 3)})),
        visible("LINE:      2\r\n|rec one\r\nbody cat\r\n"
                "LINE:      4\r\n|rec two\r\ncat here\r\nmore cat\r\n"
                "LINE:      5\r\n(See Above)\r\n"));
}

TEST_F(ExportRecordsTest, RecordsDelimitedByAnotherCharacterHaveHeadings) {
    // "(See Above)" takes the place of the record's text alone: the heading, the line number and
    // the bar are still written. The last record has no delimiter after it and ends with the file.
    open("#first\nthe cat\nsat\n#second\nmat cat\n");
    EXPECT_EQ(visible(recordsOf(recordsBy('#'), {findAt("the cat"), findAt("sat"), findAt("mat")})),
              visible(HEADING + "LINE:      2\r\n#first\r\nthe cat\r\nsat\r\n" + BAR + HEADING +
                      "LINE:      3\r\n(See Above)\r\n" + BAR + HEADING +
                      "LINE:      5\r\n#second\r\nmat cat\r\n" + BAR));
}

TEST_F(ExportRecordsTest, TheContextIsWrittenWhateverTheNearbyWindowAndTheScanStaysAtTheFind) {
    open("alpha\nbeta cat\ngamma\ndelta\n");
    const Find find = findAt("cat");
    // The window ends at the third letter of gamma, inside the last context line, yet that line
    // has to be written whole.
    const TextPosition windowEnd = at(file.find("gamma") + 2);
    scan.openWindow(windowEnd);
    EXPECT_EQ(visible(recordsOf(linesAround("1"), {find})),
              visible(HEADING + "LINE:      2\r\nalpha\r\nbeta cat\r\ngamma\r\n" + BAR));
    // The find is at offset 11, in the first block of 15 bytes, and gamma starts at offset 15, in
    // the next. Writing the context therefore moves the scan to another block, and it has to come
    // back before the search goes on.
    EXPECT_EQ(scan.current().block, find.first.position.block);
    ASSERT_TRUE(scan.windowOpen());
    EXPECT_EQ(scan.windowEnd(), windowEnd);
}

TEST_F(ExportRecordsTest, EscBetweenContextLinesStopsTheExportAndKeepsWhatWasWritten) {
    open("one\ntwo\nthree cat\nfour\nfive\n");
    MemoryExportWriter writer(frame().console);
    const ExportOptions options = linesAround("2");
    ExportRecords records(writer, options);
    records.startFile();
    // Both keys are waiting before the record begins, so the stop comes at the first place where
    // the keyboard is read.
    harness.machine.keyboard.push(testing::keyOf('x'));
    harness.machine.keyboard.push(KEY_ESC); // the last key typed counts
    EXPECT_EQ(records.writeFind(scan, codes, "C:\\NOTES.TXT", findAt("cat")), OUTCOME_STOP);
    EXPECT_EQ(visible(writer.text), visible(HEADING + "LINE:      3\r\none\r\n"));
    EXPECT_EQ(harness.machine.keyboard.waiting(), 0u) << "every waiting key is read";

    // Other keys do not stop it.
    MemoryExportWriter again(frame().console);
    ExportRecords more(again, options);
    harness.machine.keyboard.push(KEY_ESC);
    harness.machine.keyboard.push(testing::keyOf('x'));
    // The same two keys in the other order: Esc is no longer the last, so the record is finished.
    EXPECT_EQ(more.writeFind(scan, codes, "C:\\NOTES.TXT", findAt("cat")), OUTCOME_DONE);
}

TEST_F(ExportRecordsTest, AWriteThatFailsStopsTheRecordWhereItFailed) {
    open("one\ntwo\nthree cat\nfour\nfive\n");
    MemoryExportWriter writer(frame().console);
    // 3 + 2 + 1 = 6 writes. A context line and its line end go out as one write, and the seventh,
    // "three cat", is refused.
    writer.writesBeforeFailure = 6; // heading (3), line (2), first context line
    // A value other than OUTCOME_STOP shows that writeFind passes on the writer's own outcome.
    writer.failure = OUTCOME_SKIP;
    const ExportOptions options = linesAround("1");
    ExportRecords records(writer, options);
    EXPECT_EQ(records.writeFind(scan, codes, "C:\\NOTES.TXT", findAt("cat")), OUTCOME_SKIP);
    EXPECT_EQ(visible(writer.text), visible(HEADING + "LINE:      3\r\ntwo\r\n"));
}

TEST_F(ExportRecordsTest, MarkedTextGoesWithTheFileNameOnlyWhenAsked) {
    open("first line\nsecond line\nthird\n");
    const TextPosition first = at(file.find("line"));
    // The end is inclusive: "second" starts at offset 11, and 11 + 5 = 16 is its last letter. The
    // rest of that line is left out, but the text written still ends with CR LF.
    const TextPosition last = at(file.find("second") + 5);
    struct Case {
        const char* path;
        std::string text;
    };
    // With the path, a rule of dashes and the heading precede the text. Neither form has a line
    // number or a closing bar.
    const Case cases[] = {
        {"", "line\r\nsecond\r\n"},
        {"C:\\NOTES.TXT", "+-------\r\n" + HEADING + "line\r\nsecond\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MemoryExportWriter writer(frame().console);
        const ExportOptions options;
        ExportRecords records(writer, options);
        EXPECT_EQ(records.writeMarkedText(scan, codes, first, last, c.path), OUTCOME_DONE);
        EXPECT_EQ(visible(writer.text), visible(c.text));
    }
}

} // namespace
} // namespace retka::module
