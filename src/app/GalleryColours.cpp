/*
 * Builds the three colour lists of the galleries from constant tables. The ten theme colours and
 * the ten standard ones are copied as they stand, while the fifty shades are computed. For each of
 * five rows the code walks the ten theme colours, picks a colour's shade row by its index, and
 * shifts its red, green and blue by that shade's percentage. The shade's suffix is joined to the
 * theme name to make the name of the shade.
 */
#include "app/GalleryColours.h"

#include <array>

namespace {

struct GalleryTheme {
    int r, g, b;
    const char16_t* name;
};

// The order matters: the index of an entry here selects its shade row in GalleryShadesOf, so
// white, black and tan must stay at 0, 1 and 2.
constexpr std::array<GalleryTheme, 10> kGalleryTheme{{
    {255, 255, 255, u"White, Background 1"}, {0, 0, 0, u"Black, Text 1"},
    {238, 236, 225, u"Tan, Background 2"}, {31, 73, 125, u"Dark Blue, Text 2"},
    {79, 129, 189, u"Blue, Accent 1"}, {192, 80, 77, u"Red, Accent 2"},
    {155, 187, 89, u"Olive Green, Accent 3"}, {128, 100, 162, u"Purple, Accent 4"},
    {75, 172, 198, u"Aqua, Accent 5"}, {245, 150, 70, u"Orange, Accent 6"},
}};

constexpr std::array<GalleryTheme, 10> kGalleryStandard{{
    {200, 15, 18, u"Dark Red"}, {255, 20, 24, u"Red"}, {255, 191, 40, u"Orange"}, {255, 255, 49, u"Yellow"},
    {138, 207, 87, u"Light Green"}, {0, 175, 84, u"Green"}, {0, 174, 238, u"Light Blue"},
    {0, 111, 189, u"Blue"}, {0, 36, 95, u"Black"}, {114, 50, 157, u"Purple"},
}};

// A shade: positive percentages lighten towards white, negative darken.
struct GalleryShade {
    int percent;
    const char16_t* suffix;
};

using GalleryShadeRow = std::array<GalleryShade, 5>;

constexpr GalleryShadeRow kGalleryShadesOfWhite{{{-5, u", Darker 5%"}, {-15, u", Darker 15%"},
                                                 {-25, u", Darker 25%"}, {-35, u", Darker 35%"},
                                                 {-50, u", Darker 50%"}}};
constexpr GalleryShadeRow kGalleryShadesOfBlack{{{50, u", Lighter 50%"}, {35, u", Lighter 35%"},
                                                 {25, u", Lighter 25%"}, {15, u", Lighter 15%"},
                                                 {5, u", Lighter 5%"}}};
constexpr GalleryShadeRow kGalleryShadesOfTan{{{-10, u", Darker 10%"}, {-25, u", Darker 25%"},
                                               {-35, u", Darker 35%"}, {-50, u", Darker 50%"},
                                               {-90, u", Darker 90%"}}};
constexpr GalleryShadeRow kGalleryShadesOfOthers{{{80, u", Lighter 80%"}, {60, u", Lighter 60%"},
                                                  {40, u", Lighter 40%"}, {-25, u", Darker 25%"},
                                                  {-50, u", Darker 50%"}}};

const GalleryShadeRow& GalleryShadesOf(size_t themeIndex)
{
    switch (themeIndex) {
    case 0: return kGalleryShadesOfWhite;
    case 1: return kGalleryShadesOfBlack;
    case 2: return kGalleryShadesOfTan;
    default: return kGalleryShadesOfOthers;
    }
}

// A positive percentage adds that part of the distance to 255, a negative one keeps the rest of
// the value; both round down. With 31, 80 gives 31 + 224 * 80 / 100 = 210, and -25 gives 31 * 75 /
// 100 = 23. Percentages from -100 to 100 keep a channel within 0 to 255.
int GalleryShadeChannel(int value, int percent)
{
    return percent >= 0 ? value + (255 - value) * percent / 100 : value * (100 + percent) / 100;
}

GalleryColour GalleryEntry(int r, int g, int b, CString name)
{
    return {RGB(r, g, b), std::move(name)};
}

}  // namespace

GalleryColourLists GalleryColours()
{
    GalleryColourLists lists;
    for (const GalleryTheme& t : kGalleryTheme)
        lists.theme.push_back(GalleryEntry(t.r, t.g, t.b, t.name));
    // Rows are the outer loop, so a shade lies at row * 10 + index. Row 3, index 4 is entry 34,
    // "Blue, Accent 1, Darker 25%", with the channels 59, 96 and 141. The 5 must match the length
    // of GalleryShadeRow.
    for (size_t row = 0; row < 5; ++row) {
        for (size_t index = 0; index < kGalleryTheme.size(); ++index) {
            const GalleryTheme& t = kGalleryTheme[index];
            const GalleryShade& shade = GalleryShadesOf(index)[row];
            lists.shades.push_back(GalleryEntry(GalleryShadeChannel(t.r, shade.percent),
                                                GalleryShadeChannel(t.g, shade.percent),
                                                GalleryShadeChannel(t.b, shade.percent),
                                                CString(t.name) + shade.suffix));
        }
    }
    for (const GalleryTheme& t : kGalleryStandard)
        lists.standard.push_back(GalleryEntry(t.r, t.g, t.b, t.name));
    return lists;
}
