/*
 * Converts between RGB packed with red in the low byte and CMYK packed with cyan in the top byte,
 * and works out shades and HSL colours. The packed CMYK functions unpack their bytes and hand them
 * to the byte versions, which do the arithmetic. Nothing is kept between calls. Some steps round
 * and others truncate, so changing either changes the resulting colours.
 */
#include "colours/ColourConversions.h"

#include <algorithm>

CmykBytes RgbToCmykBytes(uint8_t red, uint8_t green, uint8_t blue)
{
    // Black takes what the three inks share; each ink is then what is left
    // of its channel within the light the black lets through, so that
    // CmykBytesToRgb gives the colour back.
    const int light = std::max({red, green, blue});
    // Pure black has no light to share out, and the division below would be by zero.
    if (light == 0)
        return {0, 0, 0, 255};
    // Adding half the divisor rounds to the nearest: 200, 100, 50 gives light 200, inks 0, 128 and
    // 191, and black 55.
    const auto ink = [light](int channel) { return static_cast<uint8_t>(((light - channel) * 255 + light / 2) / light); };
    return {ink(red), ink(green), ink(blue), static_cast<uint8_t>(255 - light)};
}

uint32_t RgbToCmyk(uint32_t rgb)
{
    const CmykBytes c = RgbToCmykBytes(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return PackCmyk(c.cyan, c.magenta, c.yellow, c.black);
}

uint32_t CmykBytesToRgb(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black)
{
    const double k = black / 255.0;
    const auto channel = [k](uint8_t ink) {
        // The added 0.5 makes the truncating cast round: ink 128 under black 55 comes back as 100.
        const double v = (1.0 - (ink / 255.0 * (1.0 - k) + k)) * 255.0 + 0.5;
        return static_cast<uint32_t>(static_cast<int>(v)) & 0xFF;
    };
    return PackRgb(channel(cyan), channel(magenta), channel(yellow));
}

uint32_t CmykToRgb(uint32_t cmyk)
{
    return CmykBytesToRgb(cmyk >> 24, (cmyk >> 16) & 0xFF, (cmyk >> 8) & 0xFF, cmyk & 0xFF);
}

RgbBytes CmykToRgbAdditive(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black)
{
    // The sum is an int, so 200 + 100 does not wrap and gives 0.
    const auto channel = [black](int ink) { return static_cast<uint8_t>(ink + black >= 255 ? 0 : 255 - ink - black); };
    return {channel(cyan), channel(magenta), channel(yellow)};
}

RgbBytes ShadeRgbFromPercent(int shade, int redPercent, int greenPercent, int bluePercent)
{
    int chosen = 2;
    int p = bluePercent;
    // Red must beat both others; green wins a tie with red, and blue wins a tie for the top that
    // includes it.
    if (redPercent > greenPercent && redPercent > bluePercent) {
        chosen = 0;
        p = redPercent;
    } else if (greenPercent >= redPercent && greenPercent > bluePercent) {
        chosen = 1;
        p = greenPercent;
    }
    // With a strongest percentage of 70 the base is 76; shade 10 then takes 25 off, leaving 230
    // and 51.
    const int base = static_cast<int>((100 - p) * 0.01 * 255);
    int full = 255, other = base;
    if (shade != 0) {
        const int h = static_cast<int>(shade * 0.01 * 255);
        full = h >= 255 ? 0 : 255 - h;
        other = h >= base ? 0 : base - h;
    }
    uint8_t channels[3] = {static_cast<uint8_t>(other), static_cast<uint8_t>(other), static_cast<uint8_t>(other)};
    channels[chosen] = static_cast<uint8_t>(full);
    return {channels[0], channels[1], channels[2]};
}

HslValue RgbToHsl(uint32_t rgb)
{
    const double r = (rgb & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = ((rgb >> 16) & 0xFF) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    HslValue out;
    out.lightness = (hi + lo) * 0.5;
    if (hi == lo)
        return out;
    const double span = hi - lo;
    out.saturation = out.lightness < 0.5 ? span / (hi + lo) : span / (2.0 - hi - lo);
    double hue;
    if (r == hi)
        hue = (g - b) / span;
    else if (g == hi)
        hue = 2.0 + (b - r) / span;
    else
        hue = 4.0 + (r - g) / span;
    hue /= 6.0;
    // Reds with more blue than green come out negative and move up one turn.
    if (hue < 0)
        hue += 1.0;
    out.hue = hue;
    return out;
}

int HueToChannel(float m1, float m2, float hue)
{
    // One turn is enough for hues of 0..360, as HslToRgb shifts them by 120 at most.
    if (hue > 360.0f)
        hue -= 360.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    float v;
    if (hue < 60.0f)
        v = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    else
        v = m1;
    return static_cast<int>(v * 255.0f);
}

uint32_t HslToRgb(float hueDegrees, float lightness, float saturation)
{
    // RgbToHsl gives the hue as a fraction of a turn, so it needs multiplying by 360 before it
    // comes here.
    if (saturation == 0.0f) {
        const uint32_t grey = static_cast<uint32_t>(static_cast<int>(lightness * 255.0f));
        return PackRgb(grey, grey, grey);
    }
    const float m2 = lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    return PackRgb(HueToChannel(m1, m2, hueDegrees + 120.0f), HueToChannel(m1, m2, hueDegrees),
                   HueToChannel(m1, m2, hueDegrees - 120.0f));
}
