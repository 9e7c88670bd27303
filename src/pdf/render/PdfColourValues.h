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

// The library takes colours as fractions 0..1. Packed values are read
// here only, so that no caller picks the bytes itself.
struct RgbFractions {
    double red = 0, green = 0, blue = 0;
};
struct CmykFractions {
    double cyan = 0, magenta = 0, yellow = 0, black = 0;
};
// Packed RGB: red in the low byte, blue in the third.
RgbFractions RgbFractionsOf(uint32_t rgb);
// Packed CMYK: cyan in the high byte, black in the low one.
CmykFractions CmykFractionsOf(uint32_t cmyk);
