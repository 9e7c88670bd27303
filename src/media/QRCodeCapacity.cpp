/*
 * Works out at compile time how many characters each QR Code version holds, and uses the result to
 * pick a mode and a version for a text. Capacity turns codewords into characters,
 * MakeCapacityTable stores them for all versions, levels and modes, and QRCodeVersionForLength
 * searches the table through QRCodeCapacity.
 */
#include "media/QRCodeCapacity.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Data codewords of versions 1-40 at levels L, M, Q, H (ISO/IEC 18004).
constexpr uint16_t kQrDataCodewords[40][4] = {
    {19, 16, 13, 9},         {34, 28, 22, 16},        {55, 44, 34, 26},        {80, 64, 48, 36},
    {108, 86, 62, 46},       {136, 108, 76, 60},      {156, 124, 88, 66},      {194, 154, 110, 86},
    {232, 182, 132, 100},    {274, 216, 154, 122},    {324, 254, 180, 140},    {370, 290, 206, 158},
    {428, 334, 244, 180},    {461, 365, 261, 197},    {523, 415, 295, 223},    {589, 453, 325, 253},
    {647, 507, 367, 283},    {721, 563, 397, 313},    {795, 627, 445, 341},    {861, 669, 485, 385},
    {932, 714, 512, 406},    {1006, 782, 568, 442},   {1094, 860, 614, 464},   {1174, 914, 664, 514},
    {1276, 1000, 718, 538},  {1370, 1062, 754, 596},  {1468, 1128, 808, 628},  {1531, 1193, 871, 661},
    {1631, 1267, 911, 701},  {1735, 1373, 985, 745},  {1843, 1455, 1033, 793}, {1955, 1541, 1115, 845},
    {2071, 1631, 1171, 901}, {2191, 1725, 1231, 961}, {2306, 1812, 1286, 986}, {2434, 1914, 1354, 1054},
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142}, {2812, 2216, 1582, 1222}, {2956, 2334, 1666, 1276},
};

// The values are column numbers in the bit and capacity tables and also the modes handed to
// callers, so their order is fixed.
enum QrMode { kAlphanumeric, kByte, kNumeric, kByteAgain, kKanji };

// Bits of the character count indicator by version class (1-9, 10-26, 27-40).
constexpr int CountBits(int version, int mode)
{
    const int size = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    constexpr int kBits[5][3] = {{9, 11, 13}, {8, 16, 16}, {10, 12, 14}, {8, 16, 16}, {8, 10, 12}};
    return kBits[mode][size];
}

constexpr int Capacity(int version, int level, int mode)
{
    // The 4-bit mode indicator and the character count come off first. Version 1 at level L has 19
    // * 8 - 4 - 10 = 138 bits for digits: 13 groups of three make 39, and the remaining 8 bits
    // hold two more, 41 in all.
    const int available = kQrDataCodewords[version - 1][level] * 8 - 4 - CountBits(version, mode);
    switch (mode) {
    // Two characters take 11 bits and a single last one 6.
    case kAlphanumeric: return available / 11 * 2 + (available % 11 >= 6 ? 1 : 0);
    case kNumeric: {
        // Three digits take 10 bits, two take 7 and one takes 4.
        const int rest = available % 10;
        return available / 10 * 3 + (rest >= 7 ? 2 : rest >= 4 ? 1 : 0);
    }
    case kKanji: return available / 13;
    default: return available / 8;
    }
}

// 40 rows of 20 values: for each level L, M, Q, H the five mode columns.
constexpr std::array<std::array<uint16_t, 20>, 40> MakeCapacityTable()
{
    std::array<std::array<uint16_t, 20>, 40> table{};
    for (int version = 1; version <= 40; ++version)
        for (int level = 0; level < 4; ++level)
            for (int mode = 0; mode < 5; ++mode)
                table[version - 1][level * 5 + mode] = static_cast<uint16_t>(Capacity(version, level, mode));
    return table;
}

constexpr auto kQrCapacities = MakeCapacityTable();
// These known capacities check table and arithmetic when compiling. Index 15 in the next line is
// level H, the fourth group of five columns.
static_assert(kQrCapacities[0][kNumeric] == 41 && kQrCapacities[0][kAlphanumeric] == 25);
static_assert(kQrCapacities[39][15 + kByte] == 1273 && kQrCapacities[39][kNumeric] == 7089);

bool IsQrAlphanumeric(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
    case ' ': case '$': case '%': case '*': case '+': case '-': case '.': case '/': case ':': return true;
    default: return false;
    }
}

}  // namespace

int ClassifyQRCodeText(std::string_view text)
{
    text = text.substr(0, std::min<size_t>(text.size(), 4096));
    // Digits are tested first because they belong to the alphanumeric set as well. An empty text
    // passes this test and counts as numeric.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return kNumeric;
    return std::all_of(text.begin(), text.end(), IsQrAlphanumeric) ? kAlphanumeric : kByte;
}

int QRCodeCapacity(int version, int level, int mode)
{
    // A capacity of 0 marks an argument out of range and keeps the table index valid.
    if (version < 1 || version > 40 || level < 0 || level > 3 || mode < 0 || mode > 4)
        return 0;
    return kQrCapacities[static_cast<size_t>(version - 1)][static_cast<size_t>(level * 5 + mode)];
}

int QRCodeVersionForLength(int length, int level, int mode)
{
    // A length equal to a capacity moves on to the next version: at level 0, 40 digits give
    // version 1 but 41 give version 2. Data too long for version 40 still returns 40, so the
    // result does not promise that it fits.
    for (int version = 40; version >= 1; --version)
        if (QRCodeCapacity(version, level, mode) <= length)
            return std::min(version + 1, 40);
    return 1;
}
