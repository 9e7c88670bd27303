#pragma once

// Small Halvek font files made by the tests: a 512-byte header, 8-byte
// entries for codes up to the last, then the bitmaps.

#include <cstdint>
#include <string>
#include <vector>

struct HalvekFixtureEntry {
    int code;
    uint16_t offset;    // bit 15: no bitmap
    uint16_t location;  // in 2-byte units after the table
    uint8_t w;          // width = 512 - w (256 - w with bit 0 of t)
    uint8_t t;          // height = 1024 - (t >> 1) x 8
    int16_t advance;
};

inline void PutHalvekFixtureWord(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Cell height 42, nominal width 25, baseline 30; every code a blank of advance 25.
inline std::string MakeHalvekFixtureFile(char orientation, char type, uint8_t last,
                                         const std::vector<HalvekFixtureEntry>& entries, const std::string& bitmaps)
{
    std::string header(512, '\0');
    header[0] = orientation;
    header[1] = type;
    PutHalvekFixtureWord(header, 2, 48);   // 12 points in quarter points
    PutHalvekFixtureWord(header, 4, 42);
    PutHalvekFixtureWord(header, 6, 25);
    PutHalvekFixtureWord(header, 8, 30);
    PutHalvekFixtureWord(header, 10, 50);
    header[16] = static_cast<char>(last);
    header[17] = 32;
    header.replace(24, 6, "ZZ12BP");
    header[32] = 1;  // newer bit order
    header.replace(36, 10, "ID12345678");
    std::string table((size_t{last} / 64 + 1) * 512, '\0');
    for (int code = 0; code <= last; ++code) {
        PutHalvekFixtureWord(table, static_cast<size_t>(code) * 8, 0x8004);
        PutHalvekFixtureWord(table, static_cast<size_t>(code) * 8 + 6, 25);
    }
    for (const HalvekFixtureEntry& e : entries) {
        const size_t at = static_cast<size_t>(e.code) * 8;
        PutHalvekFixtureWord(table, at, e.offset);
        PutHalvekFixtureWord(table, at + 2, e.location);
        table[at + 4] = static_cast<char>(e.w);
        table[at + 5] = static_cast<char>(e.t);
        PutHalvekFixtureWord(table, at + 6, static_cast<uint16_t>(e.advance));
    }
    return header + table + bitmaps;
}
