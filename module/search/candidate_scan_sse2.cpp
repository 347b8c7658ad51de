/*
 * Runs the shared kernel's scan on 16-byte SSE2 registers and hands it out as a function pointer,
 * the choice when AVX2 is absent.
 */
#include "module/search/candidate_kernel.h"

#include <emmintrin.h>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

struct Sse2 {
    using Reg = __m128i;
    static constexpr int WIDTH = 16;
    static Reg load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const Reg*>(at)); }
    static Reg splat(uint8_t byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
    static Reg eq(Reg a, Reg b) { return _mm_cmpeq_epi8(a, b); }
    // Signed compare: bytes from 80h up count as negative, so 80h is not greater than 7Fh.
    static Reg gt(Reg a, Reg b) { return _mm_cmpgt_epi8(a, b); }
    static Reg orr(Reg a, Reg b) { return _mm_or_si128(a, b); }
    static Reg andnot(Reg a, Reg b) { return _mm_andnot_si128(a, b); } // ~a & b
    static Reg andd(Reg a, Reg b) { return _mm_and_si128(a, b); }
    // Bit i is the top bit of byte i; bits 16 to 31 stay zero.
    static uint32_t mask(Reg a) { return static_cast<uint32_t>(_mm_movemask_epi8(a)); }
    // The value in a register the compiler cannot see into: a signed compare with a known
    // constant is otherwise rewritten as a minimum and a compare.
    static Reg opaque(Reg a) {
        asm("" : "+x"(a));
        return a;
    }
    static Reg zero() { return _mm_setzero_si128(); }
    static Reg sub(Reg a, Reg b) { return _mm_sub_epi8(a, b); }
    // Sees only each byte's top bit, so it suits compare results of 00h or FFh; a lone 01h gives
    // false.
    static bool any(Reg a) { return _mm_movemask_epi8(a) != 0; }
    static uint32_t sumBytes(Reg a) {
        // Unsigned byte sums, one per 8-byte half: at most 8 * 255 = 2040 each, so the low 32 bits
        // hold them.
        const Reg sums = _mm_sad_epu8(a, zero());
        return static_cast<uint32_t>(_mm_cvtsi128_si32(sums) +
                                     _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
};

const uint8_t* scanSse2(const CandidateFilter& filter, const uint8_t* from, const uint8_t* end,
                        LineCount& count, CandidateChunk& chunk) {
    return candidate_kernel::scan<Sse2>(filter, from, end, count, chunk);
}

} // namespace

CandidateScan portableCandidateScan() {
    return scanSse2;
}

RETKA_MODULE_NAMESPACE_END
