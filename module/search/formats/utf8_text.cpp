#include "module/search/formats/utf8_text.h"

#include "platform/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

constexpr uint8_t FILLER = 0x00;
// The state's phase: continuation bytes due in the low bits, and a mark for a sequence whose
// character cannot be a PC byte (four-byte sequences lie outside the basic plane).
constexpr uint8_t DUE_MASK = 0x03, OUTSIDE_SET = 0x80;
constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

constexpr bool isContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The PC byte a decoded character becomes. The glyphs of LF, VT and CR, and the form feed,
// would become line ends or page breaks the file never had: they become the stand-in too.
uint8_t pcByteOf(char32_t codePoint) {
    const std::optional<uint8_t> ch = platform::cp437FromUnicode(codePoint);
    if (!ch || (*ch >= 0x0A && *ch <= 0x0D)) return platform::CP437_STAND_IN;
    return *ch;
}

// What a byte starts: its continuation count (none for a byte that leads nothing), its
// payload bits, and the range of the byte after it, which rules out overlong forms,
// surrogates and code points past U+10FFFF.
struct Lead {
    uint8_t due = 0;
    uint8_t bits = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
};
constexpr Lead leadOf(uint8_t byte) {
    Lead lead;
    if (byte >= 0xC2 && byte <= 0xDF) lead = {1, static_cast<uint8_t>(byte & 0x1F)};
    if (byte >= 0xE0 && byte <= 0xEF) lead = {2, static_cast<uint8_t>(byte & 0x0F)};
    if (byte >= 0xF0 && byte <= 0xF4) lead = {3, 0};
    if (byte == 0xE0) lead.low = 0xA0;
    if (byte == 0xF0) lead.low = 0x90;
    if (byte == 0xED) lead.high = 0x9F;
    if (byte == 0xF4) lead.high = 0x8F;
    return lead;
}
constexpr std::array<Lead, 256> LEADS = [] {
    std::array<Lead, 256> leads{};
    for (int byte = 0; byte < 256; ++byte) leads[byte] = leadOf(static_cast<uint8_t>(byte));
    return leads;
}();

#if defined(__x86_64__)
#define RETKA_AVX2 __attribute__((target("avx2"), always_inline)) inline

RETKA_AVX2 __m256i load32(const uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Bit i for byte i of the chunk when it stops the run.
RETKA_AVX2 unsigned stopsOf(__m256i chunk, bool stopAtNul) {
    auto stops = static_cast<unsigned>(_mm256_movemask_epi8(chunk));
    if (stopAtNul) {
        const __m256i nul = _mm256_cmpeq_epi8(chunk, _mm256_setzero_si256());
        stops |= static_cast<unsigned>(_mm256_movemask_epi8(nul));
    }
    return stops;
}

// Sixty-four bytes at a time, for processors with AVX2: where the offset of the first byte
// that stops the run lies, or where the whole chunks end when none does.
__attribute__((target("avx2"))) size_t asciiChunksAvx2(const uint8_t* p, size_t size,
                                                       bool stopAtNul) {
    size_t at = 0;
    for (; at + 64 <= size; at += 64) {
        const __m256i low = load32(p + at), high = load32(p + at + 32);
        // A byte of 80h or more sets the top bit of the OR; a NUL in either half makes the
        // smaller of the two bytes zero.
        __m256i stops = _mm256_or_si256(low, high);
        if (stopAtNul) {
            const __m256i smaller = _mm256_min_epu8(low, high);
            stops = _mm256_or_si256(stops, _mm256_cmpeq_epi8(smaller, _mm256_setzero_si256()));
        }
        if (_mm256_movemask_epi8(stops) == 0) continue;
        if (const unsigned first = stopsOf(low, stopAtNul); first != 0)
            return at + static_cast<size_t>(__builtin_ctz(first));
        return at + 32 + static_cast<size_t>(__builtin_ctz(stopsOf(high, stopAtNul)));
    }
    for (; at + 32 <= size; at += 32) {
        if (const unsigned stops = stopsOf(load32(p + at), stopAtNul); stops != 0)
            return at + static_cast<size_t>(__builtin_ctz(stops));
    }
    return at;
}
#undef RETKA_AVX2
#endif

// The length of the run of bytes below 80h (and, when asked, above 00h) at the start, many
// bytes at a time: AVX2 where the processor has it, else SSE2 (every x86-64 has that).
size_t asciiRun(std::span<const uint8_t> bytes, bool stopAtNul) {
    const uint8_t* p = bytes.data();
    const size_t size = bytes.size();
    size_t at = 0;
#if defined(__x86_64__)
    if (size >= 32 && __builtin_cpu_supports("avx2")) {
        at = asciiChunksAvx2(p, size, stopAtNul);
        if (at + 32 <= size) return at; // a stop inside a whole chunk
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        int stops = _mm_movemask_epi8(chunk);
        if (stopAtNul) stops |= _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero));
        if (stops != 0)
            return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(stops)));
    }
#endif
    while (at < size && p[at] < 0x80 && !(stopAtNul && p[at] == 0)) ++at;
    return at;
}

} // namespace

bool Utf8Validator::feed(std::span<const uint8_t> bytes) {
    // The state in locals: the bytes may lie anywhere, so stores to members would be
    // written out at every byte.
    const uint8_t* const p = bytes.data();
    const size_t size = bytes.size();
    size_t at = 0;
    uint8_t due = due_, low = low_, high = high_;
    bool broken = broken_, multiByte = multiByte_;
    while (!broken && at < size) {
        if (due == 0) {
            if (p[at] < 0x80) at += asciiRun(bytes.subspan(at), true);
            if (at >= size) break;
            const uint8_t byte = p[at++];
            if (byte == 0) {
                broken = true;
            } else if (byte >= 0x80) {
                const Lead lead = LEADS[byte];
                broken = lead.due == 0;
                due = lead.due;
                low = lead.low;
                high = lead.high;
                multiByte = multiByte || !broken;
            }
            continue;
        }
        const uint8_t byte = p[at++];
        if (byte < low || byte > high) {
            broken = true;
            break;
        }
        --due;
        low = 0x80;
        high = 0xBF;
    }
    broken_ = broken;
    multiByte_ = multiByte;
    due_ = due;
    low_ = low;
    high_ = high;
    return !broken;
}

bool hasHighByte(std::span<const uint8_t> bytes) {
    return asciiRun(bytes, false) < bytes.size();
}

void convertUtf8Block(ConverterState& state, std::span<uint8_t> block) {
    uint8_t due = state.phase & DUE_MASK;
    bool outside = (state.phase & OUTSIDE_SET) != 0;
    char32_t value = state.value;
    for (size_t at = 0; at < block.size(); ++at) {
        if (due == 0 && block[at] < 0x80) {
            at += asciiRun(block.subspan(at), false);
            if (at >= block.size()) break;
        }
        uint8_t& byte = block[at];
        if (due > 0 && isContinuation(byte)) {
            value = static_cast<char32_t>(((value << 6) | (byte & 0x3F)) & 0xFFFF);
            if (--due > 0) {
                byte = FILLER;
            } else if (outside) {
                byte = platform::CP437_STAND_IN;
            } else {
                byte = value == BYTE_ORDER_MARK ? FILLER : pcByteOf(value);
            }
            continue;
        }
        due = 0; // a sequence cut short has lost its character
        if (byte < 0x80) continue;
        const Lead lead = LEADS[byte];
        if (lead.due == 0) {
            byte = platform::CP437_STAND_IN;
            continue;
        }
        due = lead.due;
        outside = lead.due == 3;
        value = lead.bits;
        byte = FILLER;
    }
    state.phase = static_cast<uint8_t>(due | (outside ? OUTSIDE_SET : 0));
    state.value = static_cast<uint16_t>(value);
}

ConverterState utf8StateAfter(std::span<const uint8_t> preceding) {
    size_t lead = preceding.size();
    while (lead > 0 && isContinuation(preceding[lead - 1])) --lead;
    if (lead == 0) return {};
    uint8_t copy[4] = {};
    const size_t length = preceding.size() - (lead - 1);
    if (length > std::size(copy)) return {};
    std::memcpy(copy, preceding.data() + lead - 1, length);
    ConverterState state;
    convertUtf8Block(state, std::span(copy, length));
    return state;
}

RETKA_MODULE_NAMESPACE_END
