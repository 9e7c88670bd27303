#include "data/LineEndFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kEveryByteLow = 0x0101010101010101ull;
constexpr uint64_t kEveryByteHigh = 0x8080808080808080ull;

// The high bit of each byte of `word` that equals `byte`; the lowest one
// marks the first such byte exactly (later ones may be false marks).
inline uint64_t BytesEqualTo(uint64_t word, uint64_t byte)
{
    const uint64_t x = word ^ (kEveryByteLow * byte);
    return (x - kEveryByteLow) & ~x & kEveryByteHigh;
}

#ifdef __SSE2__
// The mask of the 16 bytes at `units` that equal any of `stops`.
template <class... Stops>
inline unsigned StopsInBlock(const unsigned char* units, Stops... stops)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(stops))))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// The index of the first of the units that is a, b or c; `count` when none is.
size_t FindLineStop(const unsigned char* units, size_t count, unsigned char a, unsigned char b, unsigned char c)
{
    static_assert(std::endian::native == std::endian::little, "the word scan reads the first byte lowest");
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16)
        if (const unsigned hits = StopsInBlock(units + i, a, b, c))
            return i + static_cast<size_t>(std::countr_zero(hits));
#endif
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, units + i, 8);
        const uint64_t hits = BytesEqualTo(word, a) | BytesEqualTo(word, b) | BytesEqualTo(word, c);
        if (hits)
            return i + static_cast<size_t>(std::countr_zero(hits)) / 8;
    }
    for (; i < count; ++i) {
        if (units[i] == a || units[i] == b || units[i] == c)
            return i;
    }
    return count;
}

size_t FindLineStop(const char16_t* units, size_t count, char16_t a, char16_t b, char16_t c)
{
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        if (u == a || u == b || u == c)
            return i;
    }
    return count;
}

// The index of the first line end or quote of the units; `count` when none is.
size_t FindLineEndOrQuote(const unsigned char* units, size_t count)
{
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16)
        if (const unsigned hits = StopsInBlock(units + i, '\r', '\n', '"', '\''))
            return i + static_cast<size_t>(std::countr_zero(hits));
#endif
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, units + i, 8);
        const uint64_t hits = BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n') | BytesEqualTo(word, '"')
                            | BytesEqualTo(word, '\'');
        if (hits)
            return i + static_cast<size_t>(std::countr_zero(hits)) / 8;
    }
    for (; i < count; ++i) {
        const unsigned char u = units[i];
        if (u == '\r' || u == '\n' || u == '"' || u == '\'')
            return i;
    }
    return count;
}

size_t FindLineEndOrQuote(const char16_t* units, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        if (u == u'\r' || u == u'\n' || u == u'"' || u == u'\'')
            return i;
    }
    return count;
}

}  // namespace

LineEndFinder::LineEndFinder(char16_t delimiter, int delimiterByte, bool qualifier, bool trim, int64_t fixedLength)
    : delimiter_(delimiter),
      delimiterByte_(delimiterByte),
      qualifier_(qualifier),
      trim_(trim),
      fixedLength_(fixedLength),
      quotes_(delimiter, qualifier, trim)
{
}

void LineEndFinder::StartLine()
{
    taken_ = 0;
    lineEnded_ = false;
    quotes_ = FieldQuotes(delimiter_, qualifier_, trim_);
}

LineEndFinder::Walked LineEndFinder::Walk(const unsigned char* units, size_t count)
{
    return WalkUnits(units, count);
}

LineEndFinder::Walked LineEndFinder::Walk(const char16_t* units, size_t count)
{
    return WalkUnits(units, count);
}

template <class Unit>
LineEndFinder::Walked LineEndFinder::WalkUnits(const Unit* units, size_t count)
{
    constexpr bool kBytes = sizeof(Unit) == 1;
    if (lineEnded_)
        StartLine();
    Walked walked;
    if (fixedLength_ > 0) {
        const auto wanted = static_cast<uint64_t>(fixedLength_ - taken_);
        walked.used = static_cast<size_t>(std::min<uint64_t>(wanted, count));
        taken_ += static_cast<int64_t>(walked.used);
        if (taken_ >= fixedLength_) {
            walked.end = End::Length;
            lineEnded_ = true;
        }
        return walked;
    }
    // The unit that stands for the delimiter in these units; never a match when none does.
    const Unit delimiterUnit = kBytes ? static_cast<Unit>(delimiterByte_ < 0 ? '\r' : delimiterByte_)
                                      : static_cast<Unit>(delimiter_);
    size_t i = 0;
    while (i < count) {
        // Pass over the units that change nothing.
        if (!qualifier_) {
            i += FindLineStop(units + i, count - i, Unit('\r'), Unit('\n'), Unit('\n'));
        } else if (quotes_.Awaited() != 0 && !quotes_.InQuotes()) {
            // Outside quotes only a quote at a field's start changes what
            // follows: the scan passes over the delimiters before the next
            // quote and takes up the state after the last of them.
            const size_t run = FindLineEndOrQuote(units + i, count - i);
            // A line end outside quotes ends the line whatever the run's
            // fields were: only a quote or the buffer's end needs the state.
            const bool lineEnds = run < count - i && (units[i + run] == Unit('\r') || units[i + run] == Unit('\n'));
            if (!lineEnds)
                TakeUnquotedRun(units + i, run, delimiterUnit);
            i += run;
        } else if (const char16_t awaited = quotes_.Awaited()) {
            const Unit stop = awaited == delimiter_ ? delimiterUnit : static_cast<Unit>(awaited);
            // Inside quotes an LF changes nothing either.
            const Unit lineFeed = quotes_.InQuotes() ? Unit('\r') : Unit('\n');
            i += FindLineStop(units + i, count - i, Unit('\r'), lineFeed, stop);
        }
        if (i >= count)
            break;
        const Unit u = units[i++];
        if (u == Unit('\r')) {
            walked.end = End::CarriageReturn;
            break;
        }
        if (u == Unit('\n')) {
            if (!quotes_.InQuotes()) {
                walked.end = End::LineFeed;
                break;
            }
            quotes_.Take(u' ');
            continue;
        }
        TakeUnit(u);
    }
    walked.used = i;
    lineEnded_ = walked.end != End::None;
    return walked;
}

template <class Unit>
void LineEndFinder::TakeUnit(Unit u)
{
    if constexpr (sizeof(Unit) == 1) {
        const bool meaningful = u == '\'' || u == '"' || u == ' ';
        quotes_.Take(static_cast<int>(u) == delimiterByte_ ? delimiter_
                     : meaningful                          ? static_cast<char16_t>(u)
                                                           : u'\xFFFF');
    } else {
        quotes_.Take(u);
    }
}

template <class Unit>
void LineEndFinder::TakeUnquotedRun(const Unit* units, size_t count, Unit delimiterUnit)
{
    // Without a delimiter the run stays in the unquoted field it began in.
    size_t after = count;
    while (after > 0 && units[after - 1] != delimiterUnit)
        --after;
    if (after == 0)
        return;
    // The last field's start: only its leading blanks are still to take.
    TakeUnit(units[after - 1]);
    for (size_t j = after; j < count && quotes_.Awaited() == 0; ++j)
        TakeUnit(units[j]);
}
