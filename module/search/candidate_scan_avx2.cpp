// Everything defined below the target pragma may use AVX2; it is called only when the
// processor has it.
#include "module/search/candidate_scan.h"
#include "module/search/character_classes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,popcnt,bmi"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,popcnt,bmi")
#endif

// The kernel's own includes are all above, so only its functions take the target.
#include "module/search/candidate_kernel.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

struct Avx2 {
    using Reg = __m256i;
    static constexpr int WIDTH = 32;
    static Reg load(const uint8_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const Reg*>(at));
    }
    static Reg splat(uint8_t byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
    static Reg eq(Reg a, Reg b) { return _mm256_cmpeq_epi8(a, b); }
    static Reg gt(Reg a, Reg b) { return _mm256_cmpgt_epi8(a, b); }
    static Reg orr(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    static Reg andnot(Reg a, Reg b) { return _mm256_andnot_si256(a, b); } // ~a & b
    static Reg andd(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    static uint32_t mask(Reg a) { return static_cast<uint32_t>(_mm256_movemask_epi8(a)); }
    // The value in a register the compiler cannot see into: a signed compare with a known
    // constant is otherwise rewritten as a minimum and a compare.
    static Reg opaque(Reg a) {
        asm("" : "+x"(a));
        return a;
    }
    static Reg zero() { return _mm256_setzero_si256(); }
    static Reg sub(Reg a, Reg b) { return _mm256_sub_epi8(a, b); }
    static bool any(Reg a) { return _mm256_testz_si256(a, a) == 0; }
    static uint32_t sumBytes(Reg a) {
        const Reg sums = _mm256_sad_epu8(a, zero());
        const __m128i half =
            _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(half) +
                                     _mm_cvtsi128_si32(_mm_unpackhi_epi64(half, half)));
    }
};

} // namespace

const uint8_t* scanAvx2(const CandidateFilter& filter, const uint8_t* from, const uint8_t* end,
                        LineCount& count, CandidateChunk& chunk) {
    return candidate_kernel::scan<Avx2>(filter, from, end, count, chunk);
}

RETKA_MODULE_NAMESPACE_END

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
