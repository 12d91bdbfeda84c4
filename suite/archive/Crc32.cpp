#include "suite/archive/Crc32.h"
#include <zlib.h>
#ifdef KV_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KV_FOLDED_CRC 1
#endif

namespace suite {
namespace {

uint32_t PlainCrc32(uint32_t crc, const void *data, size_t size) {
#ifdef KV_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, size);
#else
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef *>(data), size));
#endif
}

#ifdef KV_FOLDED_CRC

// The CRC of a long run of bytes by folding, as carry-less multiplication allows: 128 bytes at
// a time go into four 256-bit accumulators, each of whose two 128-bit lanes is multiplied
// forward by x to the distance to the next 128 bytes, modulo the polynomial, and the next
// bytes added. The constants are x^(D+32) and x^(D-32) modulo the CRC-32 polynomial, bit-
// reflected and shifted left by one, for a distance of D bits: 1024 within the main loop, and
// 128 for folding the eight lanes into one at the end. What is left is congruent to the bytes
// folded so far, so the CRC of those 16 bytes, and then of the last few bytes, is the CRC of
// the whole. About twice as fast as one 128-bit accumulator on processors with 256-bit
// carry-less multiplication.
constexpr long long kFold1024Low = 0x1e88ef372, kFold1024High = 0x14a7fe880;
constexpr long long kFold128Low = 0x1751997d0, kFold128High = 0x0ccaa009e;
constexpr size_t kFoldBlock = 128, kAccumulators = 4, kAccumulatorBytes = 32;

__attribute__((target("avx2,vpclmulqdq,pclmul"))) __m256i Fold(__m256i lanes, __m256i constants,
                                                               const unsigned char *next) {
    const __m256i low = _mm256_clmulepi64_epi128(lanes, constants, 0x00);
    const __m256i high = _mm256_clmulepi64_epi128(lanes, constants, 0x11);
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(next));
    return _mm256_xor_si256(_mm256_xor_si256(low, high), bytes);
}

__attribute__((target("pclmul,sse2"))) __m128i FoldLane(__m128i lane, __m128i constants,
                                                        __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// At least two blocks: the first fills the accumulators, the crc so far added to its first
// four bytes.
__attribute__((target("avx2,vpclmulqdq,pclmul"))) uint32_t
FoldedCrc32(uint32_t crc, const unsigned char *data, size_t size) {
    __m256i lanes[kAccumulators];
    for (size_t i = 0; i < kAccumulators; ++i)
        lanes[i] =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data + kAccumulatorBytes * i));
    lanes[0] =
        _mm256_xor_si256(lanes[0], _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(~crc)));
    const __m256i ahead =
        _mm256_set_epi64x(kFold1024High, kFold1024Low, kFold1024High, kFold1024Low);
    size_t at = kFoldBlock;
    for (; size - at >= kFoldBlock; at += kFoldBlock)
        for (size_t i = 0; i < kAccumulators; ++i)
            lanes[i] = Fold(lanes[i], ahead, data + at + kAccumulatorBytes * i);
    const __m128i next = _mm_set_epi64x(kFold128High, kFold128Low);
    __m128i folded = _mm256_castsi256_si128(lanes[0]);
    folded = FoldLane(folded, next, _mm256_extracti128_si256(lanes[0], 1));
    for (size_t i = 1; i < kAccumulators; ++i) {
        folded = FoldLane(folded, next, _mm256_castsi256_si128(lanes[i]));
        folded = FoldLane(folded, next, _mm256_extracti128_si256(lanes[i], 1));
    }
    alignas(16) unsigned char rest[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(rest), folded);
    return PlainCrc32(PlainCrc32(0xFFFFFFFF, rest, sizeof rest), data + at, size - at);
}

bool CanFold() {
    static const bool can = __builtin_cpu_supports("avx2") &&
                            __builtin_cpu_supports("vpclmulqdq") &&
                            __builtin_cpu_supports("pclmul");
    return can;
}

#endif

} // namespace

uint32_t Crc32(uint32_t crc, const void *data, size_t size) {
#ifdef KV_FOLDED_CRC
    if (size >= 2 * kFoldBlock && CanFold())
        return FoldedCrc32(crc, static_cast<const unsigned char *>(data), size);
#endif
    return PlainCrc32(crc, data, size);
}

} // namespace suite
