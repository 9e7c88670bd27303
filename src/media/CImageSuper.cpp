/*
 * Carries out the image holder's operations on its raster: copying, turning, mirroring, resizing,
 * changes of colour depth and tone, ink conversions, painting, and making a device bitmap. The
 * methods work in place on the one raster and leave the pixel work to the platform's imaging
 * functions, whose result codes Ok turns into 1 or 0. Conversions to one colour or ink, and the
 * highlight separation, also note in colourPlaneState which form was asked for. The holder has
 * resolution fields of its own beside those of the raster; NormalizeResolution brings both to the
 * same values.
 */
#include "model/CImageSuper.h"

#include <algorithm>
#include <new>
#include <span>

#include "workspace/Workspace.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageAdjust.h"
#include "platform/imaging/ImagePainter.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageTransform.h"
#include "platform/imaging/InkConversions.h"

namespace {

// The conversions take 0x00RRGGBB; a COLORREF holds red in the low byte.
uint32_t PackedRgb(COLORREF colour)
{
    // The red and blue bytes change places: the COLORREF 0xFF6400 becomes 0x0064FF.
    return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8
        | static_cast<uint32_t>(GetBValue(colour));
}

// Word 2 of the preferences: paint pictures with AND so that white shows through.
constexpr uint32_t kImageTransparency = 1u << 4;
constexpr unsigned kSrcCopy = 0x00CC0020;
constexpr unsigned kSrcAnd = 0x008800C6;
constexpr int kPaintTransparent = 19;

int Ok(int result) { return result == platform::kImageSuccess ? 1 : 0; }

int Clamped(int amount) { return std::clamp(amount, -1000, 1000); }

}  // namespace

CImageSuper::CImageSuper(OrvexDoc_struct* doc) : document(doc) {}

int CImageSuper::CopyImage(const CImageSuper* other)
{
    if (!other)
        return 0;
    try {
        // The copy is made in a local first, so when memory runs out this holder keeps its old
        // picture and all its old fields.
        platform::RasterImage copy = other->bitmap;
        bitmap = std::move(copy);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CopyImage");
        return 0;
    }
    document = other->document;
    inkColour = other->inkColour;
    fileName = other->fileName;
    verticalFlipState = other->verticalFlipState;
    transparentSource = other->transparentSource;
    xResolution = other->xResolution;
    yResolution = other->yResolution;
    colourPlaneState = other->colourPlaneState;
    conversion = other->conversion;
    fileFormat = other->fileFormat;
    pageCount = other->pageCount;
    kind = other->kind;
    stateByte = other->stateByte;
    return 1;
}

int CImageSuper::CreateFromBitmap(CDC*, const CBitmap& source)
{
    // Filled as a local, so a failed conversion leaves the holder's present picture alone.
    platform::RasterImage raster;
    try {
        if (platform::ImageFromBitmap(source, raster) != platform::kImageSuccess)
            return 0;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CreateFromBitmap");
        return 0;
    }
    const int32_t x = xResolution;
    const int32_t y = yResolution;
    bitmap = std::move(raster);
    // A drawn bitmap has no resolution of its own.
    xResolution = x;
    yResolution = y;
    return 1;
}

void CImageSuper::TakeBitmap(platform::RasterImage image)
{
    bitmap = std::move(image);
    // The fallback of 300 goes into the holder's fields alone, for each axis by itself; the raster
    // keeps the resolution it came with.
    xResolution = bitmap.XResolution() > 0 ? bitmap.XResolution() : 300;
    yResolution = bitmap.YResolution() > 0 ? bitmap.YResolution() : 300;
}

void CImageSuper::NormalizeResolution(int format, int& x, int& y)
{
    x = bitmap.XResolution();
    y = bitmap.YResolution();
    const bool screenFormat = format == 10 || format == 11 || (format >= 21 && format <= 24) || format == 163 ||
                              format == 164 || format == 171;
    // For the formats listed above, 1 x 1 becomes 72 x 72. Otherwise each axis outside 24 to 2400
    // becomes 300 by itself, so 96 x 5000 gives 96 x 300, and 1 x 1 in another format gives 300 x
    // 300.
    if (screenFormat && x == 1 && y == 1) {
        x = y = 72;
    } else {
        if (x < 24 || x > 2400)
            x = 300;
        if (y < 24 || y > 2400)
            y = 300;
    }
    bitmap.SetXResolution(x);
    bitmap.SetYResolution(y);
    xResolution = x;
    yResolution = y;
}

void CImageSuper::PaintToDC(const OrvexDoc_struct* doc, CDC& dc, int left, int top, int width, int height,
                            int paintMode)
{
    if (bitmap.IsEmpty())
        return;
    if (doc && doc->Printing) {
        // Printers place nothing at 0.
        left = left == 0 ? 1 : left;
        top = top == 0 ? 1 : top;
        width = width == 0 ? 1 : width;
        height = height == 0 ? 1 : height;
    }
    unsigned rop = kSrcCopy;
    // The preference bit applies in every paint mode. Without it, AND is used just for mode 19
    // with an image whose source is marked transparent.
    if ((GetWorkspace()->m_Preferences.OptionWords[2] & kImageTransparency) != 0 ||
        (paintMode == kPaintTransparent && transparentSource))
        rop = kSrcAnd;
    // The size is added after the shift made for printing, so left 0 with width 100 covers 1 to
    // 101 and keeps its width.
    platform::PaintImage(dc, bitmap, CRect(left, top, left + width, top + height), rop);
}

int CImageSuper::Rotate90(bool clockwise)
{
    return RotateByAngle(clockwise ? 9000 : -9000);
}

int CImageSuper::RotateByAngle(int angle)
{
    if (angle == 0)
        return 1;
    // Angles are in hundredths of a degree. The remainder keeps the sign of the angle, which is
    // why both signs are tested below; 45000 gives 9000, a quarter turn.
    const int turn = angle % 36000;
    if (turn == 9000 || turn == -9000 || turn == 27000 || turn == -27000) {
        if (platform::RotateImage(bitmap, angle, platform::kRotateResize, 0) != platform::kImageSuccess)
            return 0;
        // A quarter turn exchanges the axes, so 600 x 300 dpi has to become 300 x 600 for the
        // picture to keep its printed size.
        std::swap(xResolution, yResolution);
        return 1;
    }
    if (turn == 18000 || turn == -18000) {
        platform::RotateImage(bitmap, angle, platform::kRotateResize, 0);
        return 1;
    }
    // Other angles need new pixel values between the old ones, hence the resampling; the
    // resolution fields stay as they are.
    return Ok(platform::RotateImage(bitmap, angle, platform::kRotateResize | platform::kRotateResample, 0xFFFFFF));
}

int CImageSuper::FlipVertical()
{
    return Ok(platform::FlipImage(bitmap));
}

int CImageSuper::FlipHorizontal()
{
    return Ok(platform::MirrorImage(bitmap));
}

int CImageSuper::InvertColors()
{
    if (bitmap.BitsPerPixel() == 1) {
        // Raised through 8 to 16 bits: inverting a two-entry palette alone
        // would leave the picture's own black and white unchanged on paper.
        platform::RasterImage raised = bitmap;
        // Both steps run on the copy, so if the second one fails the holder still has its 1-bit
        // picture.
        if (platform::ChangeBitsPerPixel(raised, 8) != platform::kImageSuccess ||
            platform::ChangeBitsPerPixel(raised, 16) != platform::kImageSuccess)
            return 0;
        bitmap = std::move(raised);
    }
    return Ok(platform::InvertImage(bitmap));
}

int CImageSuper::InvertPixelRows()
{
    if (bitmap.IsEmpty())
        return 0;
    // Inverts the stored bytes whatever they mean and leaves the palette alone: in an 8-bit
    // picture, index 0 becomes index 255 and takes that entry's colour.
    for (uint8_t& byte : bitmap.Bits())
        byte = static_cast<uint8_t>(~byte);
    return 1;
}

int CImageSuper::Resize(int width, int height)
{
    if (width == bitmap.Width() && height == bitmap.Height())
        return 1;
    return Ok(platform::ResizeImage(bitmap, width, height));
}

int CImageSuper::ConvertTo1bpp(bool dither)
{
    if (bitmap.BitsPerPixel() < 8)
        return 1;
    // Deeper pictures go through 8 bits first. Those already below 8 bits have returned above with
    // colourPlaneState unchanged.
    if (bitmap.BitsPerPixel() > 8 && !ConvertTo8bpp())
        return 0;
    const int flags = platform::kColourResFixedPalette | (dither ? platform::kColourResFloydSteinberg : 0);
    if (platform::ChangeBitsPerPixel(bitmap, 1, flags) != platform::kImageSuccess)
        return 0;
    colourPlaneState = dither ? 1 : 2;
    return 1;
}

int CImageSuper::ConvertTo8bpp()
{
    // A 1-bit picture is refused here; ConvertMonoTo8bpp is the function that raises one.
    if (bitmap.BitsPerPixel() == 1)
        return 0;
    if (bitmap.BitsPerPixel() == 8)
        return 1;
    try {
        return Ok(platform::ChangeBitsPerPixel(bitmap, 8,
                                               platform::kColourResFixedPalette | platform::kColourResFloydSteinberg));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"ConvertTo8bpp");
        return 0;
    }
}

int ConvertMonoTo8bpp(CImageSuper& holder)
{
    if (holder.bitmap.BitsPerPixel() != 1)
        return 0;
    try {
        // No fixed palette or dithering is asked for, unlike in ConvertTo8bpp.
        return Ok(platform::ChangeBitsPerPixel(holder.bitmap, 8));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"ConvertMonoTo8bpp");
        return 0;
    }
}

int CImageSuper::ConvertTo16bpp()
{
    if (bitmap.BitsPerPixel() == 1)
        return 0;
    // Anything of 16 bits or more counts as done, so a 24-bit picture is not reduced. The 24-bit
    // and 32-bit conversions below test for their exact depth instead.
    if (bitmap.BitsPerPixel() > 15)
        return 1;
    return Ok(platform::ChangeBitsPerPixel(bitmap, 16));
}

int CImageSuper::ConvertToGrayscale()
{
    return platform::ConvertToGreyScale(bitmap);
}

int CImageSuper::ConvertTo24bpp()
{
    if (bitmap.BitsPerPixel() == 1)
        return 0;
    if (bitmap.BitsPerPixel() == 24)
        return 1;
    return Ok(platform::ChangeBitsPerPixel(bitmap, 24));
}

int CImageSuper::ConvertTo32bpp()
{
    if (bitmap.BitsPerPixel() == 1)
        return 0;
    if (bitmap.BitsPerPixel() == 32)
        return 1;
    return Ok(platform::ChangeBitsPerPixel(bitmap, 32));
}

int CImageSuper::ChangeBrightness(int amount)
{
    // An amount of 0 skips the pass over the pixels. Others are held to -1000 to 1000, so 1500
    // acts as 1000; contrast and sharpening follow the same rule.
    return amount == 0 ? 1 : Ok(platform::ChangeBrightness(bitmap, Clamped(amount)));
}

int CImageSuper::ChangeContrast(int amount)
{
    return amount == 0 ? 1 : Ok(platform::ChangeContrast(bitmap, Clamped(amount)));
}

int CImageSuper::Sharpen(int amount)
{
    return amount == 0 ? 1 : Ok(platform::SharpenImage(bitmap, Clamped(amount)));
}

int CImageSuper::ConvertToOneColor(bool solid)
{
    // The same values ConvertTo1bpp sets: 2 for the solid form, 1 for the shaded one.
    colourPlaneState = solid ? 2 : 1;
    return Ok(platform::ConvertToOneColour(bitmap, solid));
}

int CImageSuper::ConvertToOneInkColor(bool solid, COLORREF colour)
{
    colourPlaneState = solid ? 4 : 3;
    return Ok(platform::ConvertToOneInkColour(bitmap, solid, PackedRgb(colour)));
}

int CImageSuper::SeparateHighlightColor(bool extract)
{
    // 5 marks a picture from which the highlight colour was extracted, 6 the other result of the
    // separation.
    colourPlaneState = extract ? 5 : 6;
    return Ok(platform::SeparateHighlightColour(bitmap, extract, PackedRgb(inkColour)));
}

int CImageSuper::ConvertByType(int number)
{
    // Case 3 asks for the solid form and case 4 for the shaded one, in the holder's own ink. A
    // number outside 1 to 7 leaves the picture as it is and counts as success.
    switch (number) {
    case 1: return ConvertTo1bpp(false);
    case 2: return ConvertTo1bpp(true);
    case 3: return ConvertToOneColor(true);
    case 4: return ConvertToOneInkColor(false, inkColour);
    case 5: return ConvertTo8bpp();
    case 6: return ConvertTo24bpp();
    case 7: return ConvertTo32bpp();
    default: return 1;
    }
}

int CImageSuper::SetInkPaletteEntry(COLORREF colour, bool replaceBlack)
{
    const int bits = bitmap.BitsPerPixel();
    // Just 1-bit and 8-bit pictures are handled, and entry 1 must exist because it is the one
    // recoloured by default.
    if ((bits != 1 && bits != 8) || bitmap.PaletteSize() < 2)
        return 0;
    const RGBQUAD ink = platform::MakeQuad(colour);
    const RGBQUAD first = bitmap.Palette()[0];
    const bool firstIsBlack = first.rgbRed == 0 && first.rgbGreen == 0 && first.rgbBlue == 0;
    int entry = 1;
    if (replaceBlack && firstIsBlack) {
        // Pixels of index 0 move to index 1, which then receives the ink: a row 0, 1, 7 becomes 1,
        // 1, 7. Entry 0 stays black in the palette, but no pixel refers to it any more.
        if (bits == 8) {
            for (int y = 0; y < bitmap.Height(); ++y) {
                uint8_t* row = bitmap.Row(y);
                for (int x = 0; x < bitmap.Width(); ++x)
                    row[x] = row[x] == 0 ? 1 : row[x];
            }
        } else {
            // With just two indexes, moving 0 to 1 would merge the whole picture into one colour,
            // so the black entry itself is recoloured.
            entry = 0;
        }
    }
    bitmap.PutColors(entry, std::span<const RGBQUAD>(&ink, 1));
    return 1;
}

std::unique_ptr<CBitmap> MakeBitmap(const CImageSuper& holder, CDC*)
{
    if (holder.bitmap.IsEmpty())
        return nullptr;
    try {
        // The caller owns the bitmap; null stands for an empty raster, a failed conversion or lack
        // of memory.
        auto result = std::make_unique<CBitmap>();
        if (platform::MakeBitmapFromImage(holder.bitmap, *result) != platform::kImageSuccess)
            return nullptr;
        return result;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"MakeBitmap");
        return nullptr;
    }
}

int CImageSuper::GetSingleShadeIndex() const
{
    return platform::GetSingleShadeIndex(bitmap);
}

COLORREF CImageSuper::PaletteColour(int index) const
{
    const auto& palette = bitmap.Palette();
    // The negative answers of GetSingleShadeIndex, -1 and -2, end here too and give 0, which is
    // black.
    if (index < 0 || index >= static_cast<int>(palette.size()))
        return 0;
    return platform::QuadColour(palette[static_cast<size_t>(index)]);
}
