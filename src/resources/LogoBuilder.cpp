/*
 * Converts between pictures and printer logos, which are fonts whose characters are the cells of
 * the picture. On the way in, a picture is reduced to one plane of printing dots, a cell grid is
 * chosen for its size and may be changed by the user, and each cell becomes a glyph with its own
 * code; the logo's text lists these codes row by row. On the way out, LayOutLogoText walks such a
 * text to place the glyphs and CreateLogoBitmap paints them, for one or two colours. The layout
 * only points at the glyphs, so the LogoFont must outlive it.
 */
#include "resources/LogoBuilder.h"

#include <algorithm>
#include <vector>

#include "model/NumberedMessages.h"
#include "model/InkCatalogState.h"
#include "model/OrvexDoc_struct.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageTransform.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"
#include "colours/LogoInkNames.h"
#include "workspace/Preferences.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kLogoDpi = 300;
constexpr int kMaxCellDots = 255;
constexpr int kMaxGridSide = 16;
constexpr int kMaxCells = 63;
// Starting bound of the search: a grid is taken only when its waste is below this.
constexpr int kNoGridWaste = 510;
constexpr size_t kMaxLogoImageBytes = 1048064;
constexpr int kFirstLogoCode = 'A';

// Gives the next multiple of 8 for sizes from 0 up: 17 becomes 24, while 16 stays 16.
int RoundUpTo8(int x)
{
    return (x + 7) / 8 * 8;
}

int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

// A set bit prints.
bool LogoImageBit(const platform::RasterImage& image, int x, int y)
{
    return image.PixelValue(x, y) != 0;
}

// A position tag "[a,b,c]" at `at`: the pen position it gives and where it ends.
struct LogoTag {
    int a = 0;
    int b = 0;
    size_t end = 0;
};

// Tells a tag from a printable "[": only a digit, a comma or "]" after the bracket makes it a tag,
// so "[x" is laid out as ordinary characters. The caller must pass a position inside the text.
bool LogoTagAt(const std::string& text, size_t at)
{
    if (text[at] != '[' || at + 1 >= text.size())
        return false;
    const char next = text[at + 1];
    return next == ',' || next == ']' || (next >= '0' && next <= '9');
}

// "[12,30,1]" gives a = 12 and b = 30; the third number is read but not passed on. Numbers left
// out count as 0, other characters are skipped, and a tag without "]" swallows the rest of the
// text.
LogoTag ReadLogoTag(const std::string& text, size_t at)
{
    LogoTag tag;
    int values[3] = {};
    int index = 0;
    size_t i = at + 1;
    for (; i < text.size() && text[i] != ']'; ++i) {
        if (text[i] == ',')
            index = std::min(index + 1, 2);
        else if (text[i] >= '0' && text[i] <= '9')
            values[index] = values[index] * 10 + (text[i] - '0');
    }
    tag.a = values[0];
    tag.b = values[1];
    tag.end = i < text.size() ? i + 1 : text.size();
    return tag;
}

struct PlacedGlyph {
    const LogoGlyph* glyph;
    int left;
    int top;
    bool second;
};

// Lays one logo text out: the glyphs with their places, and the size.
struct LogoLayout {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
    int height = 0;
};

// Moves a pen through the text: x grows by each glyph's advance, and a line end returns it to 0
// one line further down. The width is the furthest pen position of the lines, the height the
// lowest bottom of a line that holds a glyph, so empty lines at the end add nothing.
LogoLayout LayOutLogoText(const LogoFont& logo, bool second)
{
    std::string text = logo.text.substr(0, kLogoTextBytes);
    if (logo.inverted)
        text = ReverseLogoTextRuns(text);
    LogoLayout layout;
    int x = 0;
    int line = 0;
    int lineWidth = 0;
    // -1 means that no tag has set a height on this line, so the line number gives it.
    int tagY = -1;
    bool turned = false;
    bool lineOpen = false;
    auto endLine = [&] {
        layout.width = std::max(layout.width, lineWidth);
        ++line;
        x = 0;
        lineWidth = 0;
        tagY = -1;
        lineOpen = false;
    };
    for (size_t i = 0; i < text.size();) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code == 0 || code == '\n') {
            endLine();
            ++i;
            continue;
        }
        // This code swaps the two numbers of the next tag only: after it, "[10,40]" puts x at 40
        // and the line's top at 10.
        if (code == 2) {
            turned = true;
            ++i;
            continue;
        }
        if (LogoTagAt(text, i)) {
            const LogoTag tag = ReadLogoTag(text, i);
            x = turned ? tag.b : tag.a;
            tagY = turned ? tag.a : tag.b;
            turned = false;
            i = tag.end;
            lineOpen = true;
            continue;
        }
        ++i;
        // A code without a glyph is dropped and does not move the pen.
        if (!logo.defined[code] || code > logo.lastCode)
            continue;
        const LogoGlyph& g = logo.glyphs[code];
        const int lineTop = tagY >= 0 ? tagY : line * logo.lineHeight;
        // The glyph is placed from the bottom of the line: with a line height of 40, a glyph 30
        // high and an offset of 4, its top lies 40 - 30 - 4 = 6 dots below the line's top.
        layout.glyphs.push_back({&g, x + g.leftOffset, lineTop + logo.lineHeight - g.height - g.verticalOffset, second});
        x += g.advance;
        lineWidth = std::max(lineWidth, x);
        layout.height = std::max(layout.height, lineTop + logo.lineHeight);
        lineOpen = true;
    }
    // A last line without an end code must still be closed, because its width reaches the layout
    // only in endLine.
    if (lineOpen)
        endLine();
    return layout;
}

}  // namespace

// Tries each division into 1 to 16 columns and rows and adds up, for both directions, the dots
// missing from the last cell when the cell size is rounded up to 8. A 300 by 100 image gets 2
// columns and 1 row: 150 rounds to 152 and lacks 4 dots, 100 rounds to 104 and lacks 4, a waste of
// 8 that no later grid beats. The result is cells 152 wide and 100 high, as only the width stays
// rounded.
std::optional<LogoCellGrid> ChooseLogoCellGrid(int width, int height)
{
    if (width <= 0 || height <= 0
        || static_cast<size_t>(CeilDiv(width, 8)) * static_cast<size_t>(height) > kMaxLogoImageBytes)
        return std::nullopt;
    int best = kNoGridWaste;
    std::optional<LogoCellGrid> chosen;
    for (int c = 1; c <= kMaxGridSide; ++c) {
        for (int r = 1; r <= kMaxGridSide; ++r) {
            const int cw = width / c;
            const int rh = height / r;
            // Skipping cells of 0 dots also keeps the divisions below from dividing by zero.
            if (cw == 0 || rh == 0 || cw > kMaxCellDots || rh > kMaxCellDots)
                continue;
            int waste = 0;
            if (const int u = RoundUpTo8(cw); width % u != 0)
                waste += u - width % u;
            if (const int u = RoundUpTo8(rh); height % u != 0)
                waste += u - height % u;
            // The cell count uses the rounded-down sizes, so it can exceed c * r. As only a
            // smaller waste replaces the choice, a tie goes to the grid with fewer columns, then
            // fewer rows.
            if (waste < best && CeilDiv(width, cw) * CeilDiv(height, rh) <= kMaxCells) {
                best = waste;
                chosen = LogoCellGrid{c, RoundUpTo8(CeilDiv(width, c)), r, CeilDiv(height, r)};
            }
        }
    }
    if (chosen) {
        // Columns past the image's right edge would have no dots.
        chosen->columns = std::min(chosen->columns, CeilDiv(width, chosen->cellWidth));
    }
    return chosen;
}

std::optional<platform::RasterImage> PrepareMonochromeLogoImage(const platform::RasterImage& image, int width,
                                                                int height)
{
    if (image.IsEmpty())
        return std::nullopt;
    // Only the first palette entry decides; a picture without a palette counts as not starting
    // with black.
    const bool paletteBlackFirst = image.BitsPerPixel() <= 8 && image.PaletteSize() > 0
        && image.Palette()[0].rgbRed == 0 && image.Palette()[0].rgbGreen == 0 && image.Palette()[0].rgbBlue == 0;
    platform::RasterImage plane;
    if (plane.Create(image.Width(), image.Height(), 1) != platform::kImageSuccess)
        return std::nullopt;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            bool prints = false;
            if (image.BitsPerPixel() == 1) {
                // With black as colour 0, a pixel of 0 gives false != true and prints; otherwise
                // the pixels of value 1 print.
                prints = (image.PixelValue(x, y) != 0) != paletteBlackFirst;
            } else {
                const COLORREF c = image.PixelColour(x, y);
                // Weighted brightness from 0 to 255: pure red gives 76 and prints, pure green
                // gives 150 and does not.
                const int luminance = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
                prints = luminance < 128;
            }
            plane.SetPixelValue(x, y, prints ? 1 : 0);
        }
    }
    const int xDpi = image.XResolution();
    const int yDpi = image.YResolution();
    // Pictures at 300 dpi, or with no usable resolution on either axis, keep the size asked for.
    // Otherwise each axis is scaled by itself: 1200 dots at 600 dpi become 600, and an axis
    // without a resolution stays as it is.
    if (!((xDpi == kLogoDpi && yDpi == kLogoDpi) || (xDpi <= 1 && yDpi <= 1))) {
        width = xDpi > 1 ? width * kLogoDpi / xDpi : width;
        height = yDpi > 1 ? height * kLogoDpi / yDpi : height;
    }
    // The size asked for may differ from the picture's own even without scaling. A size of zero or
    // less leaves the plane unresized.
    if ((width != plane.Width() || height != plane.Height()) && width > 0 && height > 0
        && platform::ResizeImage(plane, width, height, platform::ResizeMethod::NearestPixel) != platform::kImageSuccess)
        return std::nullopt;
    plane.SetXResolution(kLogoDpi);
    plane.SetYResolution(kLogoDpi);
    return plane;
}

std::optional<InkColourPlane> PrepareInkColorLogoImage(OrvexDoc_struct& doc, const platform::RasterImage& image,
                                                       int width, int height, std::string_view inkName)
{
    if (image.IsEmpty())
        return std::nullopt;
    InkColourPlane result;
    if (!inkName.empty()) {
        result.inkName = std::string(inkName);
    } else {
        const InkCatalogState& set = doc.InkCatalog;
        // Without a name, the ink is put together as catalogue.palette.ink from the settings that
        // the loading of the resource set stored in the document.
        result.inkName = platform::Utf16ToUtf8(set.resourceCatalog + u"." + set.resourcePalette + u"." + set.resourceInk);
    }
    result.colour = ResolveInkName(doc, result.inkName).colour.value_or(0);
    // Tints of the ink print as a dither of it, not cut at half.
    platform::RasterImage dithered = image;
    // Pictures of more than 8 bits go through 8 bits to 1, and those that already have 1 bit skip
    // both steps.
    const int flags = platform::kColourResFixedPalette | platform::kColourResFloydSteinberg;
    if (dithered.BitsPerPixel() > 8 && platform::ChangeBitsPerPixel(dithered, 8, flags) != platform::kImageSuccess)
        return std::nullopt;
    if (dithered.BitsPerPixel() != 1 && platform::ChangeBitsPerPixel(dithered, 1, flags) != platform::kImageSuccess)
        return std::nullopt;
    // Dithering comes first because this call would cut tints at half brightness; on a 1-bit
    // picture it only sorts out which bit prints and fits the size.
    std::optional<platform::RasterImage> plane = PrepareMonochromeLogoImage(dithered, width, height);
    if (!plane)
        return std::nullopt;
    result.plane = std::move(*plane);
    return result;
}

namespace {

// A grid the user sets may hold more cells than the kMaxCells of a proposed one.
constexpr int kMaxConfirmedLogoCells = 96;

// With the preference on, the user confirms or changes the grid: a new width
// or height recounts its columns or rows, the starting cell gives the first
// code. False when the user cancels.
bool ConfirmLogoCells(LogoCellSizes& cells, int& firstCode)
{
    Workspace* frame = GetWorkspace();
    // Without a workspace, or with the preference off, the proposed grid stands and counts as
    // confirmed.
    if (frame == nullptr || !(frame->m_Preferences.OptionWords[2] & Preferences::kConfirmCellSizes))
        return true;
    const std::optional<LogoCellSizes> answer = frame->Windows().AskLogoCellSizes(cells);
    if (!answer)
        return false;
    // Changes are collected in a copy, so a grid that breaks the limits is dropped as a whole and
    // not half applied.
    LogoCellSizes changed = cells;
    // Zero, a negative number or the same width means no change. For an image 300 dots wide, a new
    // width of 100 gives 3 columns.
    if (answer->cellWidth > 0 && answer->cellWidth != cells.cellWidth) {
        changed.cellWidth = answer->cellWidth;
        changed.columns = CeilDiv(cells.imageWidth, changed.cellWidth);
    }
    if (answer->cellHeight > 0 && answer->cellHeight != cells.cellHeight) {
        changed.cellHeight = answer->cellHeight;
        changed.rows = CeilDiv(cells.imageHeight, changed.cellHeight);
    }
    // A grid beyond what a logo holds keeps the proposed one.
    if (changed.cellWidth <= kMaxCellDots && changed.cellHeight <= kMaxCellDots
        && changed.columns * changed.rows <= kMaxConfirmedLogoCells)
        cells = changed;
    // Clamped only after the grid is settled, so that the baseline lies within the cell height
    // really used.
    cells.baseline = std::clamp(answer->baseline, 0, cells.cellHeight);
    // The codes of every cell must stay codes of one byte.
    const int first = static_cast<int>(answer->startingCell);
    // With 96 cells the highest start is 160, as 160 + 96 - 1 = 255. Any other answer leaves
    // firstCode as it was, and starting at 1 keeps 0 free for ending rows.
    if (first >= 1 && first + cells.columns * cells.rows - 1 <= 255)
        firstCode = first;
    return true;
}

}  // namespace

std::optional<LogoFont> BuildLogoCellsFromImage(OrvexDoc_struct& doc, const platform::RasterImage& image,
                                                std::u16string_view imageName, int rotation)
{
    const int w = image.Width();
    const int h = image.Height();
    const std::optional<LogoCellGrid> grid = ChooseLogoCellGrid(w, h);
    if (!grid) {
        ReportError(doc, 17045, CString(imageName));
        return std::nullopt;
    }
    // The baseline is proposed at three quarters of the cell height, so a height of 100 gives 75
    // and a descent of 25. The rows are counted again from the cell height, since fewer may cover
    // the image than the grid divided it into.
    LogoCellSizes cells{grid->cellWidth, grid->cellHeight, grid->cellHeight * 3 / 4, grid->columns,
                        CeilDiv(h, grid->cellHeight), w, h};
    int firstCode = kFirstLogoCode;
    if (!ConfirmLogoCells(cells, firstCode))
        return std::nullopt;
    const LogoCellGrid confirmed{cells.columns, cells.cellWidth, cells.rows, cells.cellHeight};
    const int rows = cells.rows;
    LogoFont logo;
    logo.name = platform::Utf16ToAnsi(imageName).substr(0, 50);
    logo.cellWidth = confirmed.cellWidth;
    logo.lineHeight = confirmed.cellHeight;
    logo.descent = confirmed.cellHeight - cells.baseline;
    logo.columns = confirmed.columns;
    logo.rows = rows;
    // LogoFileOrientation turns these two flags back into the same number from 0 to 3.
    logo.upright = rotation == 1 || rotation == 3;
    logo.inverted = rotation == 2 || rotation == 3;
    logo.firstCode = firstCode;
    int code = firstCode;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < confirmed.columns; ++column, ++code) {
            const int left = column * confirmed.cellWidth;
            const int top = row * confirmed.cellHeight;
            LogoGlyph& g = logo.glyphs[static_cast<size_t>(code)];
            // The last column takes only the dots that are left: 300 dots in cells of 152 make it
            // 148 wide. The column count never exceeds what the width needs, so this stays above
            // zero.
            g.width = column == confirmed.columns - 1 ? w - left : confirmed.cellWidth;
            g.height = confirmed.cellHeight;
            g.advance = g.width;
            // Eight dots share a byte, the leftmost in the highest bit: x = 10 is bit 0x20 of a
            // row's second byte. Starting from zeros leaves the part of a cell below the image
            // blank.
            g.bits.assign(static_cast<size_t>(g.BytesPerRow() * g.height), 0);
            for (int y = 0; y < g.height && top + y < h; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (LogoImageBit(image, left + x, top + y))
                        g.bits[static_cast<size_t>(y * g.BytesPerRow() + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            logo.defined[static_cast<size_t>(code)] = true;
            logo.text.push_back(static_cast<char>(code));
        }
        // A zero ends each row, which LayOutLogoText reads as a line end; the one after the loop
        // closes the text. Two cells in one row from 'A' give "AB" and two zeros.
        logo.text.push_back('\0');
    }
    logo.text.push_back('\0');
    // The loop leaves code one past the last cell.
    logo.lastCode = code - 1;
    return logo;
}

// The main text alone sets the bitmap's size, so glyphs of the second colour that reach beyond it
// are cut off.
std::optional<platform::RasterImage> CreateLogoBitmap(const LogoFont& logo, int rotation, const LogoFont* secondColour,
                                                      uint32_t highlightRgb)
{
    const LogoLayout main = LayOutLogoText(logo, false);
    if (main.width == 0 || main.height == 0 || main.glyphs.empty())
        return std::nullopt;
    LogoLayout second;
    if (secondColour != nullptr)
        second = LayOutLogoText(*secondColour, true);
    const bool twoColours = secondColour != nullptr;
    platform::RasterImage bitmap;
    if (bitmap.Create(main.width, main.height, twoColours ? 8 : 1) != platform::kImageSuccess)
        return std::nullopt;
    // Entries start as zeros, which is black, so values 2 and 3 need no entry of their own.
    std::vector<RGBQUAD> palette(twoColours ? 256 : 2);
    palette[0] = {255, 255, 255, 0};
    if (twoColours) {
        // RGBQUAD begins with blue, so the low byte goes first: 0xFF8000 gives blue 0, green 0x80
        // and red 0xFF.
        palette[1] = {static_cast<uint8_t>(highlightRgb & 0xFF), static_cast<uint8_t>((highlightRgb >> 8) & 0xFF),
                      static_cast<uint8_t>((highlightRgb >> 16) & 0xFF), 0};
    }
    bitmap.PutColors(0, palette);
    bitmap.SetXResolution(kLogoDpi);
    bitmap.SetYResolution(kLogoDpi);
    auto draw = [&](const PlacedGlyph& p) {
        const LogoGlyph& g = *p.glyph;
        for (int y = 0; y < g.height; ++y) {
            const int py = p.top + y;
            if (py < 0 || py >= bitmap.Height())
                continue;
            for (int x = 0; x < g.width; ++x) {
                const int px = p.left + x;
                if (px < 0 || px >= bitmap.Width())
                    continue;
                const bool set = g.Bit(x, y);
                if (!twoColours) {
                    if (set)
                        bitmap.SetPixelValue(px, py, 1);
                } else if (!p.second) {
                    // The main colour also writes its blank dots as 0, so it would wipe out
                    // second-colour dots already there. The main glyphs must therefore be drawn
                    // before the others.
                    bitmap.SetPixelValue(px, py, set ? 2 : 0);
                } else if (set) {
                    // Adds bit 0 to what the main colour left: 0 becomes 1, and 2 becomes 3.
                    bitmap.SetPixelValue(px, py, bitmap.PixelValue(px, py) | 1);
                }
            }
        }
    };
    for (const PlacedGlyph& p : main.glyphs)
        draw(p);
    for (const PlacedGlyph& p : second.glyphs)
        draw(p);
    // The angle is in hundredths of a degree, so one quarter turn is 9000; the corners are filled
    // with white.
    if (rotation >= 1 && rotation <= 3
        && platform::RotateImage(bitmap, rotation * 9000, platform::kRotateResize, 0xFFFFFF) != platform::kImageSuccess)
        return std::nullopt;
    return bitmap;
}
