// The first-character tables of the active words: the bytes a word can start with, in table
// order (Group 1 first), and the filter the fast scan skips ahead with.
#pragma once

#include "module/search/search_request.h"

#include <array>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

struct FirstCharacter {
    uint8_t byte;
    uint8_t word;
};

// What the fast scan tests at every position: some active word's first byte here and, as far
// as the word allows it, the bytes after it that its comparison could go on with. While the
// text equals the word, each next byte must equal the word's next byte or be one the
// comparison steps over (a hyphen, a control code, a byte above 7Fh, the sentinel).
//
// With exactness A the second byte may be wrong, missing, swapped or follow extra bytes, but
// within two errors the word's second or third byte still stands among the next three text
// bytes, unless one of them is a byte stepped over.
inline constexpr int FILTER_CHAIN = 4; // the first byte and up to three after it

struct CandidateFilter {
    struct Word {
        uint8_t chain = 1; // bytes of the word the filter looks at
        std::array<uint8_t, FILTER_CHAIN> bytes{};
        std::array<uint8_t, FILTER_CHAIN> foldBits{}; // 20h for a letter looked for in both cases
        bool forgiving = false; // exactness A: bytes[1] and bytes[2] must be near
        // The byte of the chain (past the first) least likely to be there by chance: a
        // position is looked at closely only when the text has this byte where the word has
        // it, or a byte stepped over comes first. 0: the first byte alone decides.
        uint8_t anchor = 0;
    };
    std::array<Word, MAX_WORDS> words{};
    int count = 0;
    uint8_t reach = 0; // the largest anchor of the words
    uint8_t sentinel = 0x0B;
};

struct FirstCharacterTable {
    std::array<FirstCharacter, 2 * MAX_WORDS> entries{}; // at most 16 bytes to compare with
    int count = 0;
    CandidateFilter filter;
};

// activeMask has bit w set for every word w still looked for.
FirstCharacterTable buildFirstCharacters(const std::array<SearchWord, MAX_WORDS>& words,
                                         int wordCount, uint8_t activeMask, Exactness exactness,
                                         uint8_t sentinel);

RETKA_MODULE_NAMESPACE_END
