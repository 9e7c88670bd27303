#pragma once

// Conversions between the packed colour forms and a few derived colours.
// The arithmetic is exact as stored values and screen colours depend on it.

#include <cstdint>

struct CmykBytes {
    uint8_t cyan = 0, magenta = 0, yellow = 0, black = 0;
};
struct RgbBytes {
    uint8_t red = 0, green = 0, blue = 0;
};
struct HslValue {
    double hue = 0;  // fraction of a turn, 0..1
    double saturation = 0;
    double lightness = 0;
};

// Undercolour removal: black is what the three inks share, and each ink is
// a share of the light left by the black (red 196 is magenta and yellow
// 255 with black 59), the inverse of CmykBytesToRgb.
CmykBytes RgbToCmykBytes(uint8_t red, uint8_t green, uint8_t blue);
uint32_t RgbToCmyk(uint32_t rgb);
uint32_t CmykBytesToRgb(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black);
uint32_t CmykToRgb(uint32_t cmyk);
// Subtractive mix clamped at 0.
RgbBytes CmykToRgbAdditive(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black);
// The strongest percentage becomes the full channel, the others its base;
// a shade (0..100) darkens all three.
RgbBytes ShadeRgbFromPercent(int shade, int redPercent, int greenPercent, int bluePercent);
HslValue RgbToHsl(uint32_t rgb);
// Hue in degrees.
uint32_t HslToRgb(float hueDegrees, float lightness, float saturation);
int HueToChannel(float m1, float m2, float hue);

inline constexpr uint32_t PackRgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
inline constexpr uint32_t PackCmyk(uint32_t cyan, uint32_t magenta, uint32_t yellow, uint32_t black)
{
    return ((cyan & 0xFF) << 24) | ((magenta & 0xFF) << 16) | ((yellow & 0xFF) << 8) | (black & 0xFF);
}
