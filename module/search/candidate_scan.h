// The fast scan's skip to the next candidate: a vector test of every position against the
// candidate filter, counting the line breaks it passes as the scan loop would.
#pragma once

#include "module/search/first_characters.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

struct LineCount {
    uint8_t rule = 0;     // lines at breaks holding LF (0), CR (1), at every break (2)
    uint8_t pairable = 0; // rule 2: the CR or LF just passed began a break the next byte may end
    uint32_t lines = 1;
};

// What a scan leaves of the chunk it found a candidate in, so that the next call going on
// right after that candidate takes the chunk's further candidates without testing it again.
// Whoever moves the scan elsewhere, changes the filter or the end of the data clears it.
struct CandidateChunk {
    const uint8_t* resume = nullptr; // the byte after the candidate returned
    const uint8_t* chunk = nullptr;
    uint32_t candidates = 0; // the chunk's candidates after the one returned, bit i for byte i
    uint32_t breaks = 0;     // its line-break bytes
};

// Scans [from, end): returns the first position that passes the filter, or end. The byte at
// end must be readable (it is the sentinel).
using CandidateScan = const uint8_t* (*)(const CandidateFilter& filter, const uint8_t* from,
                                         const uint8_t* end, LineCount& count,
                                         CandidateChunk& chunk);

CandidateScan bestCandidateScan();     // the widest vectors this processor has
CandidateScan portableCandidateScan(); // SSE2, which every x86-64 has

RETKA_MODULE_NAMESPACE_END
