#pragma once

// The image holder: one raster (an image or logo object's picture, a page
// of a document file) with the file it came from, its kind, resolution and
// the colour conversion it received. The raster is also the pixel data the
// colour operations work on, so no separate pixel copy is kept.
// Rasterised document pages are kept in a page cache beside their file
// (media/ImagePageCache.h); saving by image kind is in media/ImageSaving.h.
// Form objects and document records own holders, so the class is declared
// beside them; its loading, painting and colour work are in media/.

#include <cstdint>
#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

class CBitmap;
class CDC;
struct OrvexDoc_struct;
namespace platform {
struct ImageFileInfo;
struct ImageLoadOptions;
}  // namespace platform

class CImageSuper {
public:
    explicit CImageSuper(OrvexDoc_struct* doc = nullptr);
    virtual ~CImageSuper() = default;
    CImageSuper(const CImageSuper&) = delete;
    CImageSuper& operator=(const CImageSuper&) = delete;

    // --- Life cycle
    // Copies another holder into this one; 0 when it is null or memory runs out.
    int CopyImage(const CImageSuper* other);
    // The raster of a bitmap object (drawn into by the program); 1, or 0.
    int CreateFromBitmap(CDC* dc, const CBitmap& bitmap);
    // Takes a new raster; width, height and resolution follow it (a raster
    // without resolution keeps 300).
    void TakeBitmap(platform::RasterImage image);

    // --- Files
    // Loads page `page` of the file. Failures are reported (and set
    // `couldNotLoad`); `password` (may be null) opens an encrypted PDF.
    bool LoadFromFile(const CString& path, CString* password, bool& couldNotLoad, bool cropped, unsigned loadFlags,
                      uint16_t page);
    // Resolutions outside 24..2400 become 300 (1 x 1 of some formats 72).
    void NormalizeResolution(int fileFormat, int& x, int& y);
    // The page's raster as the cache file beside `source`; with
    // `registerOnly` the name is only listed. True when written.
    bool SaveToPageCache(const CString& source, bool registerOnly, unsigned page, bool cropped);
    // True when the page came from an existing cache file.
    bool LoadFromPageCache(const CString& source, unsigned page, bool cropped);
    // Saves in the format of an image kind; the imaging result.
    int SaveToFile(int imageKind, const CString& path);
    // Every byte of every row inverted; 0 for an empty image.
    int InvertPixelRows();

    // --- Painting: the picture stretched into (left, top, width, height).
    void PaintToDC(const OrvexDoc_struct* doc, CDC& dc, int left, int top, int width, int height, int paintMode);

    // --- Geometry (angles in hundredths of a degree)
    int Rotate90(bool clockwise);
    int RotateByAngle(int angle);
    int FlipVertical();
    int FlipHorizontal();
    int InvertColors();
    int Resize(int width, int height);

    // --- Colour (1 success, 0 failure)
    int ConvertTo1bpp(bool dither);
    int ConvertTo8bpp();
    int ConvertTo16bpp();
    int ConvertTo24bpp();
    int ConvertTo32bpp();
    // 8 bits of grey; the imaging result.
    int ConvertToGrayscale();
    int ChangeBrightness(int amount);
    int ChangeContrast(int amount);
    int Sharpen(int amount);
    int ConvertToOneColor(bool solid);
    int ConvertToOneInkColor(bool solid, COLORREF colour);
    int SeparateHighlightColor(bool extract);
    // Puts a colour into the palette of a 1- or 8-bit image (see the source).
    int SetInkPaletteEntry(COLORREF colour, bool replaceBlack);
    // 1 line art, 2 dithered, 3 one colour solid, 4 ink shades, 5 8-bit,
    // 6 24-bit, 7 32-bit; other numbers do nothing.
    int ConvertByType(int conversion);

    // The palette index of the one shade an 8-bit grey or 1-bit picture
    // uses; -2 when an 8-bit picture holds only black and white, -1 when
    // there is no single shade.
    int GetSingleShadeIndex() const;
    // Palette entry `index` as a colour (red in the low byte); 0 outside it.
    COLORREF PaletteColour(int index) const;

    bool IsEmpty() const { return bitmap.IsEmpty(); }
    int Width() const { return bitmap.Width(); }
    int Height() const { return bitmap.Height(); }
    int BitsPerPixel() const { return bitmap.BitsPerPixel(); }
    int XResolution() const { return xResolution; }
    int YResolution() const { return yResolution; }

    platform::RasterImage bitmap;
    int32_t kind = 0;               // image kind of the file loaded; 0 when built otherwise
    OrvexDoc_struct* document = nullptr;
    COLORREF inkColour = 0;         // for one-colour conversions
    CString fileName;               // name part of the file loaded
    uint8_t verticalFlipState = 0;
    uint8_t transparentSource = 0;
    int32_t xResolution = 300;
    int32_t yResolution = 300;
    int32_t colourPlaneState = 0;   // 1/2 one colour shaded/solid, 3/4 ink shaded/solid, 5/6 highlight
    int32_t conversion = 0;         // the load conversion applied
    int32_t fileFormat = -1;
    int32_t pageCount = 0;
    uint8_t stateByte = 0;          // copied to the image object after each load
    uint8_t turnedByTag = 0;        // a TIFF Orientation tag turned the picture

private:
    bool LoadPageWithPassword(const CString& path, platform::ImageLoadOptions& options, CString* password,
                              bool& couldNotLoad, platform::RasterImage& raster, platform::ImageFileInfo& info);
    void ReportMissingFile(const CString& path);
};

// A bitmap object compatible with `dc` holding the picture; null when the
// holder is empty or memory runs out.
std::unique_ptr<CBitmap> MakeBitmap(const CImageSuper& holder, CDC* dc);

// A 1-bit picture raised to 8 bits; other depths give 0.
int ConvertMonoTo8bpp(CImageSuper& holder);
