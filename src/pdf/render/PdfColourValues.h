#pragma once
// Colour values as the page renderer hands them to the PDF library: packed
// bytes to fractions, white tests, and the lightness shading of fills.
#include <cstdint>

// RGB 0xFFFFFF or packed CMYK 0.
bool IsWhiteColorValue(uint32_t value, bool cmyk);

struct ShadeHsl {
    int hue = 0;         // degrees
    int saturation = 0;  // percent
    int lightness = 0;   // percent
};
// Integer-truncating HSL of the shaded fills (single precision throughout).
ShadeHsl ShadeRgbToHsl(uint32_t rgb);
uint32_t ShadeHslToRgb(int hue, int saturation, int lightness);
int ShadeHueToComponent(float m1, float m2, float t);
// Lightness of shade kinds 1-5 and 7; -1 for kind 6 (unchanged) and for
// kinds without a colour.
int ShadeLightness(int32_t kind, int16_t percent);

inline double ByteFraction(uint32_t value, unsigned shift)
{
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}
