#include "data/LineEndFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// The index of the first of the units that is a, b or c; `count` when none is.
size_t FindLineStop(const unsigned char* units, size_t count, unsigned char a, unsigned char b, unsigned char c)
{
    static_assert(std::endian::native == std::endian::little, "the word scan reads the first byte lowest");
    size_t i = 0;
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
        if constexpr (kBytes) {
            const bool meaningful = u == '\'' || u == '"' || u == ' ';
            quotes_.Take(static_cast<int>(u) == delimiterByte_ ? delimiter_
                         : meaningful                          ? static_cast<char16_t>(u)
                                                               : u'\xFFFF');
        } else {
            quotes_.Take(u);
        }
    }
    walked.used = i;
    lineEnded_ = walked.end != End::None;
    return walked;
}
