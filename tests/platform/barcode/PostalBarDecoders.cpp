/*
 * Turns a grey page image back into postal codes. ReadPgm loads the image, FindBars reduces it to
 * the top and bottom of each bar, and from there the path splits: IntelligentMailLetters and
 * DecodeIntelligentMail for the one symbology, DecodePostnet for the other. Bar heights are judged
 * only against the tallest extent of the same symbol, so scale and position on the page do not
 * matter. Decoding undoes the encoder's steps in reverse and gives nullopt as soon as one does not
 * fit.
 */
#include "PostalBarDecoders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <iterator>

namespace postal {

namespace {

// USPS-B-3200 Appendix D Table IV turned round: for character i and bit j,
// entry 13 i + j names the bar that carries the bit: 1-65 the descender of
// bar n, 66-130 the ascender of bar n - 65.
constexpr std::array<int, 130> kBarOfCharacterBit{
    67,  6,   78,  16,  86,  95,  34,  40,  45,  113, 117, 121, 62,  87,  18,  104, 41,  76,  57,  119, 115, 72,
    97,  2,   127, 26,  105, 35,  122, 52,  114, 7,   24,  82,  68,  63,  94,  44,  77,  112, 70,  100, 39,  30,
    107, 15,  125, 85,  10,  65,  54,  88,  20,  106, 46,  66,  8,   116, 29,  61,  99,  80,  90,  37,  123, 51,
    25,  84,  129, 56,  4,   109, 96,  28,  36,  47,  11,  71,  33,  102, 21,  9,   17,  49,  124, 79,  64,  91,
    42,  69,  53,  60,  14,  1,   27,  103, 126, 75,  89,  50,  120, 19,  32,  110, 92,  111, 130, 59,  31,  12,
    81,  43,  55,  5,   74,  22,  101, 128, 58,  118, 48,  108, 38,  98,  93,  23,  83,  13,  73,  3};

// The n-of-13 characters in the order of Appendix D Tables I (n = 5) and II
// (n = 2): each character and its mirror image in turn from the bottom, the
// characters that are their own mirror image from the top down.
std::vector<int> NOf13Table(int n, size_t length)
{
    // The length must be exactly the number of 13-bit values with n bits set, 1287 for five and 78
    // for two, so that the two ends meet without a gap or an overlap. For n = 2 the first value 3
    // fills entries 0 and 1 with 3 and its mirror 6144, while 160, the lowest value that mirrors
    // itself, goes to entry 77.
    std::vector<int> table(length);
    size_t lower = 0, upper = length - 1;
    for (int count = 0; count < 8192; ++count) {
        if (std::popcount(static_cast<unsigned>(count)) != n)
            continue;
        int reverse = 0;
        for (int bit = 0; bit < 13; ++bit)
            if ((count >> bit) & 1)
                reverse |= 1 << (12 - bit);
        // The smaller value of a pair has already entered both.
        if (reverse < count)
            continue;
        if (reverse == count) {
            table[upper--] = count;
        } else {
            table[lower++] = count;
            table[lower++] = reverse;
        }
    }
    return table;
}

// Gives -1 when the character is not in the table; the caller uses that to tell the two tables
// apart.
int IndexIn(const std::vector<int>& table, int character)
{
    const auto it = std::find(table.begin(), table.end(), character);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// The 11-bit frame check sequence over the 102 bits of the data, held right
// justified in 13 bytes.
int FrameCheckSequence(const std::array<std::uint8_t, 13>& bytes)
{
    constexpr int kGenerator = 0x0F35;
    int fcs = 0x07FF;
    // Feeds bits from the highest down. The caller shifts the data so that its first bit lies on
    // 0x400, the top bit of the 11-bit register; bits that move above it are no longer looked at.
    const auto step = [&](int data, int bits) {
        for (int bit = 0; bit < bits; ++bit) {
            fcs = ((fcs ^ data) & 0x400) != 0 ? (fcs << 1) ^ kGenerator : fcs << 1;
            fcs &= 0x7FF;
            data <<= 1;
        }
    };
    // Thirteen bytes have 104 bits but the data only 102, so the top two bits of the first byte
    // are left out.
    step(bytes[0] << 5, 6);
    for (size_t i = 1; i < bytes.size(); ++i)
        step(bytes[i] << 3, 8);
    return fcs;
}

// Writes exactly count digits from the right and keeps leading zeros: 1234 with count 5 gives
// "01234". Higher digits that do not fit are dropped.
std::string Digits(unsigned __int128 value, int count)
{
    std::string digits(static_cast<size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i, value /= 10)
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + static_cast<int>(value % 10));
    return digits;
}

}  // namespace

std::optional<GreyImage> ReadPgm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    GreyImage image;
    // A maximum of 255 means one byte for each pixel, which the read below relies on. A comment in
    // the header makes the extraction fail and gives nullopt.
    if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P5" || maxValue != 255)
        return std::nullopt;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixels whose value happens to be a whitespace code.
    in.get();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size())))
        return std::nullopt;
    return image;
}

// Each unbroken run of columns with a dark pixel becomes one bar. Bars must therefore be parted by
// a fully light column, and other print on the image would count as bars too.
std::vector<Bar> FindBars(const GreyImage& image)
{
    std::vector<Bar> bars;
    int x = 0;
    while (x < image.width) {
        const auto darkColumn = [&](int column) {
            for (int y = 0; y < image.height; ++y)
                if (image.Dark(column, y))
                    return true;
            return false;
        };
        if (!darkColumn(x)) {
            ++x;
            continue;
        }
        const int first = x;
        while (x < image.width && darkColumn(x))
            ++x;
        // The middle column of the bar, clear of its anti-aliased edges.
        const int middle = (first + x - 1) / 2;
        // Starts with an empty extent, so the first dark pixel sets both ends.
        Bar bar{image.height, -1};
        for (int y = 0; y < image.height; ++y)
            if (image.Dark(middle, y)) {
                bar.top = std::min(bar.top, y);
                bar.bottom = std::max(bar.bottom, y);
            }
        bars.push_back(bar);
    }
    return bars;
}

std::string IntelligentMailLetters(const std::vector<Bar>& bars)
{
    if (bars.empty())
        return {};
    int top = bars.front().top, bottom = bars.front().bottom;
    for (const Bar& bar : bars) {
        top = std::min(top, bar.top);
        bottom = std::max(bottom, bar.bottom);
    }
    // A bar reaches the top or the bottom zone only with an ascender or a
    // descender; the tracker alone stays in the middle third.
    const int zone = (bottom - top) / 4;
    std::string letters;
    for (const Bar& bar : bars) {
        const bool ascender = bar.top <= top + zone, descender = bar.bottom >= bottom - zone;
        letters += ascender && descender ? 'F' : ascender ? 'A' : descender ? 'D' : 'T';
    }
    return letters;
}

std::optional<IntelligentMailCodes> DecodeIntelligentMail(const std::string& letters)
{
    if (letters.size() != 65)
        return std::nullopt;
    // Built on the first call and kept for later ones.
    static const std::vector<int> kFiveOf13 = NOf13Table(5, 1287);
    static const std::vector<int> kTwoOf13 = NOf13Table(2, 78);
    std::array<int, 130> barBits{};
    // Descenders take entries 0 to 64 and ascenders 65 to 129, the order kBarOfCharacterBit counts
    // in from 1. Its first entry, 67, thus means the ascender of the second bar.
    for (size_t bar = 0; bar < 65; ++bar) {
        barBits[bar] = letters[bar] == 'F' || letters[bar] == 'D';
        barBits[bar + 65] = letters[bar] == 'F' || letters[bar] == 'A';
    }
    std::array<int, 10> codewords{};
    int fcs = 0;
    for (int i = 0; i < 10; ++i) {
        int character = 0;
        for (int j = 0; j < 13; ++j)
            character |= barBits[static_cast<size_t>(kBarOfCharacterBit[static_cast<size_t>(13 * i + j)] - 1)] << j;
        const int ones = std::popcount(static_cast<unsigned>(character));
        // The encoder inverts a character when its bit of the check sequence is set, which turns 5
        // set bits into 8 and 2 into 11. Inverting it back recovers the character and that check
        // bit.
        if (ones == 8 || ones == 11) {
            character = 0x1FFF - character;
            fcs |= 1 << i;
        }
        const int five = IndexIn(kFiveOf13, character), two = IndexIn(kTwoOf13, character);
        if (five < 0 && two < 0)
            return std::nullopt;
        codewords[static_cast<size_t>(i)] = five >= 0 ? five : 1287 + two;
    }
    // The eleventh check bit is carried by adding 659 to the first codeword.
    if (codewords[0] >= 659) {
        codewords[0] -= 659;
        fcs |= 1 << 10;
    }
    // The last codeword is doubled when written, so an odd value cannot be genuine.
    if (codewords[9] % 2 != 0)
        return std::nullopt;
    codewords[9] /= 2;
    // Joins the codewords into one number: the eight middle digits have base 1365 = 1287 + 78, the
    // last base 636.
    unsigned __int128 binary = static_cast<unsigned>(codewords[0]);
    for (size_t j = 1; j < 9; ++j)
        binary = binary * 1365 + static_cast<unsigned>(codewords[j]);
    binary = binary * 636 + static_cast<unsigned>(codewords[9]);
    std::array<std::uint8_t, 13> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(binary >> (8 * (12 - i)));
    if (FrameCheckSequence(bytes) != fcs)
        return std::nullopt;
    IntelligentMailCodes codes;
    // The number was packed with the routing code first, so the parts come off from the other end:
    // 18 tracking digits, the second digit in base 5, then the first in base 10.
    codes.tracking = Digits(binary % 1000000000000000000ULL, 18);
    binary /= 1000000000000000000ULL;
    const char second = static_cast<char>('0' + static_cast<int>(binary % 5));
    binary /= 5;
    const char first = static_cast<char>('0' + static_cast<int>(binary % 10));
    binary /= 10;
    codes.tracking = std::string{first, second} + codes.tracking;
    // Ranges laid end to end keep the lengths apart: 0 is no routing, five digits start at 1, nine
    // at 100001 and eleven at 1000100001. A value of 1235 is therefore "01234", with its leading
    // zero.
    const unsigned __int128 routing = binary;
    if (routing == 0)
        codes.routing.clear();
    else if (routing <= 100000)
        codes.routing = Digits(routing - 1, 5);
    else if (routing <= 1000100000)
        codes.routing = Digits(routing - 100001, 9);
    else
        codes.routing = Digits(routing - 1000100001, 11);
    return codes;
}

std::optional<std::string> DecodePostnet(const std::vector<Bar>& bars)
{
    // The smallest symbol has two frame bars and six groups of five: five digits and the check
    // digit.
    if (bars.size() < 2 + 5 * 6 || (bars.size() - 2) % 5 != 0)
        return std::nullopt;
    int top = bars.front().top, bottom = bars.front().bottom;
    for (const Bar& bar : bars) {
        top = std::min(top, bar.top);
        bottom = std::max(bottom, bar.bottom);
    }
    const auto tall = [&](const Bar& bar) { return bar.top <= top + (bottom - top) / 2; };
    if (!tall(bars.front()) || !tall(bars.back()))
        return std::nullopt;
    // A digit is the sum of the weights of its two tall bars: 00101 is 2 + 0 = 2. Zero is written
    // as 7 + 4 and is read as 11.
    constexpr int kWeights[5] = {7, 4, 2, 1, 0};
    std::string digits;
    int sum = 0;
    // The bound leaves out the closing frame bar: with 32 bars the last group starts at 26.
    for (size_t at = 1; at + 5 < bars.size(); at += 5) {
        int value = 0, talls = 0;
        for (size_t k = 0; k < 5; ++k)
            if (tall(bars[at + k])) {
                value += kWeights[k];
                ++talls;
            }
        if (talls != 2)
            return std::nullopt;
        const int digit = value == 11 ? 0 : value;
        sum += digit;
        digits += static_cast<char>('0' + digit);
    }
    // The sum includes the check digit, so it must be a multiple of ten.
    if (sum % 10 != 0)
        return std::nullopt;
    digits.pop_back();  // the check digit
    return digits;
}

}  // namespace postal
