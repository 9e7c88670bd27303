#include "platform/barcode/QRCodeMasks.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr int kMaskPatterns = 8;

// Centres of the alignment patterns on each axis of a symbol of the version.
std::vector<int> AlignmentCentres(int version)
{
    if (version < 2)
        return {};
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> centres(static_cast<size_t>(count));
    centres[0] = 6;
    for (int i = count - 1, place = version * 4 + 10; i >= 1; --i, place -= step)
        centres[static_cast<size_t>(i)] = place;
    return centres;
}

// Modules that no mask touches: finders with their separators, timing,
// alignment patterns, format and version information.
std::vector<uint8_t> FunctionModules(int size, int version)
{
    std::vector<uint8_t> function(static_cast<size_t>(size) * size, 0);
    const auto mark = [&](int row, int column, int rows, int columns) {
        for (int r = row; r < row + rows; ++r)
            for (int c = column; c < column + columns; ++c)
                function[static_cast<size_t>(r) * size + c] = 1;
    };
    mark(0, 0, 9, 9);
    mark(0, size - 8, 9, 8);
    mark(size - 8, 0, 8, 9);
    mark(6, 0, 1, size);
    mark(0, 6, size, 1);
    const std::vector<int> centres = AlignmentCentres(version);
    for (const int row : centres)
        for (const int column : centres) {
            const bool onFinder = (row < 9 && column < 9) || (row < 9 && column >= size - 8)
                                  || (row >= size - 8 && column < 9);
            if (!onFinder)
                mark(row - 2, column - 2, 5, 5);
        }
    if (version >= 7) {
        mark(size - 11, 0, 3, 6);
        mark(0, size - 11, 6, 3);
    }
    return function;
}

// Whether mask pattern `pattern` darkens the data module at (row y, column x).
bool MaskDarkens(int pattern, int y, int x)
{
    switch (pattern) {
    case 0: return (y + x) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (y + x) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return y * x % 2 + y * x % 3 == 0;
    case 6: return (y * x % 2 + y * x % 3) % 2 == 0;
    default: return ((y + x) % 2 + y * x % 3) % 2 == 0;
    }
}

// Every pattern repeats down the symbol every twelve rows, and across it
// every six columns.
constexpr int kMaskRowPeriod = 12;
constexpr int kMaskColumnPeriod = 6;

// The 15 bits of format information: level and pattern with their BCH check,
// masked so that they are never all light.
uint32_t FormatBits(uint32_t levelAndPattern)
{
    uint32_t remainder = levelAndPattern << 10;
    for (int bit = 14; bit >= 10; --bit)
        if ((remainder >> bit) & 1)
            remainder ^= 0x537u << (bit - 10);
    return ((levelAndPattern << 10) | remainder) ^ 0x5412u;
}

// The places of the format bits, bit 0 first, as (row, column); the copy by
// the top-right and bottom-left finders included.
struct FormatPlace {
    int bit;
    int row;
    int column;
};

std::vector<FormatPlace> FormatPlaces(int size)
{
    std::vector<FormatPlace> places;
    for (int i = 0; i < 6; ++i)
        places.push_back({i, i, 8});
    for (int i = 0; i < 8; ++i)
        places.push_back({i, 8, size - 1 - i});
    for (int i = 0; i < 6; ++i)
        places.push_back({i + 9, 8, 5 - i});
    for (int i = 0; i < 7; ++i)
        places.push_back({i + 8, size - 7 + i, 8});
    places.push_back({6, 7, 8});
    places.push_back({7, 8, 8});
    places.push_back({8, 8, 7});
    return places;
}

// A row or column of the symbol as bits, four light modules of margin on
// either side, so that the edge counts as light; one word for the smaller
// versions, three for the largest.
template <size_t Words>
struct LineBits {
    std::array<uint64_t, Words> words{};

    void Set(int bit, uint8_t value = 1) { words[static_cast<size_t>(bit) / 64] |= uint64_t{value} << (bit % 64); }
    LineBits operator&(const LineBits& other) const { return Each(other, [](uint64_t a, uint64_t b) { return a & b; }); }
    LineBits operator|(const LineBits& other) const { return Each(other, [](uint64_t a, uint64_t b) { return a | b; }); }
    LineBits operator^(const LineBits& other) const { return Each(other, [](uint64_t a, uint64_t b) { return a ^ b; }); }
    LineBits operator~() const
    {
        LineBits result;
        for (size_t i = 0; i < Words; ++i)
            result.words[i] = ~words[i];
        return result;
    }
    // Bit i of the result is bit i + n of this line.
    LineBits Next(int n) const
    {
        LineBits result;
        for (size_t i = 0; i < Words; ++i) {
            result.words[i] = words[i] >> n;
            if (i + 1 < Words)
                result.words[i] |= words[i + 1] << (64 - n);
        }
        return result;
    }
    // Bit i of the result is bit i - n of this line.
    LineBits Previous(int n) const
    {
        const size_t wordShift = static_cast<size_t>(n) / 64;
        const int bitShift = n % 64;
        LineBits result;
        for (size_t i = wordShift; i < Words; ++i) {
            result.words[i] = words[i - wordShift] << bitShift;
            if (i > wordShift && bitShift != 0)
                result.words[i] |= words[i - wordShift - 1] >> (64 - bitShift);
        }
        return result;
    }
    int Count() const
    {
        int count = 0;
        for (uint64_t word : words) {
            // Inline: without a popcount instruction in the target the
            // library call costs more than this.
            word -= (word >> 1) & 0x5555555555555555ull;
            word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
            word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0full;
            count += static_cast<int>((word * 0x0101010101010101ull) >> 56);
        }
        return count;
    }

private:
    template <typename Operation>
    LineBits Each(const LineBits& other, Operation operation) const
    {
        LineBits result;
        for (size_t i = 0; i < Words; ++i)
            result.words[i] = operation(words[i], other.words[i]);
        return result;
    }
};

constexpr int kMargin = 4;

// Bit j of word i becomes bit i of word j: halves, then quarters, and so on,
// swapped in place.
void Transpose(std::array<uint64_t, 64>& square)
{
    uint64_t low = 0x00000000FFFFFFFFull;
    for (size_t half = 32; half != 0; half >>= 1, low ^= low << half)
        for (size_t k = 0; k < 64; k = ((k | half) + 1) & ~half) {
            const uint64_t swapped = ((square[k] >> half) ^ square[k | half]) & low;
            square[k] ^= swapped << half;
            square[k | half] ^= swapped;
        }
}

// Runs of five or more of one colour: three, and one more for each module
// past five.
template <size_t Words>
int RunPenalty(const LineBits<Words>& colour)
{
    const LineBits<Words> fives = colour & colour.Next(1) & colour.Next(2) & colour.Next(3) & colour.Next(4);
    const LineBits<Words> runStarts = fives & ~fives.Previous(1);
    return fives.Count() + 2 * runStarts.Count();
}

// Adjacent runs (rule 1) and the finder-like 1:1:3:1:1 pattern with four
// light modules before or after it (rule 3) along one row or column.
template <size_t Words>
int LinePenalty(const LineBits<Words>& dark, const LineBits<Words>& inside)
{
    int penalty = RunPenalty(dark) + RunPenalty(~dark & inside);
    const LineBits<Words> finderLike = dark & ~dark.Next(1) & dark.Next(2) & dark.Next(3) & dark.Next(4)
                                       & ~dark.Next(5) & dark.Next(6);
    const LineBits<Words> lightBefore = ~(dark.Previous(1) | dark.Previous(2) | dark.Previous(3) | dark.Previous(4));
    const LineBits<Words> lightAfter = ~(dark.Next(7) | dark.Next(8) | dark.Next(9) | dark.Next(10));
    penalty += 40 * (finderLike & (lightBefore | lightAfter)).Count();
    return penalty;
}

// The columns of a symbol given as rows: each 64-by-64 block of bits turned
// and put in its mirrored place.
template <size_t Words>
std::vector<LineBits<Words>> Columns(const std::vector<LineBits<Words>>& rows, int size)
{
    std::vector<LineBits<Words>> columns(static_cast<size_t>(size));
    for (size_t rowBlock = 0; rowBlock < Words; ++rowBlock)
        for (size_t columnBlock = 0; columnBlock < Words; ++columnBlock) {
            std::array<uint64_t, 64> square{};
            for (size_t i = 0; i < 64; ++i) {
                const int row = static_cast<int>(rowBlock * 64 + i) - kMargin;
                if (row >= 0 && row < size)
                    square[i] = rows[static_cast<size_t>(row)].words[columnBlock];
            }
            Transpose(square);
            for (size_t i = 0; i < 64; ++i) {
                const int column = static_cast<int>(columnBlock * 64 + i) - kMargin;
                if (column >= 0 && column < size)
                    columns[static_cast<size_t>(column)].words[rowBlock] = square[i];
            }
        }
    return columns;
}

template <size_t Words>
int Penalty(const std::vector<LineBits<Words>>& rows, int size)
{
    LineBits<Words> inside;
    for (int i = 0; i < size; ++i)
        inside.Set(i + kMargin);
    const std::vector<LineBits<Words>> columns = Columns(rows, size);
    int penalty = 0;
    int dark = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        penalty += LinePenalty(rows[i], inside) + LinePenalty(columns[i], inside);
        dark += rows[i].Count();
    }
    // Two-by-two blocks of one colour.
    for (size_t y = 0; y + 1 < rows.size(); ++y) {
        const LineBits<Words> sameBelow = ~(rows[y] ^ rows[y + 1]) & inside;
        const LineBits<Words> sameRight = ~(rows[y] ^ rows[y].Next(1));
        penalty += 3 * (sameBelow & sameBelow.Next(1) & sameRight).Count();
    }
    // Each 5% that the dark share strays from half.
    const double percentage = 100.0 * dark / (size * size);
    penalty += 10 * static_cast<int>(std::fabs(percentage - 50.0) / 5.0);
    return penalty;
}

// The first pattern with the lowest penalty. The rows of the unmasked symbol
// and of each pattern's mask are made once; a pattern's rows are their sum
// with its format information.
template <size_t Words>
int ChosenPattern(const std::vector<uint8_t>& unmasked, const std::vector<uint8_t>& function, int size,
                  const std::vector<FormatPlace>& places, uint32_t level)
{
    std::vector<LineBits<Words>> base(static_cast<size_t>(size)), data(static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t at = static_cast<size_t>(y) * size + x;
            base[static_cast<size_t>(y)].Set(x + kMargin, unmasked[at]);
            data[static_cast<size_t>(y)].Set(x + kMargin, function[at] ^ 1);
        }
    std::vector<LineBits<Words>> rows(static_cast<size_t>(size));
    int best = 0;
    int bestPenalty = 0;
    for (int pattern = 0; pattern < kMaskPatterns; ++pattern) {
        std::array<LineBits<Words>, kMaskRowPeriod> periodic{};
        for (size_t y = 0; y < periodic.size(); ++y) {
            for (int x = 0; x < kMaskColumnPeriod; ++x)
                periodic[y].Set(x + kMargin, MaskDarkens(pattern, static_cast<int>(y), x));
            for (int span = kMaskColumnPeriod; span < size; span *= 2)
                periodic[y] = periodic[y] | periodic[y].Previous(span);
        }
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] = base[y] ^ (periodic[y % kMaskRowPeriod] & data[y]);
        const uint32_t format = FormatBits(level << 3 | static_cast<uint32_t>(pattern));
        for (const FormatPlace& place : places)
            rows[static_cast<size_t>(place.row)].Set(place.column + kMargin, (format >> place.bit) & 1);
        const int penalty = Penalty(rows, size);
        if (pattern == 0 || penalty < bestPenalty) {
            best = pattern;
            bestPenalty = penalty;
        }
    }
    return best;
}

}  // namespace

std::optional<ModuleMatrix> WithChosenQRCodeMask(const ModuleMatrix& firstPattern)
{
    const int size = firstPattern.width;
    if (size < 21 || size > 177 || size != firstPattern.height || (size - 17) % 4 != 0
        || firstPattern.modules.size() != static_cast<size_t>(size) * size)
        return std::nullopt;
    const int version = (size - 17) / 4;
    const std::vector<FormatPlace> places = FormatPlaces(size);
    uint32_t read = 0;
    for (const FormatPlace& place : places)
        if (firstPattern.modules[static_cast<size_t>(place.row) * size + place.column] != 0)
            read |= 1u << place.bit;
    // The level bits are the two above the pattern's three.
    std::optional<uint32_t> level;
    for (uint32_t candidate = 0; candidate < 4; ++candidate)
        if (FormatBits(candidate << 3) == read)
            level = candidate;
    if (!level)
        return std::nullopt;

    const std::vector<uint8_t> function = FunctionModules(size, version);
    const auto masked = [&](int pattern, size_t at) {
        const int y = static_cast<int>(at) / size, x = static_cast<int>(at) % size;
        return static_cast<uint8_t>(function[at] == 0 && MaskDarkens(pattern, y, x));
    };
    // Format information left light: each pattern writes its own.
    std::vector<uint8_t> unmasked(firstPattern.modules.size());
    for (size_t i = 0; i < unmasked.size(); ++i)
        unmasked[i] = static_cast<uint8_t>((firstPattern.modules[i] != 0) ^ masked(0, i));
    for (const FormatPlace& place : places)
        unmasked[static_cast<size_t>(place.row) * size + place.column] = 0;
    // The margins reach four modules past each end of a line.
    const int pattern = size + 2 * kMargin <= 64 ? ChosenPattern<1>(unmasked, function, size, places, *level)
                                                 : ChosenPattern<3>(unmasked, function, size, places, *level);
    ModuleMatrix chosen;
    chosen.width = size;
    chosen.height = size;
    chosen.modules.resize(unmasked.size());
    for (size_t i = 0; i < unmasked.size(); ++i)
        chosen.modules[i] = static_cast<uint8_t>(unmasked[i] ^ masked(pattern, i));
    const uint32_t format = FormatBits(*level << 3 | static_cast<uint32_t>(pattern));
    for (const FormatPlace& place : places)
        chosen.modules[static_cast<size_t>(place.row) * size + place.column] = (format >> place.bit) & 1;
    return chosen;
}

}  // namespace platform
