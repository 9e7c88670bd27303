#include "platform/barcode/QRCodeMasks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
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

constexpr size_t kFormatPlaces = 30;

std::array<FormatPlace, kFormatPlaces> FormatPlaces(int size)
{
    std::array<FormatPlace, kFormatPlaces> places{};
    size_t at = 0;
    for (int i = 0; i < 6; ++i)
        places[at++] = {i, i, 8};
    for (int i = 0; i < 8; ++i)
        places[at++] = {i, 8, size - 1 - i};
    for (int i = 0; i < 6; ++i)
        places[at++] = {i + 9, 8, 5 - i};
    for (int i = 0; i < 7; ++i)
        places[at++] = {i + 8, size - 7 + i, 8};
    places[at++] = {6, 7, 8};
    places[at++] = {7, 8, 8};
    places[at++] = {8, 8, 7};
    return places;
}

// A row or column of the symbol as bits, four light modules of margin on
// either side, so that the edge counts as light; one word for the smaller
// versions, three for the largest.
template <size_t Words>
struct LineBits {
    std::array<uint64_t, Words> words{};

    void Set(int bit, uint8_t value = 1) { words[static_cast<size_t>(bit) / 64] |= uint64_t{value} << (bit % 64); }
    void Put(int bit, bool value)
    {
        uint64_t& word = words[static_cast<size_t>(bit) / 64];
        word = (word & ~(uint64_t{1} << (bit % 64))) | uint64_t{value} << (bit % 64);
    }
    // Bits first to first + count - 1 set or cleared.
    void Fill(int first, int count, bool value)
    {
        for (size_t i = 0; i < Words; ++i) {
            const int low = std::max(first, static_cast<int>(i) * 64);
            const int high = std::min(first + count, static_cast<int>(i + 1) * 64);
            if (low >= high)
                continue;
            const uint64_t span = high - low == 64 ? ~uint64_t{0} : ((uint64_t{1} << (high - low)) - 1);
            const uint64_t bits = span << (low % 64);
            words[i] = value ? words[i] | bits : words[i] & ~bits;
        }
    }
    // A line of `count` modules, one byte each (0 light), from bit `first` on.
    static LineBits FromBytes(const uint8_t* modules, int first, int count)
    {
        LineBits line;
        int module = 0;
        for (; module + 8 <= count; module += 8)
            line.OrEight(first + module, PackedModules(modules + module));
        for (; module < count; ++module)
            line.Set(first + module, modules[module] != 0);
        return line;
    }
    // The reverse of FromBytes.
    void ToBytes(uint8_t* modules, int first, int count) const
    {
        int module = 0;
        for (; module + 8 <= count; module += 8)
            UnpackModules(EightAt(first + module), modules + module);
        for (; module < count; ++module)
            modules[module] = static_cast<uint8_t>((words[static_cast<size_t>(first + module) / 64] >> ((first + module) % 64)) & 1);
    }
    // Eight bits from `bit` on, the lowest first.
    void OrEight(int bit, uint64_t eight)
    {
        const size_t word = static_cast<size_t>(bit) / 64;
        const int shift = bit % 64;
        words[word] |= eight << shift;
        if (shift > 56 && word + 1 < Words)
            words[word + 1] |= eight >> (64 - shift);
    }
    uint64_t EightAt(int bit) const
    {
        const size_t word = static_cast<size_t>(bit) / 64;
        const int shift = bit % 64;
        uint64_t eight = words[word] >> shift;
        if (shift > 56 && word + 1 < Words)
            eight |= words[word + 1] << (64 - shift);
        return eight & 0xff;
    }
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
    [[gnu::always_inline]] int Count() const
    {
        int count = 0;
        for (const uint64_t word : words)
            count += std::popcount(word);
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
[[gnu::always_inline]] inline void Transpose(std::array<uint64_t, 64>& square)
{
    uint64_t low = 0x00000000FFFFFFFFull;
    for (size_t half = 32; half != 0; half >>= 1, low ^= low << half)
        for (size_t k = 0; k < 64; k = ((k | half) + 1) & ~half) {
            const uint64_t swapped = ((square[k] >> half) ^ square[k | half]) & low;
            square[k] ^= swapped << half;
            square[k | half] ^= swapped;
        }
}

// Where five modules of the colour start.
template <size_t Words>
[[gnu::always_inline]] inline LineBits<Words> Fives(const LineBits<Words>& colour)
{
    return colour & colour.Next(1) & colour.Next(2) & colour.Next(3) & colour.Next(4);
}

// Runs of five or more of one colour (rule 1): three, and one more for each
// module past five; and the finder-like 1:1:3:1:1 pattern with four light
// modules before or after it (rule 3) along one row or column. Dark and
// light fives never start at one module, nor does a run of one colour start
// where the other's ends, so both colours are counted together.
template <size_t Words>
[[gnu::always_inline]] inline int LinePenalty(const LineBits<Words>& dark, const LineBits<Words>& inside)
{
    const LineBits<Words> fives = Fives(dark) | Fives(~dark & inside);
    const LineBits<Words> runStarts = fives & ~fives.Previous(1);
    int penalty = fives.Count() + 2 * runStarts.Count();
    const LineBits<Words> finderLike = dark & ~dark.Next(1) & dark.Next(2) & dark.Next(3) & dark.Next(4)
                                       & ~dark.Next(5) & dark.Next(6);
    const LineBits<Words> lightBefore = ~(dark.Previous(1) | dark.Previous(2) | dark.Previous(3) | dark.Previous(4));
    const LineBits<Words> lightAfter = ~(dark.Next(7) | dark.Next(8) | dark.Next(9) | dark.Next(10));
    penalty += 40 * (finderLike & (lightBefore | lightAfter)).Count();
    return penalty;
}

// The data modules of each row, those that the masks touch: all but the
// finders with their separators, timing, alignment patterns, format and
// version information.
template <size_t Words>
std::vector<LineBits<Words>> DataRows(int size, int version)
{
    std::vector<LineBits<Words>> rows(static_cast<size_t>(size));
    for (LineBits<Words>& row : rows)
        row.Fill(kMargin, size, true);
    const auto mark = [&](int row, int column, int height, int width) {
        for (int r = row; r < row + height; ++r)
            rows[static_cast<size_t>(r)].Fill(column + kMargin, width, false);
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
    return rows;
}

// Each pattern's mask as lines as wide as a line can be: along the rows,
// row y masked by row y % 12; along the columns, column x by column x % 6.
template <size_t Words>
struct MaskLines {
    std::array<std::array<LineBits<Words>, kMaskRowPeriod>, kMaskPatterns> rows{};
    std::array<std::array<LineBits<Words>, kMaskColumnPeriod>, kMaskPatterns> columns{};
};

template <size_t Words>
MaskLines<Words> MakeMaskLines()
{
    MaskLines<Words> masks;
    for (int pattern = 0; pattern < kMaskPatterns; ++pattern)
        for (int i = 0; i + kMargin < static_cast<int>(Words) * 64; ++i) {
            for (int y = 0; y < kMaskRowPeriod; ++y)
                if (MaskDarkens(pattern, y, i % kMaskColumnPeriod))
                    masks.rows[static_cast<size_t>(pattern)][static_cast<size_t>(y)].Set(i + kMargin);
            for (int x = 0; x < kMaskColumnPeriod; ++x)
                if (MaskDarkens(pattern, i % kMaskRowPeriod, x))
                    masks.columns[static_cast<size_t>(pattern)][static_cast<size_t>(x)].Set(i + kMargin);
        }
    return masks;
}

template <size_t Words>
const MaskLines<Words>& Masks()
{
    static const MaskLines<Words> masks = MakeMaskLines<Words>();
    return masks;
}

// The columns of a symbol given as rows: each 64-by-64 block of bits turned
// and put in its mirrored place.
template <size_t Words>
[[gnu::always_inline]] inline void Columns(const std::vector<LineBits<Words>>& rows, int size,
                                           std::vector<LineBits<Words>>& columns)
{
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
}

// The largest symbol's lines.
constexpr size_t kLargestSize = 177;

template <size_t Words>
using Lines = std::array<LineBits<Words>, kLargestSize>;

// The penalty of a symbol given as its rows and as its columns.
template <size_t Words>
[[gnu::always_inline]] inline int Penalty(const Lines<Words>& rows, const Lines<Words>& columns, int size,
                                          const LineBits<Words>& inside)
{
    const auto lines = static_cast<size_t>(size);
    int penalty = 0;
    int dark = 0;
    for (size_t i = 0; i < lines; ++i) {
        penalty += LinePenalty(rows[i], inside) + LinePenalty(columns[i], inside);
        dark += rows[i].Count();
    }
    // Two-by-two blocks of one colour.
    for (size_t y = 0; y + 1 < lines; ++y) {
        const LineBits<Words> sameBelow = ~(rows[y] ^ rows[y + 1]) & inside;
        const LineBits<Words> sameRight = ~(rows[y] ^ rows[y].Next(1));
        penalty += 3 * (sameBelow & sameBelow.Next(1) & sameRight).Count();
    }
    // Each 5% that the dark share strays from half.
    const double percentage = 100.0 * dark / (size * size);
    penalty += 10 * static_cast<int>(std::fabs(percentage - 50.0) / 5.0);
    return penalty;
}

// What turns the symbol with the first pattern into the one with another:
// for each pattern and each row and column, its mask over the first
// pattern's on the data modules, and its format bits over the first
// pattern's. Made once for all patterns, so that each pattern's lines are
// one exclusive or away. They depend on the symbol's size alone: the check
// bits of the format information are a linear code, so the change of its
// bits from one pattern to another is the same at every level.
template <size_t Words>
struct PatternChanges {
    // The size of the symbols they are for.
    int size = 0;
    std::array<Lines<Words>, kMaskPatterns> rows{};
    std::array<Lines<Words>, kMaskPatterns> columns{};
};

template <size_t Words>
void MakePatternChanges(PatternChanges<Words>& changes, int size, int version,
                        const std::array<FormatPlace, kFormatPlaces>& places)
{
    changes.size = size;
    const std::vector<LineBits<Words>> data = DataRows<Words>(size, version);
    const MaskLines<Words>& masks = Masks<Words>();
    const uint32_t firstFormat = FormatBits(0);
    for (size_t pattern = 0; pattern < kMaskPatterns; ++pattern) {
        Lines<Words>& rows = changes.rows[pattern];
        Lines<Words>& columns = changes.columns[pattern];
        for (size_t i = 0; i < static_cast<size_t>(size); ++i) {
            rows[i] = (masks.rows[pattern][i % kMaskRowPeriod] ^ masks.rows[0][i % kMaskRowPeriod]) & data[i];
            columns[i] = (masks.columns[pattern][i % kMaskColumnPeriod] ^ masks.columns[0][i % kMaskColumnPeriod])
                         & data[i];
        }
        const uint32_t changed = FormatBits(static_cast<uint32_t>(pattern)) ^ firstFormat;
        for (const FormatPlace& place : places)
            if ((changed >> place.bit) & 1) {
                rows[static_cast<size_t>(place.row)].Put(place.column + kMargin, true);
                columns[static_cast<size_t>(place.column)].Put(place.row + kMargin, true);
            }
    }
}

// The symbol with the first pattern of the lowest penalty. It is read into
// lines of bits once and turned once to give its columns; each pattern's
// rows and columns are those with the pattern's changes. The modules that
// masks touch lie the same way in rows and columns.
template <size_t Words>
[[gnu::always_inline]] inline ModuleMatrix Chosen(const ModuleMatrix& firstPattern, int version,
                                                  const std::array<FormatPlace, kFormatPlaces>& places)
{
    const int size = firstPattern.width;
    const auto lines = static_cast<size_t>(size);
    // Kept per thread, made for the first symbol a thread chooses for (some
    // 20 KB, 70 KB for the larger versions) and again only for a symbol of
    // another size: a run's symbols mostly share one.
    thread_local std::unique_ptr<PatternChanges<Words>> kept;
    if (kept == nullptr)
        kept = std::make_unique<PatternChanges<Words>>();
    PatternChanges<Words>& changes = *kept;
    if (changes.size != size)
        MakePatternChanges(changes, size, version, places);
    std::vector<LineBits<Words>> base(lines), baseColumns(lines);
    for (size_t y = 0; y < lines; ++y)
        base[y] = LineBits<Words>::FromBytes(firstPattern.modules.data() + y * lines, kMargin, size);
    Columns(base, size, baseColumns);
    LineBits<Words> inside;
    inside.Fill(kMargin, size, true);
    Lines<Words> rows, columns;
    const auto withPattern = [&](size_t pattern) {
        for (size_t i = 0; i < lines; ++i) {
            rows[i] = base[i] ^ changes.rows[pattern][i];
            columns[i] = baseColumns[i] ^ changes.columns[pattern][i];
        }
    };
    size_t best = 0;
    int bestPenalty = 0;
    for (size_t pattern = 0; pattern < kMaskPatterns; ++pattern) {
        withPattern(pattern);
        const int penalty = Penalty(rows, columns, size, inside);
        if (pattern == 0 || penalty < bestPenalty) {
            best = pattern;
            bestPenalty = penalty;
        }
    }
    ModuleMatrix chosen;
    chosen.width = size;
    chosen.height = size;
    chosen.modules.resize(firstPattern.modules.size());
    for (size_t y = 0; y < lines; ++y)
        (base[y] ^ changes.rows[best][y]).ToBytes(chosen.modules.data() + y * lines, kMargin, size);
    return chosen;
}

// The penalties spend most of their time counting bits: where the
// processor counts them in one instruction, or many lines at once in its
// wide registers, that is used.
#if defined(__x86_64__)
template <size_t Words>
[[gnu::target("popcnt")]] ModuleMatrix ChosenCountingByInstruction(
    const ModuleMatrix& firstPattern, int version, const std::array<FormatPlace, kFormatPlaces>& places)
{
    return Chosen<Words>(firstPattern, version, places);
}

template <size_t Words>
[[gnu::target("avx2,popcnt")]] ModuleMatrix ChosenCountingInWideRegisters(
    const ModuleMatrix& firstPattern, int version, const std::array<FormatPlace, kFormatPlaces>& places)
{
    return Chosen<Words>(firstPattern, version, places);
}
#endif

template <size_t Words>
ModuleMatrix ChosenCounting(const ModuleMatrix& firstPattern, int version,
                            const std::array<FormatPlace, kFormatPlaces>& places)
{
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    if (wide)
        return ChosenCountingInWideRegisters<Words>(firstPattern, version, places);
    static const bool instruction = __builtin_cpu_supports("popcnt");
    if (instruction)
        return ChosenCountingByInstruction<Words>(firstPattern, version, places);
#endif
    return Chosen<Words>(firstPattern, version, places);
}

}  // namespace

std::optional<ModuleMatrix> WithChosenQRCodeMask(const ModuleMatrix& firstPattern)
{
    const int size = firstPattern.width;
    if (size < 21 || size > 177 || size != firstPattern.height || (size - 17) % 4 != 0
        || firstPattern.modules.size() != static_cast<size_t>(size) * size)
        return std::nullopt;
    const int version = (size - 17) / 4;
    const std::array<FormatPlace, kFormatPlaces> places = FormatPlaces(size);
    uint32_t read = 0;
    for (const FormatPlace& place : places)
        if (firstPattern.modules[static_cast<size_t>(place.row) * size + place.column] != 0)
            read |= 1u << place.bit;
    // Format information of the first pattern at one of the four levels
    // (the two bits above the pattern's three).
    bool firstPatternRead = false;
    for (uint32_t level = 0; level < 4; ++level)
        firstPatternRead = firstPatternRead || FormatBits(level << 3) == read;
    if (!firstPatternRead)
        return std::nullopt;
    // The margins reach four modules past each end of a line.
    return size + 2 * kMargin <= 64 ? ChosenCounting<1>(firstPattern, version, places)
                                    : ChosenCounting<3>(firstPattern, version, places);
}

}  // namespace platform
