#pragma once

// Turns a picture into a printer logo (character cells of at most 255 dots,
// at most 63 of them) and renders a logo back into a picture: one colour as
// a 1-bit bitmap, two colours as an 8-bit bitmap.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/RasterImage.h"
#include "resources/LogoFont.h"

struct OrvexDoc_struct;

struct LogoCellGrid {
    int columns = 0;
    int cellWidth = 0;
    int rows = 0;
    int cellHeight = 0;
};
// The grid with the least waste for an image of that size; none when the
// image is too large.
std::optional<LogoCellGrid> ChooseLogoCellGrid(int width, int height);

// A 1-bit copy at 300 dpi in which a set bit prints: pictures of more bits
// are made one black plane (dark pixels print), a 1-bit picture whose first
// palette colour is black has its bits turned round.
std::optional<platform::RasterImage> PrepareMonochromeLogoImage(const platform::RasterImage& image, int width,
                                                                int height);

// The same for a document that prints with ink catalogues: the picture is
// dithered to one plane of the ink (`inkName`, else the set's catalogue,
// palette and ink), whose name and colour are given back.
struct InkColourPlane {
    platform::RasterImage plane;
    std::string inkName;
    uint32_t colour = 0;  // 0xRRGGBB; 0 when no catalogue defines the ink
};
std::optional<InkColourPlane> PrepareInkColorLogoImage(OrvexDoc_struct& doc, const platform::RasterImage& image,
                                                       int width, int height, std::string_view inkName);
// Cuts a prepared 1-bit image into cells (17045 when it is too large).
std::optional<LogoFont> BuildLogoCellsFromImage(OrvexDoc_struct& doc, const platform::RasterImage& image,
                                                std::u16string_view imageName, int rotation);

// The logo drawn: 1 bit (0 white, 1 black) for one colour; with a second
// colour text, 8 bits: 2 main, 1 second colour, 3 both, 0 neither, with the
// palette white, the highlight colour, black. None when nothing prints.
// Quarter turns 1 to 3 turn the result.
std::optional<platform::RasterImage> CreateLogoBitmap(const LogoFont& logo, int rotation,
                                                      const LogoFont* secondColour = nullptr,
                                                      uint32_t highlightRgb = 0);
