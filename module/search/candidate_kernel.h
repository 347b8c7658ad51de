// The candidate scan written once over a vector type; candidate_scan_sse2.cpp and
// candidate_scan_avx2.cpp instantiate it for 16 and 32 bytes at a time. Its functions are
// local to each file that includes it, so each copy keeps the instruction set of its file.
#pragma once

#include "module/search/candidate_scan.h"
#include "module/search/character_classes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
namespace candidate_kernel {

inline constexpr uint8_t HYPHEN = '-', DOT = '.', FIRST_PRINTABLE = 0x20, CASE_BIT = 0x20,
                         ALL_BITS = 0xFF;

// A control code, a byte above 7Fh (both below 20h as signed bytes), a hyphen or the
// sentinel: the comparison steps over them or into the next block.
inline bool passesOver(uint8_t byte, uint8_t sentinel) {
    return byte == HYPHEN || static_cast<int8_t>(byte) < FIRST_PRINTABLE || byte == sentinel;
}

inline bool passes(const CandidateFilter& filter, const uint8_t* at) {
    for (int w = 0; w < filter.count; ++w) {
        const CandidateFilter::Word& word = filter.words[w];
        auto equal = [&](int text, int i) {
            return static_cast<uint8_t>(at[text] | word.foldBits[i]) == word.bytes[i];
        };
        if (!equal(0, 0)) continue;
        if (word.forgiving) {
            // The next three bytes: one stepped over, or the word's second or third byte.
            for (int j = 1; j <= 3; ++j) {
                if (passesOver(at[j], filter.sentinel) || equal(j, 1) || equal(j, 2)) return true;
            }
            continue;
        }
        int i = 1;
        while (i < word.chain && equal(i, i)) ++i;
        if (i == word.chain) return true;
        if (!passesOver(at[i], filter.sentinel)) continue;
        // Stepped over: a shift at the second or third byte is followed up one byte further.
        if (i == FILTER_CHAIN - 1 || at[i] == filter.sentinel ||
            passesOver(at[i + 1], filter.sentinel) || at[i + 1] == DOT || equal(i + 1, i)) {
            return true;
        }
    }
    return false;
}

// Rule 2 pairs CR LF and LF CR into one break, so each break byte is looked at in order.
inline void countBreakByte(uint8_t byte, LineCount& count) {
    if (count.pairable != 0 && byte != count.pairable) {
        count.pairable = 0;
    } else {
        ++count.lines;
        count.pairable = byte;
    }
}

inline void countScalar(uint8_t byte, LineCount& count) {
    switch (count.rule) {
    case 0: count.lines += byte == LINE_FEED; break;
    case 1: count.lines += byte == CARRIAGE_RETURN; break;
    default:
        if (byte == CARRIAGE_RETURN || byte == LINE_FEED)
            countBreakByte(byte, count);
        else
            count.pairable = 0;
        break;
    }
}

// The break bytes of a chunk (bit i for byte i) from byte `from` up to byte `to`.
inline void countRange(uint32_t breaks, int from, int to, const uint8_t* chunk, LineCount& count) {
    const uint64_t below = (uint64_t{1} << to) - 1, before = (uint64_t{1} << from) - 1;
    breaks &= static_cast<uint32_t>(below & ~before);
    if (count.rule != 2) {
        count.lines += static_cast<uint32_t>(__builtin_popcount(breaks));
        return;
    }
    int previous = from - 1;
    while (breaks != 0) {
        const int i = __builtin_ctz(breaks);
        breaks &= breaks - 1;
        if (i != previous + 1) count.pairable = 0;
        countBreakByte(chunk[i], count);
        previous = i;
    }
    if (previous != to - 1) count.pairable = 0;
}

// The last bytes of the data, fewer than a chunk's loads need, one at a time.
__attribute__((noinline)) inline const uint8_t*
scanBytes(const CandidateFilter& filter, const uint8_t* p, const uint8_t* end, LineCount& count) {
    for (; p < end; ++p) {
        if (passes(filter, p)) {
            count.pairable = 0;
            return p;
        }
        countScalar(*p, count);
    }
    return end;
}

// The splatted bytes every test compares with, and the compares themselves.
template <class V, bool PRINTABLE_SENTINEL> struct Compares {
    using Reg = typename V::Reg;
    Reg bytes[MAX_WORDS][FILTER_CHAIN], foldBits[MAX_WORDS][FILTER_CHAIN];
    uint32_t unchained[MAX_WORDS][FILTER_CHAIN]; // all ones beyond the word's chain
    Reg hyphen, printable, sentinel, dot;

    Compares(const CandidateFilter& filter, int words)
        : hyphen(V::splat(HYPHEN)), printable(V::opaque(V::splat(FIRST_PRINTABLE))),
          sentinel(V::splat(filter.sentinel)), dot(V::splat(DOT)) {
        for (int w = 0; w < words; ++w) {
            const CandidateFilter::Word& word = filter.words[w];
            for (int i = 0; i < FILTER_CHAIN; ++i) {
                bytes[w][i] = V::splat(word.bytes[i]);
                foldBits[w][i] = V::splat(word.foldBits[i]);
                unchained[w][i] = i < word.chain ? 0 : ~0u;
            }
        }
    }
    Reg over(Reg text) const {
        // A control code or a byte above 7Fh is below 20h as a signed byte.
        Reg over = V::orr(V::eq(text, hyphen), V::gt(printable, text));
        if constexpr (PRINTABLE_SENTINEL) over = V::orr(over, V::eq(text, sentinel));
        return over;
    }
    uint32_t overMask(Reg text) const { return V::mask(over(text)); }
    static Reg equal(Reg text, Reg byte, Reg fold) { return V::eq(V::orr(text, fold), byte); }
    uint32_t equalMask(Reg text, int w, int i) const {
        return V::mask(equal(text, bytes[w][i], foldBits[w][i]));
    }
    static uint32_t byteMask(Reg text, Reg byte) { return V::mask(V::eq(text, byte)); }
};

// The exact candidates of the chunk at p, bit j for p + j. Inline: out of line, the splatted
// bytes would be read back from memory at every call.
template <class V, int WORDS, bool PRINTABLE_SENTINEL>
__attribute__((always_inline)) inline uint32_t
exactCandidates(const Compares<V, PRINTABLE_SENTINEL>& c, const CandidateFilter& filter,
                const uint8_t* p) {
    using Reg = typename V::Reg;
    const int words = WORDS > 0 ? WORDS : filter.count;
    const Reg t0 = V::load(p), t1 = V::load(p + 1), t2 = V::load(p + 2);
    const uint32_t over1 = c.overMask(t1), over2 = c.overMask(t2);
    uint32_t e0[MAX_WORDS], e1[MAX_WORDS], e2[MAX_WORDS];
    uint32_t candidates = 0;
#pragma GCC unroll 2
    for (int w = 0; w < words; ++w) {
        const uint32_t* beyond = c.unchained[w];
        e0[w] = c.equalMask(t0, w, 0);
        e1[w] = c.equalMask(t1, w, 1);
        e2[w] = c.equalMask(t2, w, 2);
        candidates |= e0[w] & (e1[w] | over1 | beyond[1]) & (~e1[w] | e2[w] | over2 | beyond[2]);
    }
    if (candidates == 0) return candidates;
    const Reg t3 = V::load(p + 3);
    const uint32_t over3 = c.overMask(t3);
    const uint32_t open1 = over2 | c.byteMask(t2, c.dot) | c.byteMask(t1, c.sentinel);
    const uint32_t open2 = over3 | c.byteMask(t3, c.dot) | c.byteMask(t2, c.sentinel);
    candidates = 0;
#pragma GCC unroll 2
    for (int w = 0; w < words; ++w) {
        const uint32_t* beyond = c.unchained[w];
        const uint32_t shift1 = over1 & (open1 | c.equalMask(t2, w, 1));
        const uint32_t shift2 = over2 & (open2 | c.equalMask(t3, w, 2));
        // Byte 2 matters only where byte 1 was equal, byte 3 where both were.
        uint32_t possible = e0[w] & (e1[w] | shift1 | beyond[1]) &
                            (~e1[w] | e2[w] | shift2 | beyond[2]) &
                            (~(e1[w] & e2[w]) | c.equalMask(t3, w, 3) | over3 | beyond[3]);
        if (filter.words[w].forgiving) {
            // Every mask has bit j for the candidate at p + j.
            const uint32_t near1 = e1[w] | c.equalMask(t1, w, 2);
            const uint32_t near2 = c.equalMask(t2, w, 1) | e2[w];
            const uint32_t near3 = c.equalMask(t3, w, 1) | c.equalMask(t3, w, 2);
            possible &= over1 | over2 | over3 | near1 | near2 | near3;
        }
        candidates |= possible;
    }
    return candidates;
}

// Every position of a chunk at once: bit j of each mask stands for the position p + j, and
// byte i of a word is compared at p + j + i from its own load.
//
// A first look asks little: the word's first byte, and its anchor byte where the word has it
// or a byte stepped over before it (looked for up to REACH, at least the largest anchor). Only a
// chunk that passes is tested in full: the first three bytes, then the fourth and the shifts below.
//
// A byte stepped over at the word's second or third byte shifts the word: the comparison
// goes on with that byte of the word against the byte after it, which must be that byte,
// another byte stepped over, or a dot (a dot-command line after a line break); a sentinel
// lets anything through, as the next byte may be in the next block. Past a shift the word's
// bytes no longer line up, so nothing more is asked.
//
// WORDS is the number of words when it is known here (1 or 2), 0 otherwise. PRINTABLE_SENTINEL is
// set when the sentinel's value lies in 20h-7Fh and so needs a compare of its own. Under
// rule 2 (PAIRED) a CR LF or LF CR is one break, so breaks are counted chunk by chunk; under
// the others each lane tallies its break bytes and the tally is added up now and then.
template <class V, int WORDS, bool PRINTABLE_SENTINEL, bool PAIRED, int REACH>
const uint8_t* scanWith(const CandidateFilter& filter, const uint8_t* p, const uint8_t* end,
                        LineCount& count, CandidateChunk& chunk) {
    // Going on in the chunk the last call found a candidate in.
    if (chunk.chunk != nullptr && p == chunk.resume) {
        const int from = static_cast<int>(p - chunk.chunk);
        if (chunk.candidates != 0) {
            const int at = __builtin_ctz(chunk.candidates);
            chunk.candidates &= chunk.candidates - 1;
            countRange(chunk.breaks, from, at, chunk.chunk, count);
            count.pairable = 0;
            chunk.resume = chunk.chunk + at + 1;
            return chunk.chunk + at;
        }
        countRange(chunk.breaks, from, V::WIDTH, chunk.chunk, count);
        p = chunk.chunk + V::WIDTH;
    }
    chunk.chunk = nullptr;

    using Reg = typename V::Reg;
    const int words = WORDS > 0 ? WORDS : filter.count;
    const Compares<V, PRINTABLE_SENTINEL> c(filter, words);
    Reg anchorBytes[MAX_WORDS], anchorFolds[MAX_WORDS];
    int anchors[MAX_WORDS];
    for (int w = 0; w < words; ++w) {
        // A word without an anchor lets every position after its first byte through.
        const CandidateFilter::Word& word = filter.words[w];
        anchors[w] = word.anchor;
        anchorBytes[w] = V::splat(word.anchor > 0 ? word.bytes[word.anchor] : ALL_BITS);
        anchorFolds[w] = V::splat(word.anchor > 0 ? word.foldBits[word.anchor] : ALL_BITS);
    }
    // The bytes whose breaks count: LF, CR, or both.
    const Reg breakA = V::splat(count.rule == 1 ? CARRIAGE_RETURN : LINE_FEED);
    const Reg breakB = V::splat(count.rule == 0 ? LINE_FEED : CARRIAGE_RETURN);
    // Positions worth the full test: a superset of the candidates. Where no byte is stepped
    // over up to the anchor, the full test asks the anchor byte to be equal.
    auto worthTesting = [&](Reg t0) {
        Reg overNear = V::zero();
        if constexpr (REACH >= 1) overNear = c.over(V::load(p + 1));
        if constexpr (REACH >= 2) overNear = V::orr(overNear, c.over(V::load(p + 2)));
        if constexpr (REACH >= 3) overNear = V::orr(overNear, c.over(V::load(p + 3)));
        static_assert(REACH < FILTER_CHAIN, "the anchor lies in the chain");
        Reg worth = V::zero();
#pragma GCC unroll 2
        for (int w = 0; w < words; ++w) {
            const Reg first = c.equal(t0, c.bytes[w][0], c.foldBits[w][0]);
            const Reg anchor =
                V::orr(c.equal(V::load(p + anchors[w]), anchorBytes[w], anchorFolds[w]), overNear);
            worth = V::orr(worth, V::andd(first, anchor));
        }
        return V::any(worth);
    };
    auto breaksAt = [&](Reg t0) { return V::mask(V::orr(V::eq(t0, breakA), V::eq(t0, breakB))); };

    // The last load reads FILTER_CHAIN - 1 bytes beyond the chunk, at most up to the sentinel.
    constexpr ptrdiff_t LOOKED_AT = V::WIDTH + FILTER_CHAIN - 2;
    while (end - p >= LOOKED_AT) {
        // A lane's tally holds at most 255 breaks.
        const ptrdiff_t chunks = std::min<ptrdiff_t>((end - p - LOOKED_AT) / V::WIDTH + 1, 255);
        const uint8_t* const stop = p + chunks * V::WIDTH;
        Reg tally = V::zero();
        for (; p != stop; p += V::WIDTH) {
            const Reg t0 = V::load(p);
            uint32_t candidates = 0;
            if (worthTesting(t0))
                candidates = exactCandidates<V, WORDS, PRINTABLE_SENTINEL>(c, filter, p);
            if (candidates == 0) {
                if constexpr (PAIRED) {
                    countRange(breaksAt(t0), 0, V::WIDTH, p, count);
                } else {
                    tally = V::sub(tally, V::eq(t0, breakA)); // a true compare is -1
                }
                continue;
            }
            if constexpr (!PAIRED) count.lines += V::sumBytes(tally);
            const uint32_t breaks = breaksAt(t0);
            const int at = __builtin_ctz(candidates);
            countRange(breaks, 0, at, p, count);
            count.pairable = 0;
            chunk = {p + at + 1, p, candidates & (candidates - 1), breaks};
            return p + at;
        }
        if constexpr (!PAIRED) count.lines += V::sumBytes(tally);
    }
    return scanBytes(filter, p, end, count);
}

template <class V, int WORDS, bool PRINTABLE_SENTINEL, bool PAIRED>
const uint8_t* scanReaching(const CandidateFilter& filter, const uint8_t* p, const uint8_t* end,
                            LineCount& count, CandidateChunk& chunk) {
    // Looking for bytes stepped over further than a word's anchor only lets more through, so
    // two copies serve every reach: the common anchor at the second byte, and the farthest.
    if (filter.reach <= 1)
        return scanWith<V, WORDS, PRINTABLE_SENTINEL, PAIRED, 1>(filter, p, end, count, chunk);
    return scanWith<V, WORDS, PRINTABLE_SENTINEL, PAIRED, FILTER_CHAIN - 1>(filter, p, end, count,
                                                                            chunk);
}

template <class V, bool PRINTABLE_SENTINEL, bool PAIRED>
const uint8_t* scanFor(const CandidateFilter& filter, const uint8_t* p, const uint8_t* end,
                       LineCount& count, CandidateChunk& chunk) {
    switch (filter.count) {
    case 1: return scanReaching<V, 1, PRINTABLE_SENTINEL, PAIRED>(filter, p, end, count, chunk);
    case 2: return scanReaching<V, 2, PRINTABLE_SENTINEL, PAIRED>(filter, p, end, count, chunk);
    default: return scanReaching<V, 0, PRINTABLE_SENTINEL, PAIRED>(filter, p, end, count, chunk);
    }
}

template <class V>
const uint8_t* scan(const CandidateFilter& filter, const uint8_t* p, const uint8_t* end,
                    LineCount& count, CandidateChunk& chunk) {
    const bool printableSentinel = filter.sentinel >= FIRST_PRINTABLE && filter.sentinel < 0x80;
    const bool paired = count.rule == 2;
    if (printableSentinel) {
        return paired ? scanFor<V, true, true>(filter, p, end, count, chunk)
                      : scanFor<V, true, false>(filter, p, end, count, chunk);
    }
    return paired ? scanFor<V, false, true>(filter, p, end, count, chunk)
                  : scanFor<V, false, false>(filter, p, end, count, chunk);
}

} // namespace candidate_kernel
} // namespace

RETKA_MODULE_NAMESPACE_END
