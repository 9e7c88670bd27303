#pragma once

// One colour definition of an ink catalogue: every colour form it gives,
// and its names.

#include <array>
#include <cstdint>
#include <string>

// A decimal of the catalogue: the integer part (bit 0 the sign, which no
// conversion uses; bits 1..15 the value) and the fraction in millionths.
struct fixed_number {
    uint16_t word = 0;
    uint32_t fraction = 0;

    int32_t IntegerPart() const { return word >> 1; }
    bool IsExactly(int32_t whole) const { return IntegerPart() == whole && fraction == 0; }
    // The number as 0..255.
    uint8_t Value255() const
    {
        const int64_t millionths = int64_t{IntegerPart()} * 1000000 + fraction;
        return static_cast<uint8_t>((millionths * 255 + 500000) / 1000000);
    }
};

// Form flags of a definition.
inline constexpr uint16_t kInkCmyk = 0x0001;
inline constexpr uint16_t kInkRgb = 0x0002;
inline constexpr uint16_t kInkYes = 0x0004;
inline constexpr uint16_t kInkGray = 0x0008;
inline constexpr uint16_t kInkPclRgb = 0x0010;
inline constexpr uint16_t kInkHrgb = 0x0020;
inline constexpr uint16_t kInkPattern = 0x0040;
inline constexpr uint16_t kInkUniformPattern = 0x0080;
inline constexpr uint16_t kInkHcmyk = 0x0100;
inline constexpr uint16_t kInkFromColourName = 0x0200;

inline constexpr int kInkNamesPerDefinition = 8;

struct ink_definition {
    fixed_number rgb[3];
    fixed_number gray;
    uint16_t cmyk[4] = {};    // 0..64, 64 full ink
    uint16_t hcmyk[4] = {};   // unscrambled
    uint16_t yes[4] = {};
    uint16_t pclrgb[3] = {};  // 0..255
    uint16_t hrgb[4] = {};    // shade, red, green, blue percentages
    uint8_t pattern[16] = {};
    std::array<std::string, kInkNamesPerDefinition> names;  // UTF-8, up to 32 characters
    int nameCount = 0;
    uint16_t flags = 0;
};
