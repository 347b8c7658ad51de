// The vector kernels against their own byte-at-a-time path: every candidate and the line
// count at it the same, whatever the width, at the edges of a chunk and of the data.
#include "tests/module/search/find_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace retka::module {
namespace {

using testing::printable;

constexpr size_t PADDING = 80; // beyond the sentinel; the kernels must not look there

struct Candidate {
    size_t at;
    uint32_t line;
    bool operator==(const Candidate&) const = default;
};

struct KernelRun {
    std::vector<Candidate> candidates;
    uint32_t lines = 0; // at the end of the data
    bool operator==(const KernelRun&) const = default;
};

// The data, then the sentinel, then bytes that would be candidates if they were looked at.
std::vector<uint8_t> bufferOf(const std::string& text, uint8_t sentinel, const std::string& word) {
    std::vector<uint8_t> buffer(text.begin(), text.end());
    buffer.push_back(sentinel);
    while (buffer.size() < text.size() + 1 + PADDING)
        buffer.insert(buffer.end(), word.begin(), word.end());
    return buffer;
}

// Scans as the matcher does: on from the byte after each candidate. A window of 1 byte keeps
// every call in the kernel's byte-at-a-time loop; 0 gives it the whole data.
KernelRun scanAll(CandidateScan kernel, const CandidateFilter& filter,
                  const std::vector<uint8_t>& buffer, size_t size, uint8_t rule, size_t window) {
    KernelRun run;
    LineCount count{rule, 0, 1};
    CandidateChunk chunk;
    const uint8_t* p = buffer.data();
    const uint8_t* const end = buffer.data() + size;
    while (p < end) {
        const uint8_t* stop = window == 0 ? end : std::min(p + window, end);
        const uint8_t* found = kernel(filter, p, stop, count, chunk);
        if (found == stop) {
            p = stop;
            continue;
        }
        run.candidates.push_back({static_cast<size_t>(found - buffer.data()), count.lines});
        p = found + 1;
        count.pairable = 0;
    }
    run.lines = count.lines;
    return run;
}

// The lines a rule counts up to the end: LF, CR, or every break with CR LF and LF CR as one.
uint32_t linesOf(const std::string& text, uint8_t rule) {
    uint32_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte != '\r' && byte != '\n') continue;
        if (rule == 0 && byte == '\n') ++lines;
        if (rule == 1 && byte == '\r') ++lines;
        if (rule == 2) {
            ++lines;
            if (i + 1 < text.size() && (text[i + 1] ^ byte) == ('\r' ^ '\n')) ++i;
        }
    }
    return lines;
}

struct Search {
    std::vector<std::string> words;
    Exactness exactness;
};

const Search SEARCHES[] = {
    {{"cat"}, Exactness::U},
    {{"penguin"}, Exactness::U},
    {{"system"}, Exactness::U},
    {{"linux", "penguin"}, Exactness::U},
    {{"a"}, Exactness::U},
    {{"Cat"}, Exactness::J},
    {{"system"}, Exactness::A},
    {{"file system"}, Exactness::U},
    {{"qxq", "zzz", "cat"}, Exactness::U},
    {{"eeqz"}, Exactness::U},
    {{"eeqz", "cat"}, Exactness::U},
};

// The anchor: the byte after the first that costs the scan least, where the rules let the
// scan look past the first byte at all.
TEST(CandidateFilterTest, EachWordIsAnchoredWhereItsBytesAreRarest) {
    struct Case {
        std::string word;
        Exactness exactness;
        uint8_t anchor;
    };
    const Case cases[] = {
        {"penguin", Exactness::U, 1}, // the second byte; one further costs more than it saves
        {"eeqz", Exactness::U, 2},    // after two common bytes, the rare one
        {"a", Exactness::U, 0},       // nothing after the first byte
        {"system", Exactness::A, 0},  // the error rules let any byte follow
        {"ee\\qz", Exactness::U, 1},  // a wildcard ends what the scan may look at
    };
    for (const Case& c : cases) {
        const SearchRequest request =
            testing::requestOf({c.word}, {}, LogicOperator::Or, c.exactness);
        const FirstCharacterTable table =
            buildFirstCharacters(request.words, request.wordCount, 0xFF, c.exactness, 0x0B);
        EXPECT_EQ(table.filter.words[0].anchor, c.anchor) << c.word;
        EXPECT_EQ(table.filter.reach, c.anchor) << c.word;
    }
}

class CandidateScanTest : public ::testing::Test {
protected:
    // Both kernels, the whole data against one byte at a time, for each rule and sentinel kind.
    void expectSameEverywhere(const std::string& text, const Search& search) {
        const SearchRequest request =
            testing::requestOf(search.words, {}, LogicOperator::Or, search.exactness);
        for (const uint8_t sentinel : {uint8_t{0x0B}, uint8_t{0x7E}, uint8_t{0x8D}}) {
            const FirstCharacterTable table = buildFirstCharacters(
                request.words, request.wordCount, 0xFF, search.exactness, sentinel);
            const std::vector<uint8_t> buffer = bufferOf(text, sentinel, search.words[0]);
            CandidateFilter anchored = table.filter;
            // Every line-end rule with a control-code sentinel; one rule each for the others,
            // whose difference lies in what the scan steps over.
            for (uint8_t rule = 0; rule < 3; ++rule) {
                if (sentinel != 0x0B && rule != (sentinel == 0x7E ? 0 : 2)) continue;
                SCOPED_TRACE(::testing::Message()
                             << "text \"" << printable(text) << "\" word \"" << search.words[0]
                             << "\" sentinel " << int(sentinel) << " rule " << int(rule));
                const KernelRun reference =
                    scanAll(portableCandidateScan(), table.filter, buffer, text.size(), rule, 1);
                ASSERT_EQ(reference.lines, linesOf(text, rule));
                ASSERT_EQ(scanAll(bestCandidateScan(), table.filter, buffer, text.size(), rule, 1),
                          reference);
                // The chosen anchor, and every other one the last word's chain allows: any
                // anchor finds the same candidates, only at another cost.
                CandidateFilter::Word& last = anchored.words[anchored.count - 1];
                for (uint8_t anchor = 0; anchor < last.chain; ++anchor) {
                    if (last.forgiving && anchor > 0) break;
                    last.anchor = anchor;
                    anchored.reach = std::max(table.filter.reach, anchor);
                    SCOPED_TRACE(::testing::Message() << "anchor " << int(anchor));
                    ASSERT_EQ(
                        scanAll(portableCandidateScan(), anchored, buffer, text.size(), rule, 0),
                        reference);
                    ASSERT_EQ(scanAll(bestCandidateScan(), anchored, buffer, text.size(), rule, 0),
                              reference);
                }
                // Every plain occurrence of a word is a candidate.
                for (const std::string& word : search.words) {
                    for (size_t at = text.find(word); at != std::string::npos;
                         at = text.find(word, at + 1)) {
                        EXPECT_TRUE(std::any_of(reference.candidates.begin(),
                                                reference.candidates.end(),
                                                [&](const Candidate& c) { return c.at == at; }))
                            << "\"" << word << "\" at " << at;
                    }
                }
            }
        }
    }
};

TEST_F(CandidateScanTest, AWordAtTheVeryStartOrEndOfTheData) {
    for (const Search& search : SEARCHES) {
        const std::string& word = search.words.back();
        for (size_t size = word.size(); size < 100; ++size) {
            const std::string filler(size - word.size(), 'x');
            expectSameEverywhere(word + filler, search);
            expectSameEverywhere(filler + word, search);
            // Cut short at the end: the kernel may not look past the data for the rest.
            expectSameEverywhere(filler + word.substr(0, word.size() - 1), search);
        }
    }
}

TEST_F(CandidateScanTest, ALineBreakAtEveryOffsetOfAChunk) {
    for (const Search& search : SEARCHES) {
        const std::string& word = search.words.back();
        for (const std::string breakText : {"\n", "\r", "\r\n", "\n\r", "\r\r\n\n"}) {
            for (size_t at = 0; at < 40; ++at) { // every offset of the first chunk, and on
                std::string text(140, 'y');
                text.replace(at, breakText.size(), breakText);
                text.replace(100, word.size(), word);
                expectSameEverywhere(text, search);
                // The word right after the break, and cut by it.
                std::string after = text;
                after.replace(at + breakText.size(), word.size(), word);
                expectSameEverywhere(after, search);
                std::string cut = std::string(at, 'y') + word.substr(0, 1) + breakText +
                                  word.substr(1) + std::string(40, 'y');
                expectSameEverywhere(cut, search);
            }
        }
    }
}

// More breaks in one lane than a byte can count.
TEST_F(CandidateScanTest, ALongRunOfLineBreaks) {
    for (const Search& search : SEARCHES) {
        const std::string& word = search.words.back();
        expectSameEverywhere(std::string(300 * 32 + 5, '\n') + word, search);
        expectSameEverywhere(std::string(300 * 32 + 5, '\r') + word + "\r\n", search);
    }
}

// Each byte value before, inside and after a word, alone in its chunks (so that no other
// position makes the kernel look closer) and all of them packed together.
TEST_F(CandidateScanTest, EveryByteValueBeforeInsideAndAfterAWord) {
    for (const Search& search : SEARCHES) {
        const std::string& word = search.words.back();
        std::string packed;
        for (int byte = 0; byte < 256; ++byte) {
            const std::string b(1, static_cast<char>(byte));
            std::vector<std::string> variants = {b + word + b,
                                                 word.substr(0, 1) + b + word.substr(1)};
            if (word.size() > 2) variants.push_back(word.substr(0, 2) + b + word.substr(2));
            for (const std::string& variant : variants) {
                packed += variant;
                expectSameEverywhere(std::string(37, 'y') + variant + std::string(40, 'y'), search);
            }
        }
        // The packed text from the start, the middle and the end of a 32-byte chunk.
        for (const size_t shift : {0, 1, 15, 31}) {
            expectSameEverywhere(std::string(shift, ' ') + packed, search);
        }
    }
}

} // namespace
} // namespace retka::module
