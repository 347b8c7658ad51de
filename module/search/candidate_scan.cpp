/*
 * Asks the processor for AVX2 on the first call and keeps the chosen scan in a static, so later
 * calls skip the test.
 */
#include "module/search/candidate_scan.h"

RETKA_MODULE_NAMESPACE_BEGIN

const uint8_t* scanAvx2(const CandidateFilter& filter, const uint8_t* from, const uint8_t* end,
                        LineCount& count, CandidateChunk& chunk);

CandidateScan bestCandidateScan() {
    static const CandidateScan best =
        __builtin_cpu_supports("avx2") ? scanAvx2 : portableCandidateScan();
    return best;
}

RETKA_MODULE_NAMESPACE_END
