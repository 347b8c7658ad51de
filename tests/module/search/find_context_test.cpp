// The context written around a find: lines above and below by the file type's line rule, the
// record between delimiter lines with "(See Above)" for a find in a record already written,
// NEARBY ranges, and the four-choice question when the leading delimiter is too far back.
#include "module/search/find_context.h"
#include "module/search/matcher.h"
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

using testing::keyOf;

class FindContextTest : public FileScanTest {
protected:
    explicit FindContextTest(uint16_t paragraphs = 1) : FileScanTest(paragraphs) {}

    // Lines are counted at LF, or (rule 1) at CR by a profile whose paragraphs end with CR.
    void open(const std::string& text, uint8_t lineEndRule = 0) {
        file = text;
        ScanSetup setup = setupFor("CONTEXT.TXT", text);
        if (lineEndRule == 1) setup.reading.profile = &returnsOnly;
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        ASSERT_EQ(scan.conventions().lineEndRule, lineEndRule);
    }
    // A find at the first occurrence of the text (after `from`), on its line.
    Find findAt(const std::string& what, size_t from = 0) {
        const size_t offset = file.find(what, from);
        EXPECT_NE(offset, std::string::npos) << what;
        Find find;
        find.first.position = scan.layout().positionOf(offset);
        find.first.position.line = lineOf(offset);
        return find;
    }
    uint32_t lineOf(size_t offset) const {
        return 1 + static_cast<uint32_t>(std::count(file.begin(), file.begin() + offset, '\n'));
    }
    std::string text(const FindContext& context) const {
        return between(file, scan, context.start, context.end);
    }

    std::string file;
    FileScan scan{frame()};
    const CurrentProfile returnsOnly = [] {
        CurrentProfile profile;
        profile.programCode = 0x03; // no header, no converter
        profile.displayControl = CONTROL_SHOWN;
        profile.paragraphEndCount = 1;
        profile.paragraphEndCodes = {0x0D};
        return profile;
    }();
};

TEST_F(FindContextTest, ALineRangeTakesNLinesAboveAndBelowTheFindsLine) {
    struct Case {
        const char* file;
        uint8_t rule, lines;
        const char* context;
        uint32_t firstLine, lastLine;
    };
    const Case cases[] = {
        {"one\ntwo\nthree hit here\nfour\nfive\nsix\n", 0, 0, "three hit here\n", 3, 3},
        {"one\ntwo\nthree hit here\nfour\nfive\nsix\n", 0, 1, "two\nthree hit here\nfour\n", 2, 4},
        // the start and the end of the file end the movement
        {"one\ntwo\nthree hit here\nfour\nfive\nsix", 0, 5,
         "one\ntwo\nthree hit here\nfour\nfive\nsix", 1, 6},
        {"one\r\ntwo\r\nthree hit\r\nfour\r\nfive\r\n", 0, 1, "two\r\nthree hit\r\nfour\r\n", 2, 4},
        {"one\n\rtwo\n\rthree hit\n\rfour\n\r", 0, 1, "two\n\rthree hit\n\rfour\n\r", 2, 4},
        // lines counted at CR: a file of CR line ends
        {"one\rtwo\rthree hit\rfour\rfive\r", 1, 1, "two\rthree hit\rfour\r", 2, 4},
        // counted at LF, the same file is one line
        {"one\rtwo\rthree hit\rfour\rfive\r", 0, 1, "one\rtwo\rthree hit\rfour\rfive\r", 1, 1},
        // an empty line is a line
        {"one\n\nthree hit\n\nfive\n", 0, 1, "\nthree hit\n\n", 2, 4},
        // a run of line ends is paired reading forward, as the line count pairs it: CR LF,
        // then a lone CR that is no line by the LF rule but part of the find's line
        {"a\r\n\rhit\r\n", 0, 0, "\rhit\r\n", 2, 2},
        {"a\r\n\rb\r\n\r\n\rhit\r\n", 0, 1, "\r\n\rhit\r\n", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.file << "\" with " << int(c.lines)
                                          << " lines, rule " << int(c.rule));
        open(c.file, c.rule);
        Find find = findAt("hit");
        if (c.rule == 1) find.first.position.line = 3; // the scan counted CR
        const FindContext context = findContext(scan, find, {ContextKind::Lines, c.lines, '|'});
        ASSERT_EQ(context.answer, ContextAnswer::Context);
        EXPECT_EQ(text(context), c.context);
        EXPECT_EQ(context.start.line, c.firstLine);
        EXPECT_EQ(context.end.line, c.lastLine);
        EXPECT_EQ(context.findLine, find.first.position.line);
        EXPECT_EQ(scan.current().block, find.first.position.block) << "left at the find";
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FindContextTest, GoingBackGivesUpAfterEightyBytesALine) {
    for (uint8_t lines : {0, 2}) {
        SCOPED_TRACE(::testing::Message() << int(lines) << " lines");
        open("start\n" + std::string(400, 'x') + " hit\nnext\nlast\n");
        const Find find = findAt("hit");
        const FindContext context = findContext(scan, find, {ContextKind::Lines, lines, '|'});
        ASSERT_EQ(context.answer, ContextAnswer::Context);
        EXPECT_EQ(scan.layout().fileOffset(find.first.position) -
                      scan.layout().fileOffset(context.start),
                  80u * (lines + 1));
        EXPECT_EQ(context.start.line, 2u);
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FindContextTest, AFindsRecordRunsFromItsDelimiterLineToTheNext) {
    open("|rec one\nbody\n|rec two\nhit in two\nmore\n|rec three\nhit3\n");
    const ContextRange records{ContextKind::Delimited, 0, '|'};
    struct Step {
        const char* find;
        ContextAnswer answer;
        const char* record;
        uint32_t firstLine, lastLine;
    };
    // In file order, as the finds come: a find inside the record just written is not
    // written again.
    const Step steps[] = {
        {"rec two", ContextAnswer::Context, "|rec two\nhit in two\nmore\n", 3, 5},
        {"hit in two", ContextAnswer::SeeAbove, "", 0, 0},
        {"more", ContextAnswer::SeeAbove, "", 0, 0},
        {"hit3", ContextAnswer::Context, "|rec three\nhit3\n", 6, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.find);
        const FindContext context = findContext(scan, findAt(step.find), records);
        ASSERT_EQ(context.answer, step.answer);
        if (step.answer != ContextAnswer::Context) continue;
        EXPECT_EQ(text(context), step.record);
        EXPECT_EQ(context.start.line, step.firstLine);
        EXPECT_EQ(context.end.line, step.lastLine);
    }
}

TEST_F(FindContextTest, WithoutADelimiterBeforeItTheRecordStartsAtTheFileStart) {
    open("intro\nthe hit\n|next\nrest\n");
    const FindContext context = findContext(scan, findAt("hit"), {ContextKind::Delimited, 0, '|'});
    ASSERT_EQ(context.answer, ContextAnswer::Context);
    EXPECT_EQ(text(context), "intro\nthe hit\n");
    // A new file starts with nothing written.
    harness.machine.dos.close(scan.sourceHandle());
    open("intro\nthe hit\n|next\nrest\n");
    EXPECT_EQ(findContext(scan, findAt("hit"), {ContextKind::Delimited, 0, '|'}).answer,
              ContextAnswer::Context);
}

TEST_F(FindContextTest, ARecordStartsOnlyAtALineThatTheLineCountSees) {
    struct Case {
        const char* file;
        const char* record;
        uint32_t firstLine;
    };
    const Case cases[] = {
        // CR LF, then a lone CR: "| rec" does not begin a line by the LF rule
        {"a\r\n\r| rec\r\nhit\r\n", "a\r\n\r| rec\r\nhit\r\n", 1},
        {"a\r\n\r\n| rec\r\nhit\r\n", "| rec\r\nhit\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.file << "\"");
        open(c.file);
        const FindContext context =
            findContext(scan, findAt("hit"), {ContextKind::Delimited, 0, '|'});
        ASSERT_EQ(context.answer, ContextAnswer::Context);
        EXPECT_EQ(text(context), c.record);
        EXPECT_EQ(context.start.line, c.firstLine);
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(FindContextTest, ANearbyFindsContextRunsFromTheFirstHitsToThePartnersAndNoneForAnIndex) {
    open("a\nfirst here\nb\npartner there\nc\nd\n");
    Find find = findAt("first");
    find.hasPartner = true;
    find.partner.position = scan.layout().positionOf(file.find("partner"));
    find.partner.position.line = 4;
    const FindContext lines = findContext(scan, find, {ContextKind::Lines, 0, '|'});
    ASSERT_EQ(lines.answer, ContextAnswer::Context);
    EXPECT_EQ(text(lines), "first here\nb\npartner there\n");
    EXPECT_EQ(lines.findLine, 2u);
    EXPECT_EQ(lines.partnerLine, 4u);
    const FindContext index = findContext(scan, find, {ContextKind::IndexOnly, 0, '|'});
    EXPECT_EQ(index.answer, ContextAnswer::NoContext);
    EXPECT_EQ(index.partnerLine, 4u);
}

TEST_F(FindContextTest, TheContextSeesTheTextUnderAnOpenWindowAndLeavesTheWindowInPlace) {
    open("alpha hit\nbeta\ngamma\n");
    const TextPosition windowEnd = scan.layout().positionOf(file.find("beta") + 2);
    scan.openWindow(windowEnd);
    const FindContext context = findContext(scan, findAt("hit"), {ContextKind::Lines, 1, '|'});
    ASSERT_EQ(context.answer, ContextAnswer::Context);
    EXPECT_EQ(text(context), "alpha hit\nbeta\n");
    ASSERT_TRUE(scan.windowOpen());
    scan.gotoBlock(windowEnd.block);
    EXPECT_EQ(scan.current().end, windowEnd.offset);
}

class DelimiterQuestionTest : public FindContextTest {
protected:
    DelimiterQuestionTest() : FindContextTest(0x100) {}

    // Runs findContext in an activation with one key for the question; the screen as the
    // user saw it when asked.
    FindContext ask(const Find& find, std::vector<KeyCode> keys) {
        FindContext context;
        for (KeyCode key : keys) harness.scripted.script.push_back(key);
        harness.scripted.beforeEachKey = [this] {
            if (question.empty()) {
                for (int row : {9, 10, 12, 13, 14, 15}) question.push_back(harness.row(row, 8, 45));
                corner = harness.row(7, 5, 1);
            }
        };
        inActivation([&] { context = findContext(scan, find, {ContextKind::Delimited, 0, '|'}); });
        return context;
    }
    std::vector<std::string> question;
    std::string corner;
};

// A question line as read back from the screen: the text, then the blanks of the box.
std::string shown(const std::string& text) {
    return text + std::string(45 - text.size(), ' ');
}

TEST_F(DelimiterQuestionTest, NoLineStartWithin65535BytesAsksWhatToDo) {
    struct Case {
        KeyCode key;
        ContextAnswer answer;
        uint64_t startOffset;
    };
    const std::string line = "|" + std::string(70000, 'a') + " hit\nafter\n";
    const uint64_t hit = line.find("hit");
    const Case cases[] = {
        {keyOf('1'), ContextAnswer::SkipFind, 0},
        {keyOf('2'), ContextAnswer::SkipFile, 0},
        {keyOf('3'), ContextAnswer::Context, hit - 65535},
        {keyOf('4'), ContextAnswer::Context, 0}, // 65535 more bytes reach the start of the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << char(c.key & 0xFF));
        open(line);
        question.clear();
        const std::string under = harness.row(9, 8, 45);
        const FindContext context = ask(findAt("hit"), {keyOf('9'), c.key});
        ASSERT_EQ(context.answer, c.answer);
        if (c.answer == ContextAnswer::Context) {
            EXPECT_EQ(scan.layout().fileOffset(context.start), c.startOffset);
            // No delimiter line follows: the record runs to the end of the file.
            EXPECT_EQ(scan.layout().fileOffset(context.end), line.size() - 1);
        }
        ASSERT_EQ(question.size(), 6u);
        EXPECT_EQ(question[0], "Unable to find leading record delimiter after");
        EXPECT_EQ(question[1], shown("backing up 65000 bytes!  Choose an option."));
        EXPECT_EQ(question[2], shown("1. Skip saving context & go to next hit."));
        EXPECT_EQ(question[3], shown("2. Skip this file."));
        EXPECT_EQ(question[4], shown("3. Save the context found thus far."));
        EXPECT_EQ(question[5], shown("4. Continue searching for delimiter."));
        EXPECT_EQ(corner, "\xC9");
        EXPECT_EQ(harness.row(9, 8, 45), under) << "the region is restored";
        EXPECT_TRUE(harness.scripted.script.empty()) << "keys other than 1-4 are not taken";
        harness.machine.dos.close(scan.sourceHandle());
    }
}

TEST_F(DelimiterQuestionTest, AThousandLinesWithoutTheDelimiterAskAgainWithTheirOwnLine) {
    std::string lines;
    for (int i = 0; i < 1001; ++i) lines += "x\n";
    open(lines + "the hit\n");
    const FindContext taken = ask(findAt("hit"), {keyOf('3')});
    ASSERT_EQ(taken.answer, ContextAnswer::Context);
    EXPECT_EQ(question[1], shown("backing up 1000 lines!  Choose an option."));
    EXPECT_EQ(taken.start.line, 2u);
    EXPECT_EQ(text(taken), lines.substr(2) + "the hit\n");
    question.clear();
    open(lines + "the hit\n"); // a new file: nothing written yet
    const FindContext searched = ask(findAt("hit"), {keyOf('4')});
    ASSERT_EQ(searched.answer, ContextAnswer::Context);
    EXPECT_EQ(searched.start.line, 1u);
    EXPECT_EQ(text(searched), file);
}

// The sink of the matcher's finds: each find with its context of the find's own line.
class ContextRecorder final : public FindSink {
public:
    explicit ContextRecorder(FileScan& scan) : scan_(scan) {}
    FindAnswer find(const Find& find) override {
        finds.push_back(find);
        contexts.push_back(findContext(scan_, find, {ContextKind::Lines, 0, '|'}));
        return FindAnswer::Continue;
    }
    std::vector<Find> finds;
    std::vector<FindContext> contexts;

private:
    FileScan& scan_;
};

TEST_F(FindContextTest, AHitThatStraddlesTwoBlocksIsFoundAndItsContextSpansBoth) {
    // Three blocks of 15 bytes: "straddle" runs from block 1 into block 2.
    open("first line is long\nabcdef straddle here\nends\n");
    const size_t hit = file.find("straddle");
    ASSERT_NE(scan.layout().positionOf(hit).block, scan.layout().positionOf(hit + 7).block);
    SearchEntry entry;
    entry.setField(0, "straddle");
    const SearchRequest request = compileSearchRequest(entry);
    ContextRecorder recorder(scan);
    Matcher matcher;
    EXPECT_EQ(matcher.searchFile(request, scan, recorder), ScanOutcome::EndOfFile);
    ASSERT_EQ(recorder.finds.size(), 1u);
    EXPECT_EQ(recorder.finds[0].first.position.block, scan.layout().positionOf(hit).block);
    EXPECT_EQ(scan.layout().fileOffset(recorder.finds[0].first.position), hit);
    EXPECT_EQ(recorder.finds[0].first.position.line, 2u);
    const FindContext& context = recorder.contexts[0];
    ASSERT_EQ(context.answer, ContextAnswer::Context);
    EXPECT_LT(context.start.block, context.end.block);
    EXPECT_EQ(text(context), "abcdef straddle here\n");
}

} // namespace
} // namespace retka::module
