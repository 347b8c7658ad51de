// The fast scan against the reference scan: the same finds, hit counts and line numbers on
// random and adversarial text, with every buffer size cutting words at block ends.
#include "tests/module/search/find_recorder.h"

#include <gtest/gtest.h>

#include <random>

namespace retka::module {
namespace {

using testing::printable;
using testing::recordSearch;
using testing::Scan;
using testing::ScriptedQuestions;

// Words whose comparisons reach every rule: blanks, wildcards, leading blanks, doubled letters,
// capitals (kept under J), a byte above 7Fh, a delimiter.
const std::vector<std::string> VOCABULARY = {
    "cat",  "dog",   "ab",    "a b", "the cat", "aa", " x",  "  cat", " \\ab", "c\\t",  "b-", "Ca",
    "AB c", "\x82t", "x y z", "|",   "ca",      "t ", "   ", "q.r",   "do g",  "xyzzy", "a",  "Dog",
};

// Draws requests and texts from one seeded generator and compares the event lists that different
// scans record for them, so random cases need no expected result written down. makeRequest has to
// run before makeText, which builds its text from the words of the compiled request; that makes
// hits and near misses frequent. GoogleTest builds a new fixture for each test, so each starts
// from the same seed whatever ran before it. Adding or moving a draw changes the later rounds of a
// test.
class Differential : public ::testing::Test {
protected:
    // Gives a value from 0 to bound - 1. The bound must be at least 1: with 0 the subtraction
    // wraps to the largest 32-bit value and the result is useless as an index. The standard leaves
    // the distribution's algorithm open, so the same round can hold other data under another
    // standard library.
    uint32_t pick(uint32_t bound) {
        return std::uniform_int_distribution<uint32_t>(0, bound - 1)(random);
    }

    // Text that keeps coming back to the words, broken up the ways documents break them.
    std::string makeText(const std::vector<std::string>& words, size_t length) {
        // The NUL needs the count-and-character constructor, since a string made from a plain
        // literal would end before it and be empty.
        static const std::string pieces[] = {
            " ",        "  ",
            ", ",       "--",
            "-",        "\r\n",
            "\n",       "\r",
            "\n\r",     "\r\n.dot line\r\n",
            "\n.",      "\t",
            "\"",       "(",
            "\x0B",     "\x8D",
            "\xFF",     "\x01",
            "\x1F",     "\x0E",
            "\x80",     "|",
            "\\",       ".",
            "?",        "'",
            "\r\r\n\n", std::string(1, '\0'),
        };
        std::string text;
        // The length is a minimum: the last addition is not trimmed, so the text can run a little
        // over.
        while (text.size() < length) {
            // Draws 3 to 5 fall to the default, so half of the additions are words; pieces,
            // arbitrary bytes and single letters get a sixth each.
            switch (pick(6)) {
            case 0: text += pieces[pick(std::size(pieces))]; break;
            case 1: text += static_cast<char>(pick(256)); break;
            // The bound is the number of letters in the literal and must change with it.
            case 2: text += static_cast<char>("abcdotgxyzqr"[pick(12)]); break;
            default: {
                std::string word = words[pick(static_cast<uint32_t>(words.size()))];
                for (char& ch : word) {
                    // The draw comes before the range test, so each character uses one draw
                    // whether or not it can be raised. Only a to z change: "c", 99, becomes "C",
                    // 67.
                    if (pick(4) == 0 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
                }
                // The emptiness test must come first, because the pick on the next line would get
                // a bound of 0.
                if (!word.empty() && pick(3) == 0) { // cut it up, or mistype it
                    const size_t at = pick(static_cast<uint32_t>(word.size()));
                    static const std::string breaks[] = {"-",    "-\r\n", "\x02", "\r\n",
                                                         "\x0B", "x",     ""};
                    // The break goes in before the byte at this position, so it can lead the word
                    // but not follow its last byte. The empty entry leaves the word whole.
                    word.insert(at, breaks[pick(std::size(breaks))]);
                    if (pick(4) == 0 && word.size() > 2) std::swap(word[1], word[2]);
                }
                // One or two typing errors of any kind, anywhere in the word.
                for (uint32_t errors = pick(3); errors > 0 && word.size() > 1; --errors) {
                    // The bound leaves out the last byte so that at + 1 exists for the swap below.
                    // The loop tests the size on each pass because an erase can leave a single
                    // byte, which would make this bound 0.
                    const size_t at = pick(static_cast<uint32_t>(word.size() - 1));
                    switch (pick(4)) {
                    case 0: word[at] = static_cast<char>("qkz"[pick(3)]); break;
                    case 1: word.erase(at, 1); break;
                    case 2: word.insert(at, 1, static_cast<char>("qkz"[pick(3)])); break;
                    default: std::swap(word[at], word[at + 1]); break;
                    }
                }
                text += word;
            }
            }
        }
        return text;
    }

    // Fills up to four fields per group from the vocabulary, compiles the entry and hands back the
    // compiled words in used. Repeated words are possible, and so is a request without words,
    // which the callers skip.
    SearchRequest makeRequest(std::vector<std::string>& used) {
        SearchEntry entry;
        // The sum runs from 0 to 4. Group 1 is empty only when both draws give 0, one time in
        // twenty, while group 2 is empty one time in five, so searches with a single group occur
        // as well.
        const int group1 = static_cast<int>(pick(4)) + (pick(5) == 0 ? 0 : 1);
        const int group2 = static_cast<int>(pick(5));
        for (int i = 0; i < group1 && i < 4; ++i) {
            entry.setField(i, VOCABULARY[pick(static_cast<uint32_t>(VOCABULARY.size()))]);
        }
        for (int i = 0; i < group2; ++i) {
            // Fields 0 to 3 belong to group 1 and fields 4 to 7 to group 2.
            entry.setField(4 + i, VOCABULARY[pick(static_cast<uint32_t>(VOCABULARY.size()))]);
        }
        const LogicOperator operators[] = {LogicOperator::Nearby, LogicOperator::And,
                                           LogicOperator::Not, LogicOperator::Or};
        entry.logicOperator = operators[pick(4)];
        entry.exactness = static_cast<Exactness>(pick(3));
        entry.proximity.mode = pick(2) ? ProximityMode::Delimiter : ProximityMode::LineCount;
        entry.proximity.lineCount = static_cast<uint8_t>(pick(4));
        SearchRequest request = compileSearchRequest(entry);
        // Set by hand from the compiled counts: with one group empty there is nothing to pair, so
        // Nearby then runs as an ordinary search.
        request.nearbyActive = entry.logicOperator == LogicOperator::Nearby &&
                               request.group1Count > 0 && request.group2Count > 0;
        used.clear();
        // Takes the words as compiled, not as entered, so the text is made from what the matcher
        // really compares.
        for (int w = 0; w < request.wordCount; ++w) used.emplace_back(request.words[w].view());
        return request;
    }

    FileConventions makeConventions() {
        const uint8_t sentinels[] = {0x0B, 0x8D, 0x7E, 0x1A};
        // The values are the sentinel, the control mode and the line end rule. Braces evaluate
        // from left to right, so the three draws keep a fixed order.
        return {sentinels[pick(4)], static_cast<uint8_t>(pick(2)), static_cast<uint8_t>(pick(3))};
    }

    std::mt19937 random{20240601};
};

TEST_F(Differential, RandomTextAndRequests) {
    std::vector<std::string> used;
    for (int round = 0; round < 4000; ++round) {
        const SearchRequest request = makeRequest(used);
        // Without words makeText would pick from an empty list, and used[0] in the trace would not
        // exist.
        if (request.wordCount == 0) continue;
        const std::string text = makeText(used, pick(200) + 1);
        const FileConventions conventions = makeConventions();
        // A third of the rounds use a buffer larger than most of these texts; the others use 2 to
        // 31 bytes. One byte of the buffer is for the sentinel, so a size of 2 means blocks of a
        // single byte.
        const uint32_t size = pick(3) == 0 ? 4096 : pick(30) + 2;
        const bool answer = pick(2) == 0;
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << " text \"" << printable(text) << "\" words "
                     << used.size() << " first \"" << printable(used[0]) << "\" operator "
                     << int(request.logicOperator) << " exactness " << int(request.exactness)
                     << " nearby " << request.nearbyActive << " buffer " << size << " sentinel "
                     << int(conventions.sentinel) << " control " << int(conventions.controlMode)
                     << " rule " << int(conventions.lineEndRule));
        // Each scan gets its own object, because the number of questions asked is compared as well
        // as the events.
        ScriptedQuestions referenceQuestions, fastQuestions, portableQuestions;
        referenceQuestions.answer = fastQuestions.answer = portableQuestions.answer = answer;
        const auto reference = recordSearch(request, text, {ScanPath::Reference, size, conventions},
                                            &referenceQuestions);
        const auto fast =
            recordSearch(request, text, {ScanPath::Fast, size, conventions}, &fastQuestions);
        const auto portable = recordSearch(
            request, text, {ScanPath::Fast, size, conventions, portableCandidateScan()},
            &portableQuestions);
        ASSERT_EQ(fast, reference);
        ASSERT_EQ(portable, reference);
        // The same search once more with the resident buffer layout, which must not show in the
        // events.
        ScriptedQuestions residentQuestions;
        residentQuestions.answer = answer;
        ASSERT_EQ(recordSearch(request, text,
                               {ScanPath::Fast, size, conventions, bestCandidateScan(),
                                BufferLayout::Resident},
                               &residentQuestions),
                  reference);
        // This has to stay ahead of the last search, which uses referenceQuestions a second time.
        ASSERT_EQ(fastQuestions.asked, referenceQuestions.asked);
        // The buffer size never changes what is found.
        ASSERT_EQ(recordSearch(request, text, {ScanPath::Reference, 4096, conventions},
                               &referenceQuestions),
                  reference);
    }
}

TEST_F(Differential, LongTextsThroughTheVectorLoop) {
    std::vector<std::string> used;
    for (int round = 0; round < 300; ++round) {
        const SearchRequest request = makeRequest(used);
        if (request.wordCount == 0) continue;
        const std::string text = makeText(used, 2000 + pick(3000));
        const FileConventions conventions = makeConventions();
        // Sizes from 64 to 1063 against texts of at least 2000 bytes: every text spans several
        // blocks, yet most blocks are long enough for the vector loop to run.
        const uint32_t size = 64 + pick(1000);
        SCOPED_TRACE(::testing::Message() << "round " << round << " buffer " << size);
        ScriptedQuestions a, b;
        ASSERT_EQ(recordSearch(request, text, {ScanPath::Fast, size, conventions}, &a),
                  recordSearch(request, text, {ScanPath::Reference, size, conventions}, &b));
    }
}

TEST_F(Differential, AdversarialText) {
    // Starts with NUL and ends with FFh, so "cat" comes right after FFh and is followed by NUL in
    // the first text.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    const std::string texts[] = {
        everyByte + "cat" + everyByte + "CAT",
        std::string(300, ' ') + "the" + std::string(300, ',') + "cat",
        std::string(500, '\r') + "cat" + std::string(501, '\n') + "dog",
        "cat" + std::string(200, '\x0B') +
            "dog\x8D\x8D"
            "cat",
        [] {
            std::string mixed;
            // Forty rounds of CR LF LF CR CR. Line breaks of one and two bytes run into each
            // other, so a break cut by a block end is easy to count twice or miss.
            for (int i = 0; i < 200; ++i) mixed += "\r\n\n\r\r"[i % 5];
            return mixed + "the\r\n\rcat" + mixed;
        }(),
        "the" + std::string(100, '-') + "cat the\n.x\n.y\ncat",
        std::string(70, 'a') + "cat" + std::string(70, 'a'),
    };
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> requests = {
        {{"the cat"}, {}}, {{"cat"}, {"dog"}}, {{"aa"}, {"a"}}, {{" cat"}, {}}, {{"cat dog"}, {}},
    };
    for (const auto& text : texts) {
        for (const auto& [group1, group2] : requests) {
            for (uint8_t rule = 0; rule < 3; ++rule) {
                for (uint8_t control = 0; control < 2; ++control) {
                    // Rule 1 goes with 8Dh and the others with 0Bh, so each of the two bytes, both
                    // present in the fourth text, is the sentinel in some runs and plain data in
                    // the rest.
                    const FileConventions conventions = {rule == 1 ? uint8_t{0x8D} : uint8_t{0x0B},
                                                         control, rule};
                    // Neither operator pairs hits, so no questions object is passed.
                    for (LogicOperator op : {LogicOperator::And, LogicOperator::Not}) {
                        const SearchRequest request =
                            testing::requestOf(group1, group2, op, Exactness::A);
                        // Less the sentinel these give blocks of 1, 2, 32, 33 and 64 bytes, which
                        // lie on and next to powers of two.
                        for (uint32_t size : {2u, 3u, 33u, 34u, 65u}) {
                            SCOPED_TRACE(::testing::Message()
                                         << "text \"" << printable(text.substr(0, 40))
                                         << "...\" rule " << int(rule) << " control "
                                         << int(control) << " buffer " << size);
                            ASSERT_EQ(
                                recordSearch(request, text, {ScanPath::Fast, size, conventions}),
                                recordSearch(request, text,
                                             {ScanPath::Reference, size, conventions}));
                        }
                    }
                }
            }
        }
    }
}

// Exactness A forgives up to two typing errors in a word: each kind (wrong, missing, extra
// byte, two bytes swapped) once, twice and three times, at every position and in every mix of
// two kinds. The fast comparison keeps its own copy of the error rules for plain text; every
// case runs through both paths, so neither copy can change without the other.
TEST_F(Differential, EveryTypingErrorAtEveryPosition) {
    enum Error { WRONG, MISSING, EXTRA, SWAPPED, KINDS };
    // Returns the word with one error at the given position. A swap at the last byte has no
    // neighbour and changes nothing, and neither does swapping the two z's of "xyzzy", so a plan
    // can hold fewer real errors than entries.
    auto mistype = [](std::string word, int kind, size_t at) {
        if (at >= word.size()) return word;
        switch (kind) {
        // Falls back to "z" where the word already has "q", as at the start of "quartz"; otherwise
        // the error would change nothing.
        case WRONG: word[at] = word[at] == 'q' ? 'z' : 'q'; break;
        case MISSING: word.erase(at, 1); break;
        case EXTRA: word.insert(at, 1, 'k'); break;
        case SWAPPED:
            if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
            break;
        }
        return word;
    };
    const std::vector<std::string> words = {"xyzzy", "quartz", "dog", "abcdefgh", "the cat"};
    // Count the cases with and without a find. Every event list closes with an end event, so more
    // than one event means a find. Without these counts, scans that agree on finding nothing would
    // pass.
    size_t found = 0, missed = 0;
    for (const std::string& word : words) {
        const SearchRequest request =
            testing::requestOf({word}, {}, LogicOperator::And, Exactness::A);
        // Errors from the end backwards, so that each lands where it was meant to.
        std::vector<std::vector<std::pair<int, size_t>>> plans;
        for (int kind = 0; kind < KINDS; ++kind) {
            for (size_t a = 0; a < word.size(); ++a) {
                plans.push_back({{kind, a}});
                for (int second = 0; second < KINDS; ++second) {
                    // Positions fall from a to b to c, so an erase or insert at a leaves b and c
                    // in place. For "dog" this makes 12 single errors, 48 pairs and 4 triples.
                    for (size_t b = 0; b < a; ++b) {
                        plans.push_back({{kind, a}, {second, b}});
                        for (size_t c = 0; c < b && second == kind; ++c) {
                            plans.push_back({{kind, a}, {kind, b}, {kind, c}});
                        }
                    }
                }
            }
        }
        for (const auto& plan : plans) {
            std::string typed = word;
            for (const auto& [kind, at] : plan) typed = mistype(typed, kind, at);
            // The second form puts the end of the data straight after the word, where a comparison
            // may want a byte that is no longer there.
            for (const std::string& text : {"on " + typed + " here", typed}) {
                for (uint32_t size : {4096u, 5u}) {
                    SCOPED_TRACE(::testing::Message() << "word \"" << word << "\" typed \""
                                                      << printable(text) << "\" buffer " << size);
                    const auto reference = recordSearch(request, text, {ScanPath::Reference, size});
                    ASSERT_EQ(recordSearch(request, text, {ScanPath::Fast, size}), reference);
                    ASSERT_EQ(recordSearch(request, text,
                                           {ScanPath::Fast, size, {}, portableCandidateScan()}),
                              reference);
                    (reference.size() > 1 ? found : missed) += 1;
                }
            }
        }
    }
    // Both answers occur: the cases reach the rules and the budget's end.
    EXPECT_GT(found, 0u);
    EXPECT_GT(missed, 0u);
}

// Expects literal events instead of comparing the scans, since both could miss the word in the
// same way. The match starts at offset 63 and needs its second letter from the next block; taking
// the sentinel for text would lose it.
TEST(Matcher, AWordCutAtTheLastByteOfAVectorIsFoundWhateverTheSentinel) {
    // Two full blocks of 64 bytes: "c" is the last byte of block 0, the last lane of the vector
    // loop's last chunk, whose next byte is the sentinel.
    const std::string text = std::string(63, 'x') + "cat" + std::string(62, 'x');
    const SearchRequest request = testing::requestOf({"cat"});
    for (uint8_t sentinel : {uint8_t{0x0B}, uint8_t{0x8D}, uint8_t{0x7E}}) {
        for (ScanPath path : {ScanPath::Reference, ScanPath::Fast}) {
            SCOPED_TRACE(::testing::Message()
                         << "sentinel " << int(sentinel) << " path " << int(path));
            for (CandidateScan kernel : {bestCandidateScan(), portableCandidateScan()}) {
                EXPECT_EQ(recordSearch(request, text, {path, 65, {sentinel, 1, 0}, kernel}),
                          (std::vector<std::string>{"find 1 at 63 line 1 word 0",
                                                    "end of file, hits 1"}));
            }
        }
    }
}

TEST(Matcher, APhraseCutAtEveryBlockEndIsFoundTheSame) {
    // The first phrase, at 7, crosses a comma, a line break, a dot-command line and two blanks;
    // the second, at 37, is hyphenated at a line end. "fox" at 28 lies between them.
    const std::string text = "x\r\nthe quick,\r\n.pa\r\n  brown fox; the quick br-\r\nown";
    const SearchRequest request = testing::requestOf({"quick brown"}, {"fox"}, LogicOperator::Or);
    const auto expected = recordSearch(request, text, {ScanPath::Reference, 4096});
    ASSERT_EQ(expected,
              (std::vector<std::string>{"find 1 at 7 line 2 word 0", "find 2 at 28 line 4 word 1",
                                        "find 3 at 37 line 4 word 0", "end of file, hits 3"}));
    // The text has 51 bytes, so sizes 2 to 53 run from one-byte blocks to the whole text in one
    // block, and every offset inside it is a block end at least once.
    for (uint32_t size = 2; size < text.size() + 3; ++size) {
        for (ScanPath path : {ScanPath::Reference, ScanPath::Fast}) {
            SCOPED_TRACE(::testing::Message() << "buffer " << size << " path " << int(path));
            EXPECT_EQ(recordSearch(request, text, {path, size}), expected);
        }
    }
}

} // namespace
} // namespace retka::module
