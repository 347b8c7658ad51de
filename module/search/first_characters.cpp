#include "module/search/first_characters.h"
#include "module/search/byte_frequency.h"
#include "module/search/character_classes.h"

#include <algorithm>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BLANK = ' ', WILDCARD = '\\';

// Byte i of a word can narrow the candidates only when nothing but equality, a hyphen, a
// control code or a buffer end lets the comparison go past it: no error rules, no blank on
// either side, no wildcard, and the byte before it not the sentinel's value (the filter may
// not look beyond the end of the data).
int chainLength(const SearchWord& word, Exactness exactness, uint8_t sentinel) {
    if (exactness == Exactness::A || word.text[0] == BLANK) return 1;
    int chain = 1;
    while (chain < FILTER_CHAIN) {
        const uint8_t byte = word.text[chain];
        if (byte == EMPTY_MARK || byte == WILDCARD || byte == BLANK) break;
        if (chain > 1 && word.text[chain - 1] == sentinel) break;
        ++chain;
    }
    return chain;
}

// With the error rules the first comparison step already tells something when the word's
// first two bytes are plain (no blank, the second no wildcard) and a third byte follows; a
// two-byte word matches on its first byte alone, its last byte being free.
bool forgivingNarrows(const SearchWord& word) {
    return word.text[0] != BLANK && word.text[1] != BLANK && word.text[1] != WILDCARD &&
           word.text[1] != EMPTY_MARK && word.text[2] != EMPTY_MARK;
}

// The anchor that costs the scan least. A position passes the first look when the text has
// the word's first byte there and, after it, the anchor byte or a byte stepped over (a
// hyphen, a control code or a byte above 7Fh: some 4,500 in 100,000 bytes of text) before
// it; each such passing costs a full test. Each byte stepped over that is looked for costs
// a few compares at every position. Frequencies are per 100,000 bytes; ANCHOR_STEP_COST is
// those compares in the same units (about 4 of the 60 instructions of a full test, per
// position of a 32-byte chunk: 4 / (32 * 60) * 100,000^2).
constexpr uint64_t STEPPED_OVER_FREQUENCY = 4500, NO_ANCHOR = 100000;
constexpr uint64_t ANCHOR_STEP_COST = 20800000;

uint8_t anchorOf(const CandidateFilter::Word& word) {
    auto frequencyAt = [&](int i) {
        return uint64_t{byteFrequency(word.bytes[i], word.foldBits[i] != 0)};
    };
    const uint64_t first = frequencyAt(0);
    uint8_t anchor = 0;
    uint64_t least = first * NO_ANCHOR;
    for (int i = 1; i < word.chain; ++i) {
        const uint64_t passing = frequencyAt(i) + STEPPED_OVER_FREQUENCY * uint64_t(i);
        const uint64_t cost = ANCHOR_STEP_COST * uint64_t(i) + first * passing;
        if (cost < least) {
            least = cost;
            anchor = static_cast<uint8_t>(i);
        }
    }
    return anchor;
}

} // namespace

FirstCharacterTable buildFirstCharacters(const std::array<SearchWord, MAX_WORDS>& words,
                                         int wordCount, uint8_t activeMask, Exactness exactness,
                                         uint8_t sentinel) {
    FirstCharacterTable table;
    table.filter.sentinel = sentinel;
    const bool eitherCase = exactness != Exactness::J;
    for (int w = 0; w < wordCount; ++w) {
        if ((activeMask & (1u << w)) == 0) continue;
        const SearchWord& word = words[w];
        const uint8_t first = word.text[0];
        const auto index = static_cast<uint8_t>(w);
        table.entries[table.count++] = {first, index};
        const bool foldFirst = eitherCase && isLowerLetter(first);
        if (foldFirst) table.entries[table.count++] = {static_cast<uint8_t>(first - 32), index};

        CandidateFilter::Word& filtered = table.filter.words[table.filter.count++];
        filtered.chain = static_cast<uint8_t>(chainLength(word, exactness, sentinel));
        filtered.forgiving = exactness == Exactness::A && forgivingNarrows(word);
        const int looked = filtered.forgiving ? 3 : filtered.chain;
        for (int i = 0; i < looked; ++i) {
            filtered.bytes[i] = word.text[i];
            filtered.foldBits[i] = eitherCase && isLowerLetter(word.text[i]) ? 0x20 : 0;
        }
        if (!filtered.forgiving) filtered.anchor = anchorOf(filtered);
        table.filter.reach = std::max(table.filter.reach, filtered.anchor);
    }
    return table;
}

RETKA_MODULE_NAMESPACE_END
