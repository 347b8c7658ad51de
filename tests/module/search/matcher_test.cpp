// The matcher's rules, each case run through both scan paths and through buffers small
// enough to cut every word at a block end: the recorded events must be the same everywhere.
#include "tests/module/search/find_recorder.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::nearbyRequest;
using testing::printable;
using testing::recordSearch;
using testing::requestOf;
using testing::Scan;
using testing::ScriptedQuestions;
using Events = std::vector<std::string>;

// One byte of each buffer is for the sentinel, so 3 gives blocks of two bytes. 4096 holds any text
// here in one block and shows the rule without cuts; a case that fails only at smaller sizes
// points to the handling of block ends.
constexpr uint32_t BUFFER_SIZES[] = {3, 4, 7, 16, 61, 4096};
// A search that runs to the end of the data records this closing event even without a hit. Files
// that are excluded or declined close with other events.
const Events NO_FINDS = {"end of file, hits 0"};

// Runs a case twelve times, on both paths with each buffer size, against one list of events.
// Offsets and lines in that list count from the start of the file, never from a block. The default
// conventions treat 0Bh as a soft line end and pass control codes one by one.
void expectEverywhere(const SearchRequest& request, std::string_view text, const Events& expected,
                      FileConventions conventions = {}) {
    for (ScanPath path : {ScanPath::Reference, ScanPath::Fast}) {
        for (uint32_t size : BUFFER_SIZES) {
            SCOPED_TRACE(::testing::Message()
                         << "text \"" << printable(text) << "\" path "
                         << (path == ScanPath::Fast ? "fast" : "reference") << " buffer " << size);
            EXPECT_EQ(recordSearch(request, text, {path, size, conventions}), expected);
        }
    }
}

// The text is built from a plain literal, so a case with a NUL byte would need an explicit length.
struct TextCase {
    std::string text;
    Events expected;
};

// The blank in the phrase asks for at least one separator and takes a whole run of them, including
// line ends and complete lines that start with a dot. Control codes may follow the blank but
// cannot replace it. In "quick bread, quick brown" the first try fails at "e" against "o", and the
// search goes on to find the phrase at 13.
TEST(Matcher, APhraseMatchesAcrossSeparatorsLineBreaksAndDotCommandLines) {
    const SearchRequest request = requestOf({"quick brown"});
    const TextCase cases[] = {
        {"the quick, brown fox", {"find 1 at 4 line 1 word 0", "end of file, hits 1"}},
        {"quick--brown", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"quick    brown", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"QUICK Brown", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"a\r\nquick\r\nbrown", {"find 1 at 3 line 2 word 0", "end of file, hits 1"}},
        {"quick\n\nbrown", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"quick\n.pa\n.cp 3\nbrown", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"quick \x01"
         "brown",
         {"find 1 at 0 line 1 word 0", "end of file, hits 1"}},
        {"quick\x0B"
         "brown",
         {"find 1 at 0 line 1 word 0", "end of file, hits 1"}}, // soft end
        {"quickbrown", NO_FINDS},
        {"quickly brown", NO_FINDS}, // a letter where the blank is
        {"quick bread, quick brown", {"find 1 at 13 line 1 word 0", "end of file, hits 1"}},
        {"quick\x01"
         "brown",
         NO_FINDS}, // an ignorable byte is no separator
        {"quick\nxbrown", NO_FINDS},
        {"quick\n.pa", NO_FINDS}, // the data ends inside the dot-command line
        {"quick ", NO_FINDS},
    };
    for (const auto& c : cases) expectEverywhere(request, c.text, c.expected);
}

// The byte that marks the end of a block can also occur in the data, where it is a soft line end
// and separates words. The matcher has to tell the two apart, and with blocks of two bytes both
// turn up within one short text.
TEST(Matcher, TheSentinelValueIsASoftLineEndOnlyForItsOwnFileType) {
    const SearchRequest request = requestOf({"quick brown"});
    // Only the sentinel differs from the default behaviour, so the changed results come from it
    // alone.
    const FileConventions ascii7 = {0x8D, 1, 0};
    expectEverywhere(request,
                     "quick\x8D"
                     "brown",
                     {"find 1 at 0 line 1 word 0", "end of file, hits 1"}, ascii7);
    expectEverywhere(request,
                     "quick\x0B"
                     "brown",
                     NO_FINDS, ascii7);
}

TEST(Matcher, HyphensAndControlCodesInsideAWord) {
    const SearchRequest request = requestOf({"example"});
    const Events atZero = {"find 1 at 0 line 1 word 0", "end of file, hits 1"};
    // These run under the default conventions, where a hyphen, alone or with the line break after
    // it, and single control codes are passed inside a word, but a blank is not.
    const TextCase modeOne[] = {
        {"an exam-ple", {"find 1 at 3 line 1 word 0", "end of file, hits 1"}},
        {"exam-\r\nple", atZero},
        {"ex\x02"
         "am\x03"
         "ple",
         atZero},
        {"exam\xFF"
         "ple",
         atZero},
        // Each code is passed on its own: the dot line is text here.
        {"exa\x02\x03\r\n.dot\r\n\x04mple", NO_FINDS},
        {"exam ple", NO_FINDS},
    };
    for (const auto& c : modeOne) expectEverywhere(request, c.text, c.expected);

    // With control mode 0 a run of codes is passed as one, together with the line break and dot
    // line inside it. After "exa" that takes 02, 03, the break, ".dot", its break and 04, and
    // "mple" completes the word. Bytes 80h and 81h count as codes here too.
    const FileConventions modeZero = {0x0B, 0, 0};
    const TextCase modeZeroCases[] = {
        {"exa\x02\x03\r\n.dot\r\n\x04mple", atZero}, // the run, its line break and dot line
        {"ex\x80\x81"
         "ample",
         atZero},
        {"exa\x01", NO_FINDS},
    };
    for (const auto& c : modeZeroCases) expectEverywhere(request, c.text, c.expected, modeZero);
}

// J is tried with the capital in the request and with capitals in the text, since folding either
// side would turn one of the misses into a hit. U and A fold both: "Brown" finds "bROWN".
TEST(Matcher, ExactnessJKeepsCaseUAndAFoldIt) {
    const Events atZero = {"find 1 at 0 line 1 word 0", "end of file, hits 1"};
    expectEverywhere(requestOf({"Brown"}, {}, LogicOperator::And, Exactness::J), "brown", NO_FINDS);
    expectEverywhere(requestOf({"Brown"}, {}, LogicOperator::And, Exactness::J), "Brown", atZero);
    expectEverywhere(requestOf({"brown"}, {}, LogicOperator::And, Exactness::J), "BROWN", NO_FINDS);
    expectEverywhere(requestOf({"Brown"}, {}, LogicOperator::And, Exactness::U), "bROWN", atZero);
    expectEverywhere(requestOf({"Brown"}, {}, LogicOperator::And, Exactness::A), "BROWN", atZero);
}

// The budget alone does not decide. "ezampke" has two wrong letters with right ones between them
// and is found; "ebbmple" also has two, but side by side, and is not. A wrong last letter is free,
// yet some byte must stand there, so "exampl" at the end of the data fails.
TEST(Matcher, ExactnessAForgivesUpToTwoTypingErrors) {
    const SearchRequest request = requestOf({"example"}, {}, LogicOperator::And, Exactness::A);
    const Events found = {"find 1 at 0 line 1 word 0", "end of file, hits 1"};
    const TextCase cases[] = {
        {"exmaple", found},                          // two letters swapped
        {"exmple", found},                           // one missing
        {"exaample", found},                         // one extra
        {"exbmple", found},                          // one wrong
        {"examplz", found},                          // a wrong last letter costs nothing
        {"exampel", found},                          // swapped at the end
        {"exmpel", found},                           // missing, then swapped at the end: two errors
        {"ezampke", found},                          // two wrong letters
        {"ezaxpke", NO_FINDS},                       // three wrong letters
        {"ebbmple", NO_FINDS}, {"xample", NO_FINDS}, // the first letter must be right
        {"exampl", NO_FINDS},                        // the text ends before the last letter
    };
    for (const auto& c : cases) expectEverywhere(request, c.text, c.expected);
    // The same swap without exactness A finds nothing, so the forgiveness above comes from A.
    expectEverywhere(requestOf({"example"}), "exmaple", NO_FINDS);
}

// The reported offset is that of the first letter, not of the boundary: "a cat" gives 2. The start
// of the file counts as a boundary, while an opening parenthesis does not.
TEST(Matcher, LeadingBlanksAskForABoundaryBeforeTheWord) {
    const SearchRequest one = requestOf({" cat"});
    const TextCase cases[] = {
        {"cat", {"find 1 at 0 line 1 word 0", "end of file, hits 1"}}, // the start of the file
        {"concat", NO_FINDS},
        {"a\tcat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"}},
        {"a cat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"}},
        {"a.cat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"}},
        {"a\"cat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"}},
        {"a\x0B"
         "cat",
         {"find 1 at 2 line 1 word 0", "end of file, hits 1"}},
        {"a(cat", NO_FINDS},
    };
    for (const auto& c : cases) expectEverywhere(one, c.text, c.expected);

    // Two leading blanks ask for more than a single blank after a letter. A tab is enough, with or
    // without a blank after it, and so is a full stop followed by a blank.
    const SearchRequest two = requestOf({"  cat"});
    expectEverywhere(two, "x cat", NO_FINDS);
    expectEverywhere(two, "x\tcat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"});
    expectEverywhere(two, "x\t cat", {"find 1 at 3 line 1 word 0", "end of file, hits 1"});
    expectEverywhere(two, ". cat", {"find 1 at 2 line 1 word 0", "end of file, hits 1"});
}

// The number after "word" is the index in the request, so "cat" as the second word gives 1. After
// a hit the scan moves on by one byte, not by the length of the word, which is why "aaaa" holds
// "aa" at 0, 1 and 2.
TEST(Matcher, AWordIsTriedAgainstEveryActiveWordAtTheSamePlace) {
    // "cab" fails at the same byte where "cat" then matches; overlapping hits are all found.
    expectEverywhere(requestOf({"cab", "cat"}), "cat",
                     {"find 1 at 0 line 1 word 1", "end of file, hits 1"});
    expectEverywhere(requestOf({"aa"}), "aaaa",
                     {"find 1 at 0 line 1 word 0", "find 2 at 1 line 1 word 0",
                      "find 3 at 2 line 1 word 0", "end of file, hits 3"});
}

TEST(Matcher, LinesCountAtTheBreaksTheFileTypeCounts) {
    // Breaks: CR LF, a lone CR, LF CR, a lone LF, a lone LF.
    const std::string text = "x\r\nx\rx\n\rx\n\nx";
    const SearchRequest request = requestOf({"x"});
    struct RuleCase {
        uint8_t rule;
        int lines[5];
    };
    const RuleCase cases[] = {{0, {1, 2, 2, 3, 5}}, {1, {1, 2, 3, 4, 4}}, {2, {1, 2, 3, 4, 6}}};
    // Where the five x's stand in the text; the rule must not change them.
    const int offsets[5] = {0, 3, 5, 8, 11};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rule " << int(c.rule));
        Events expected;
        for (int i = 0; i < 5; ++i) {
            expected.push_back("find " + std::to_string(i + 1) + " at " +
                               std::to_string(offsets[i]) + " line " + std::to_string(c.lines[i]) +
                               " word 0");
        }
        expected.push_back("end of file, hits 5");
        expectEverywhere(request, text, expected, {0x0B, 1, c.rule});
    }
}

TEST(Matcher, AndNeedsBothGroupsThenEveryHitIsAFind) {
    const SearchRequest request = requestOf({"cat"}, {"dog"}, LogicOperator::And);
    expectEverywhere(request, "cat cat", NO_FINDS);
    expectEverywhere(request, "dog cat cat",
                     {"find 1 at 0 line 1 word 1", "find 2 at 4 line 1 word 0",
                      "find 3 at 8 line 1 word 0", "end of file, hits 3"});
    expectEverywhere(
        request, "cat\nx\ndog",
        {"find 1 at 0 line 1 word 0", "find 2 at 6 line 3 word 1", "end of file, hits 2"});
}

// A group 2 hit excludes the file even when it comes after group 1, and no find may have been
// reported by then. Hits can therefore be given out only once the whole file has been seen. A file
// with neither word ends normally instead of being excluded.
TEST(Matcher, NotFindsGroup1OnlyInFilesWithoutGroup2) {
    const SearchRequest request = requestOf({"cat"}, {"dog"}, LogicOperator::Not);
    expectEverywhere(request, "cat dog", {"excluded, hits 0"});
    expectEverywhere(request, "dog cat", {"excluded, hits 0"});
    expectEverywhere(request, "cat cat\ncat",
                     {"find 1 at 0 line 1 word 0", "find 2 at 4 line 1 word 0",
                      "find 3 at 8 line 2 word 0", "end of file, hits 3"});
    expectEverywhere(request, "emu", NO_FINDS);
}

TEST(Matcher, OrAndOneGroupMakeEveryHitAFind) {
    expectEverywhere(
        requestOf({"cat"}, {"dog"}, LogicOperator::Or), "dog cat",
        {"find 1 at 0 line 1 word 1", "find 2 at 4 line 1 word 0", "end of file, hits 2"});
    // With group 1 empty these operators have nothing to combine and every hit counts at once.
    // "dog" is then the first compiled word, so its index is 0.
    for (LogicOperator op : {LogicOperator::And, LogicOperator::Nearby, LogicOperator::Or}) {
        SCOPED_TRACE(int(op));
        expectEverywhere(
            requestOf({}, {"dog"}, op), "dog dog",
            {"find 1 at 0 line 1 word 0", "find 2 at 4 line 1 word 0", "end of file, hits 2"});
    }
}

// The hit that comes first in the text is the find and the later one its partner, whichever group
// each belongs to. One hit can open several pairs: in "cat dog dog" the word at 0 is reported with
// 4 and again with 8. The two dogs share a group and make no pair.
TEST(Matcher, NearbyByLineCountPairsHitsWithinTheRange) {
    Proximity sameLine;
    sameLine.lineCount = 0;
    const SearchRequest zero = nearbyRequest({"cat"}, {"dog"}, sameLine);
    expectEverywhere(zero, "cat dog\ndog",
                     {"find 1 at 0 line 1 word 0 partner 4 line 1 word 1", "end of file, hits 1"});
    expectEverywhere(zero, "cat\ndog", NO_FINDS);
    expectEverywhere(zero, "cat dog dog\nx",
                     {"find 1 at 0 line 1 word 0 partner 4 line 1 word 1",
                      "find 2 at 0 line 1 word 0 partner 8 line 1 word 1", "end of file, hits 2"});

    const SearchRequest five = nearbyRequest({"cat"}, {"dog"}, Proximity{});
    expectEverywhere(five, "cat\n1\n2\n3\n4\n5\ndog", NO_FINDS); // six lines below
    expectEverywhere(five, "cat\n1\n2\n3\n4\ndog",
                     {"find 1 at 0 line 1 word 0 partner 12 line 6 word 1", "end of file, hits 1"});
    expectEverywhere(five, "dog\ncat",
                     {"find 1 at 0 line 1 word 1 partner 4 line 2 word 0", "end of file, hits 1"});
}

// A line starting with the delimiter begins a new record and closes the window, but the line of
// the hit itself does not. If no such line has turned up, the matcher asks whether to go on: a yes
// pairs the hits, a no ends the file as declined. One record line is enough to avoid the question,
// even before the first hit.
TEST(Matcher, NearbyByDelimiterEndsTheWindowAtTheNextRecord) {
    Proximity records;
    records.mode = ProximityMode::Delimiter;
    const SearchRequest request = nearbyRequest({"cat"}, {"dog"}, records);
    struct Case {
        std::string text;
        bool answer;
        Events expected;
        int asked;
    };
    const Case cases[] = {
        {"cat\n|rec\ndog", false, NO_FINDS, 0},
        {"cat dog\n|x",
         false,
         {"find 1 at 0 line 1 word 0 partner 4 line 1 word 1", "end of file, hits 1"},
         0},
        {"|cat\n|dog", false, NO_FINDS, 0}, // the hit's own line is no record end
        {"cat\ndog",
         true,
         {"find 1 at 0 line 1 word 0 partner 4 line 2 word 1", "end of file, hits 1"},
         1},
        {"cat\ndog", false, {"declined, hits 0"}, 1},
        {"|a\ncat\ndog",
         false,
         {"find 1 at 3 line 2 word 0 partner 7 line 3 word 1", "end of file, hits 1"},
         0}, // a record line was passed
    };
    for (const auto& c : cases) {
        for (ScanPath path : {ScanPath::Reference, ScanPath::Fast}) {
            for (uint32_t size : BUFFER_SIZES) {
                SCOPED_TRACE(::testing::Message() << "text \"" << printable(c.text) << "\" path "
                                                  << int(path) << " buffer " << size);
                // A new object for each run, so that asked counts the questions of one search.
                ScriptedQuestions questions;
                questions.answer = c.answer;
                EXPECT_EQ(recordSearch(request, c.text, {path, size}, &questions), c.expected);
                // Checked apart from the events, because a needless question could leave them
                // unchanged.
                EXPECT_EQ(questions.asked, c.asked);
            }
        }
    }
}

TEST(Matcher, TheSinkAndTheKeyboardCanEndTheFile) {
    const std::string text = "cat cat cat";
    const SearchRequest request = requestOf({"cat"});
    for (ScanPath path : {ScanPath::Reference, ScanPath::Fast}) {
        SCOPED_TRACE(int(path));
        MemoryBlockSource source({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                 4096);
        testing::FindRecorder recorder(source);
        // hitCount already includes the find being answered, so this ends the file at the second
        // "cat" and the third is never reported.
        recorder.answer = [](const Find& find) {
            return find.hitCount == 2 ? FindAnswer::NextFile : FindAnswer::Continue;
        };
        Matcher matcher(path);
        EXPECT_EQ(matcher.searchFile(request, source, recorder), ScanOutcome::NextFile);
        EXPECT_EQ(recorder.events, (Events{"find 1 at 0 line 1 word 0", "find 2 at 4 line 1 word 0",
                                           "next file, hits 2"}));

        MemoryBlockSource polled({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                 4096);
        // Reports a stop at the first poll. That comes before the hit is handed to the recorder,
        // so no find is recorded.
        polled.keyPoll = [] { return KeyPoll::Stop; };
        testing::FindRecorder stopped(polled);
        // Uses the same Matcher as the search above, which ended early with two hits. The count of
        // 0 shows that nothing is carried over into the next file.
        EXPECT_EQ(matcher.searchFile(request, polled, stopped), ScanOutcome::Stopped);
        EXPECT_EQ(stopped.events, (Events{"stopped, hits 0"})) << "Esc at the first word hit";
    }
}

} // namespace
} // namespace retka::module
