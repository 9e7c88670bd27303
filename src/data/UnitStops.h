#pragma once

// The first of a stretch of delimited data's units that is one of a few
// stops (line ends, quotes, a NUL), on the file's own units: bytes of a
// code page or UTF-8, or the 16-bit units of a Unicode file's working copy.
// Sixteen bytes are looked at a time where the processor can, else eight.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace unitstops {

constexpr uint64_t kEveryByteLow = 0x0101010101010101ull;
constexpr uint64_t kEveryByteHigh = 0x8080808080808080ull;

// The high bit of each byte of `word` that equals `byte`; the lowest one
// marks the first such byte exactly (later ones may be false marks).
inline uint64_t BytesEqualTo(uint64_t word, uint64_t byte)
{
    const uint64_t x = word ^ (kEveryByteLow * byte);
    return (x - kEveryByteLow) & ~x & kEveryByteHigh;
}

}  // namespace unitstops

// The index of the first of the units that is one of `stops`; `count` when
// none is.
template <class Unit, class... Stops>
size_t FindFirstUnitOf(const Unit* units, size_t count, Stops... stops)
{
    static_assert(sizeof(Unit) == 1 || sizeof(Unit) == 2);
    static_assert(std::endian::native == std::endian::little, "the scans read the first unit lowest");
    size_t i = 0;
#ifdef __SSE2__
    constexpr size_t kLanes = 16 / sizeof(Unit);
    for (; i + kLanes <= count; i += kLanes) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        __m128i hits = _mm_setzero_si128();
        if constexpr (sizeof(Unit) == 1)
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(stops))))), ...);
        else
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(stops))))), ...);
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
            return i + static_cast<size_t>(std::countr_zero(mask)) / sizeof(Unit);
    }
#endif
    if constexpr (sizeof(Unit) == 1) {
        for (; i + 8 <= count; i += 8) {
            uint64_t word;
            std::memcpy(&word, units + i, 8);
            const uint64_t hits = (unitstops::BytesEqualTo(word, static_cast<unsigned char>(stops)) | ...);
            if (hits)
                return i + static_cast<size_t>(std::countr_zero(hits)) / 8;
        }
    }
    for (; i < count; ++i)
        if (((units[i] == static_cast<Unit>(stops)) || ...))
            return i;
    return count;
}
