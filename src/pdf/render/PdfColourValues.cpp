/*
 * Splits packed colours into the library's fractions and does the arithmetic for shading a fill. A
 * shade keeps a colour's hue and saturation from ShadeRgbToHsl and goes back through ShadeHslToRgb
 * with the lightness ShadeLightness gives. All functions are stateless, and whole degrees and
 * percents pass between them, so a round trip can lose a little.
 */
#include "pdf/render/PdfColourValues.h"

#include <algorithm>
#include <cmath>

#include "colours/ColourConversions.h"

namespace {

// Lightness of the fixed shades 1-5.
constexpr int kFixedShadeLightness[] = {95, 92, 85, 72, 60};

double PdfColourByte(uint32_t value, unsigned shift)
{
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

// Truncates rather than rounds: 50 percent gives 127.
uint8_t PercentToByte(int percent)
{
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(percent) * 2.55f));
}

}  // namespace

RgbFractions RgbFractionsOf(uint32_t rgb)
{
    return {PdfColourByte(rgb, 0), PdfColourByte(rgb, 8), PdfColourByte(rgb, 16)};
}

CmykFractions CmykFractionsOf(uint32_t cmyk)
{
    return {PdfColourByte(cmyk, 24), PdfColourByte(cmyk, 16), PdfColourByte(cmyk, 8), PdfColourByte(cmyk, 0)};
}

bool IsWhiteColorValue(uint32_t value, bool cmyk)
{
    // RGB ignores the top byte; CMYK needs all four bytes zero.
    return cmyk ? value == 0 : (value & 0xFFFFFF) == 0xFFFFFF;
}

ShadeHsl ShadeRgbToHsl(uint32_t rgb)
{
    const float r = static_cast<float>(rgb & 0xFF) / 255.0f;
    const float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float l = (max + min) / 2.0f;
    // Greys leave here because d would be 0 in the hue division below.
    if (max == min)
        return {0, 0, static_cast<int>(l * 100.0f)};
    const float d = max - min;
    const float s = l < 0.5f ? d / (max + min) : d / (2.0f - max - min);
    float h = 0;
    // Hue counts in sixths of the circle from red; only the red case can go negative, and it wraps
    // below.
    if (b == max)
        h = (r - g) / d + 4.0f;
    else if (g == max)
        h = (b - r) / d + 2.0f;
    else
        h = (g - b) / d;
    h *= 60.0f;
    if (h < 0)
        h += 360.0f;
    return {static_cast<int>(h), static_cast<int>(s * 100.0f), static_cast<int>(l * 100.0f)};
}

int ShadeHueToComponent(float m1, float m2, float t)
{
    // Expects t within 0..1 and answers a percent, not a byte.
    if (6.0f * t < 1.0f)
        return static_cast<int>((m1 + (m2 - m1) * 6.0f * t) * 100.0f);
    if (2.0f * t < 1.0f)
        return static_cast<int>(m2 * 100.0f);
    if (3.0f * t < 2.0f)
        return static_cast<int>((m1 + (m2 - m1) * (0.66666f - t) * 6.0f) * 100.0f);
    return static_cast<int>(m1 * 100.0f);
}

uint32_t ShadeHslToRgb(int hue, int saturation, int lightness)
{
    if (saturation == 0) {
        const uint8_t v = PercentToByte(lightness);
        return PackRgb(v, v, v);
    }
    // Pure red at lightness 75: m2 is 1 and m1 0.5, so the components are 100, 50 and 50 percent,
    // packed as 255, 127, 127.
    const float h = static_cast<float>(hue) / 360.0f;
    const float s = static_cast<float>(saturation) / 100.0f;
    const float l = static_cast<float>(lightness) / 100.0f;
    const float m2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    float redHue = h + 0.33333f;
    if (redHue > 1.0f)
        redHue -= 1.0f;
    float blueHue = h - 0.33333f;
    if (blueHue < 0.0f)
        blueHue += 1.0f;
    return PackRgb(PercentToByte(ShadeHueToComponent(m1, m2, redHue)), PercentToByte(ShadeHueToComponent(m1, m2, h)),
                   PercentToByte(ShadeHueToComponent(m1, m2, blueHue)));
}

int ShadeLightness(int32_t kind, int16_t percent)
{
    if (kind >= 1 && kind <= 5)
        return kFixedShadeLightness[kind - 1];
    if (kind == 7)
        return 100 - percent;
    // Not a lightness: test for it before calling ShadeHslToRgb.
    return -1;
}
