// Printing: the start box and the readiness check, a printer that stops in the middle and
// goes on with the byte that failed, lines broken at the last blank within the width, page
// breaks by the lines per page (header pieces counted as their lines), and the new-sheet
// prompt for single sheets. Faults are planted in the machine's printer.
#include "module/output/export_records.h"
#include "module/output/printer_output.h"
#include "tests/module/frame/dialog_fixture.h"
#include "tests/module/output/output_fixture.h"

namespace retka::module {
namespace {

using platform::PrinterFault;
using Line = LinesOf::Line;

// Bit 3 of a text attribute is the foreground's intensity, so the XOR switches only that and
// leaves the background colour as it is.
constexpr uint8_t HOT = testing::HARNESS_INTERIOR ^ 0x08; // the hot-letter colour

// Each test drives a real PrinterWriter against the machine's printer, whose sink keeps the bytes
// in memory. Keys are scripted through inModule, which leaves one screen shot for each key read in
// shots; a test then compares the outcome, the bytes on paper, the shots and the beeps. atEachKey
// runs while a prompt waits, after its shot is taken, and is the place to change the printer's
// state in the middle of a run.
class PrinterTest : public DialogTest {
protected:
    PrinterTest() {
        // The sink's ownership goes to the printer, so the raw pointer has to be taken before the
        // move; afterwards the unique_ptr is empty. paper is usable only as long as the printer
        // keeps this sink.
        auto sink = std::make_unique<platform::MemoryPrinterSink>();
        paper = sink.get();
        machine.printer.setSink(std::move(sink));
        settings.printLines = 58;
        settings.printColumns = 80;
        settings.continuousForms = 1;
    }

    // The lines printed as a context, run as the module runs them (prompts wait for keys).
    Outcome printLines(std::vector<Line> lines, std::vector<KeyCode> keys = {}) {
        // The outcome leaves the callback by reference. The source is new for each call, but the
        // printer is not: its place on the page carries over to the next call unless restart()
        // comes between.
        Outcome outcome;
        LinesOf source(std::move(lines));
        inModule(std::move(keys), [&] { outcome = printer->writeContext(source); });
        return outcome;
    }
    // A new page, as at the start of printing.
    void restart() { printer = std::make_unique<PrinterWriter>(console, dos, settings); }

    platform::MemoryPrinterSink* paper = nullptr;
    // The printer has to see later changes here. Member initialisers run before the constructor's
    // body, so it is built before the body sets 58 lines and 80 columns, and the width cases
    // change printColumns without building a new one.
    ModuleSettings settings;
    ProtectedDos dos{machine.dos};
    // Declared after settings and dos because it is built from both: members are initialised in
    // the order of declaration and destroyed in reverse.
    std::unique_ptr<PrinterWriter> printer =
        std::make_unique<PrinterWriter>(console, dos, settings);
};

TEST_F(PrinterTest, StartingShowsTheBoxAndTakesEnterOrEsc) {
    for (const KeyCode key : {KEY_ENTER, KEY_ESC}) {
        SCOPED_TRACE(key == KEY_ENTER ? "Enter" : "Esc");
        Outcome outcome;
        inModule({key}, [&] { outcome = printer->start(); });
        EXPECT_EQ(outcome, key == KEY_ENTER ? OUTCOME_DONE : OUTCOME_STOP);
        ASSERT_EQ(shots.size(), 1u);
        const ScreenShot& box = shots[0];
        EXPECT_TRUE(box.shows(13, 32, " SEND TO PRINTER ", BORDER));
        EXPECT_TRUE(box.shows(15, 28, "Turn on printer and align", INTERIOR));
        EXPECT_TRUE(box.shows(16, 28, "paper to the top of page.", INTERIOR));
        EXPECT_TRUE(box.shows(18, 27, "Esc", HOT));
        EXPECT_TRUE(box.shows(18, 30, ": Cancel", INTERIOR));
        EXPECT_TRUE(box.shows(18, 41, "Enter", HOT));
        EXPECT_TRUE(box.shows(18, 46, ": Accept", INTERIOR));
        // The 18 cells where "PRINTER NOT READY!" would stand are blank as long as no check has
        // failed.
        EXPECT_TRUE(box.shows(17, 31, std::string(18, ' '), INTERIOR));
        expectRegionsGivenBack();
    }
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(PrinterTest, APrinterNotReadyAtTheStartIsAskedForAgainOrGivenUp) {
    for (const KeyCode answer : {KEY_ENTER, KEY_ESC}) {
        SCOPED_TRACE(answer == KEY_ENTER ? "Enter" : "Esc");
        machine.printer.setFault(PrinterFault::NotReady);
        // The first Enter accepts the box while the fault still holds, which brings up the
        // message. At the second key the count is 2 and the fault goes away, so Enter finds a
        // ready printer. It goes away before Esc too, so that stop comes from the key and not from
        // the printer.
        atEachKey = [&] {
            if (shots.size() == 2) machine.printer.setFault(PrinterFault::None); // switched on
        };
        // beeps() counts on through the whole test, so a pass is measured by the difference;
        // shots, by contrast, holds the latest run only.
        const size_t beepsBefore = beeps();
        Outcome outcome;
        inModule({KEY_ENTER, answer}, [&] { outcome = printer->start(); });
        EXPECT_EQ(outcome, answer == KEY_ENTER ? OUTCOME_DONE : OUTCOME_STOP);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_TRUE(shots[1].shows(17, 31, "PRINTER NOT READY!", INTERIOR));
        EXPECT_TRUE(shots[1].shows(15, 28, "Turn on printer and align", INTERIOR));
        EXPECT_EQ(beeps() - beepsBefore, 1u);
        expectRegionsGivenBack();
    }
}

TEST_F(PrinterTest, APrinterThatStopsInTheMiddleGoesOnWithTheByteThatFailed) {
    struct Case {
        const char* what;
        PrinterFault fault;
        int after; // characters taken before the fault
        KeyCode answer;
        Outcome outcome;
        std::string printed;
    };
    // With 5 characters taken, the comma is the byte refused, and after Enter printing goes on
    // with ", world". Sending the text again from its start would give "HelloHello, world", and
    // going on after the refused byte "Hello world". With 7 taken, the refused byte is the "w".
    const Case cases[] = {
        {"a time-out, then Enter", PrinterFault::Timeout, 5, KEY_ENTER, OUTCOME_DONE,
         "Hello, world"},
        {"out of paper, then Enter", PrinterFault::OutOfPaper, 7, KEY_ENTER, OUTCOME_DONE,
         "Hello, world"},
        {"off line before the first byte", PrinterFault::NotReady, -1, KEY_ENTER, OUTCOME_DONE,
         "Hello, world"},
        {"a time-out, then Esc", PrinterFault::Timeout, 5, KEY_ESC, OUTCOME_STOP, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paper->bytes.clear();
        machine.printer.setFault(c.fault);
        machine.printer.setFaultAfter(c.after);
        // The fault is cleared for the Esc case as well, so "Hello" alone on paper shows that Esc
        // ended the printing although the printer could have gone on.
        atEachKey = [&] { machine.printer.setFault(PrinterFault::None); };
        const size_t beepsBefore = beeps();
        Outcome outcome;
        inModule({c.answer}, [&] { outcome = printer->printBytes("Hello, world"); });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(paper->bytes, c.printed) << "no byte is printed twice";
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(shots[0].shows(10, 8, "PRINTER NOT READY!  Please Correct.", INTERIOR));
        EXPECT_TRUE(shots[0].shows(12, 12, "Press <Enter> to try again", INTERIOR));
        EXPECT_TRUE(shots[0].shows(14, 12, "Press <Esc> to cancel printing.", INTERIOR));
        EXPECT_EQ(beeps() - beepsBefore, 1u);
        expectRegionsGivenBack();
    }
}

TEST_F(PrinterTest, LongLinesBreakAtTheLastBlankWithinTheWidth) {
    // Gives 5 * count - 1 characters: 16 words are 79, and 40 words with a blank added are 200.
    auto words = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += i == 0 ? "word" : " word";
        return text;
    };
    struct Case {
        const char* what;
        uint8_t width;
        std::vector<Line> lines;
        std::string printed;
    };
    // The blank at a break is dropped, while one at the end of a line that fits stays. At width
    // 10, "hello world again" offers "hello worl", whose last blank is the 6th character, so
    // "hello" is printed and the rest starts at "world". In the 200-character paragraph the 80th
    // character is a blank, which gives 16 words twice and then 8 words with their final blank.
    // The line with control bytes has 82 characters; without the form feed and the 0x01 it has 80
    // and fits on one line.
    const Case cases[] = {
        {"100 characters whose last blank within 80 is the 71st: 70, then 29",
         80,
         {{std::string(70, 'a') + " " + std::string(29, 'b')}},
         std::string(70, 'a') + "\r\n" + std::string(29, 'b') + "\r\n"},
        {"a part without a blank is printed whole",
         80,
         {{std::string(90, 'c')}},
         std::string(80, 'c') + "\r\n" + std::string(10, 'c') + "\r\n"},
        {"a line of the width is not broken", 80, {{words(16)}}, words(16) + "\r\n"},
        {"a long paragraph in three lines",
         80,
         {{words(40) + " "}},
         words(16) + "\r\n" + words(16) + "\r\n" + words(8) + " \r\n"},
        {"every line ends with CR LF, inside a paragraph too",
         10,
         {{"hello world again", PieceEnd::InParagraph}, {"end", PieceEnd::InParagraph}},
         "hello\r\nworld\r\nagain\r\nend\r\n"},
        {"a line that has to be cut keeps its tabs and loses other control bytes",
         80,
         {{"ab\tc\f\x01" + std::string(76, 'd')}},
         "ab\tc" + std::string(76, 'd') + "\r\n"},
        {"a line that fits keeps its form feed", 80, {{"page\fbreak"}}, "page\fbreak\r\n"},
        {"an empty line", 80, {{""}, {"x"}}, "\r\nx\r\n"},
    };
    // The cases share one printer without a restart. Together they print 16 lines, fewer than the
    // 58 of a page, so no page-break form feed gets into the expected bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paper->bytes.clear();
        settings.printColumns = c.width;
        EXPECT_EQ(printLines(c.lines), OUTCOME_DONE);
        EXPECT_EQ(visible(paper->bytes), visible(c.printed));
    }
}

TEST_F(PrinterTest, APageIsFullAfterTheConfiguredLines) {
    struct Case {
        uint8_t perPage;
        int lines;
        std::vector<int> feedsAfter; // the printed lines followed by a form feed
    };
    const Case cases[] = {{58, 60, {58}}, {3, 7, {3, 6}}, {1, 2, {1, 2}}, {0, 300, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.perPage) << " lines per page, " << c.lines);
        paper->bytes.clear();
        settings.printLines = c.perPage;
        restart();
        std::vector<Line> lines;
        std::string expected;
        for (int line = 1; line <= c.lines; ++line) {
            lines.push_back({std::to_string(line)});
            expected += std::to_string(line) + "\r\n";
            if (std::find(c.feedsAfter.begin(), c.feedsAfter.end(), line) != c.feedsAfter.end()) {
                expected += "\f";
            }
        }
        // Continuous forms: no prompt, so no key is read.
        EXPECT_EQ(printLines(lines), OUTCOME_DONE);
        EXPECT_EQ(visible(paper->bytes), visible(expected));
        EXPECT_TRUE(shots.empty());
    }
}

TEST_F(PrinterTest, HeaderPiecesCountTheirLinesAndAnOverfullPieceStartsTheNextPage) {
    settings.printLines = 5;
    SearchEntry entry;
    entry.setField(0, "cat");
    entry.setField(1, "dog");
    entry.setField(4, "food");
    entry.logicOperator = LogicOperator::Nearby;
    const ExportOptions options;
    ExportRecords records(*printer, options);
    Outcome outcome;
    // No keys are scripted, as the fixture's continuous forms let both page breaks pass without a
    // prompt.
    inModule({}, [&] { outcome = records.writeHeader(compileSearchRequest(entry)); });
    EXPECT_EQ(outcome, OUTCOME_DONE);
    // Title 2, label 3, cat 4, dog 5: full. NEARBY 2, label 3, food 4; the proximity's two
    // lines would make 6, so the page breaks before it and it is not counted; the bar is 1.
    EXPECT_EQ(visible(paper->bytes),
              visible("EXPORT File for the Following Search Text\r\n \r\nGROUP1:\r\n   cat\r\n"
                      "   dog\r\n\f \r\n   NEARBY\r\n \r\nGROUP2:\r\n   food\r\n\f"
                      " \r\nProximity range:  5 lines\r\n|-------------------\r\n"));
    EXPECT_EQ(printer->linesOnPage(), 1);
}

TEST_F(PrinterTest, SingleSheetsAskForANewSheetAtEveryPageBreak) {
    settings.printLines = 2;
    settings.continuousForms = 0;
    struct Case {
        std::vector<KeyCode> keys;
        Outcome outcome;
        std::string printed;
    };
    const Case cases[] = {
        {{KEY_ENTER, KEY_ENTER}, OUTCOME_DONE, "1\r\n2\r\n\f3\r\n4\r\n\f5\r\n"},
        {{KEY_ESC}, OUTCOME_STOP, "1\r\n2\r\n\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.printed));
        paper->bytes.clear();
        restart();
        // Painted in a colour other than INTERIOR, so that the shots can tell the rows the prompt
        // repaints, 22 to 24, from row 21, which it must leave alone.
        console.clearWindow(21, 0, 24, 79, 0x4E); // the run screen's help rows
        const size_t beepsBefore = beeps();
        EXPECT_EQ(printLines({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}, c.keys), c.outcome);
        EXPECT_EQ(visible(paper->bytes), visible(c.printed));
        ASSERT_EQ(shots.size(), c.keys.size());
        for (const ScreenShot& shot : shots) {
            EXPECT_TRUE(shot.shows(22, 0, std::string(26, ' '), INTERIOR));
            EXPECT_TRUE(shot.shows(22, 26, "Insert New Sheet of Paper.", INTERIOR));
            EXPECT_TRUE(shot.shows(23, 0, std::string(80, ' '), INTERIOR));
            EXPECT_TRUE(shot.shows(24, 18, "Press <Enter> to continue, <Esc> to exit.", INTERIOR));
            EXPECT_TRUE(shot.shows(21, 0, std::string(80, ' '), 0x4E)) << "row 21 stays";
        }
        // Once answered, the prompt's text is wiped, but its rows keep INTERIOR; the 0x4E from
        // before does not come back.
        const ScreenShot after = screen();
        for (int row = 22; row <= 24; ++row)
            EXPECT_TRUE(after.shows(row, 0, std::string(80, ' '), INTERIOR));
        EXPECT_EQ(beeps() - beepsBefore, c.keys.size());
    }
}

TEST_F(PrinterTest, FiftyEightLinesPerPageFeedAfterTheFiftyEighthWithAPromptOnlyForSingleSheets) {
    settings.printLines = 58;
    std::vector<Line> lines;
    std::string expected;
    for (int line = 1; line <= 120; ++line) {
        lines.push_back({std::to_string(line)});
        expected += std::to_string(line) + "\r\n";
        if (line % 58 == 0) expected += "\f";
    }
    struct Case {
        uint8_t continuousForms;
        std::vector<KeyCode> keys; // one Enter for each new sheet
    };
    for (const Case& c : {Case{1, {}}, Case{0, {KEY_ENTER, KEY_ENTER}}}) {
        SCOPED_TRACE(c.continuousForms ? "continuous forms" : "single sheets");
        paper->bytes.clear();
        settings.continuousForms = c.continuousForms;
        restart();
        std::vector<std::string> printedAtPrompt;
        // A copy of the paper at the moment of each prompt. The bytes at the end of the run could
        // not show whether the form feed went out before or after the question.
        atEachKey = [&] { printedAtPrompt.push_back(paper->bytes); };
        EXPECT_EQ(printLines(lines, c.keys), OUTCOME_DONE);
        EXPECT_EQ(visible(paper->bytes), visible(expected));
        // Has to stop the test on a mismatch, because the loop uses one index for both shots and
        // printedAtPrompt. With continuous forms both are empty and the loop does nothing.
        ASSERT_EQ(shots.size(), c.keys.size());
        for (size_t sheet = 0; sheet < shots.size(); ++sheet) {
            EXPECT_TRUE(shots[sheet].shows(22, 26, "Insert New Sheet of Paper.", INTERIOR));
            const std::string& printed = printedAtPrompt[sheet];
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), int(sheet) + 1);
            EXPECT_EQ(printed.back(), '\f') << "asked right after the form feed";
        }
    }
}

TEST_F(PrinterTest, EscBetweenLinesStopsPrinting) {
    // Put straight into the keyboard before printing starts, not scripted as the answer to a
    // prompt. The first line still comes out whole with its CR LF, so the waiting key takes effect
    // only after a line is finished.
    machine.keyboard.push(KEY_ESC);
    EXPECT_EQ(printLines({{"one"}, {"two"}, {"three"}}), OUTCOME_STOP);
    EXPECT_EQ(paper->bytes, "one\r\n");
}

} // namespace
} // namespace retka::module
