#include "media/CImageSuper.h"

#include <new>

#include "model/DocumentServices.h"

CImageSuper::CImageSuper(OrvexDoc_struct* doc) : document(doc) {}

int CImageSuper::CopyImage(const CImageSuper* other)
{
    if (!other)
        return 0;
    try {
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

namespace {

bool IsBlack(const RGBQUAD& q) { return q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0; }
bool IsWhite(const RGBQUAD& q) { return q.rgbRed == 255 && q.rgbGreen == 255 && q.rgbBlue == 255; }

}  // namespace

int CImageSuper::GetSingleShadeIndex() const
{
    const auto& palette = bitmap.Palette();
    if (bitmap.BitsPerPixel() == 8 && palette.size() == 256 &&
        ((IsBlack(palette[0]) && IsWhite(palette[255])) || (IsWhite(palette[0]) && IsBlack(palette[255])))) {
        if (bitmap.IsEmpty())
            return -2;
        int shade = -2;
        for (int y = 0; y < bitmap.Height(); ++y) {
            const uint8_t* row = bitmap.Row(y);
            for (int x = 0; x < bitmap.Width(); ++x) {
                const int value = row[x];
                if (value == 0 || value == 255)
                    continue;
                if (shade < 0)
                    shade = value;
                else if (value != shade)
                    return -1;
            }
        }
        return shade;
    }
    if (bitmap.BitsPerPixel() == 1 && palette.size() >= 2) {
        if (IsWhite(palette[0]) && !IsBlack(palette[1]))
            return 1;
        if (IsWhite(palette[1]) && !IsBlack(palette[0]))
            return 0;
    }
    return -1;
}

COLORREF CImageSuper::PaletteColour(int index) const
{
    const auto& palette = bitmap.Palette();
    if (index < 0 || index >= static_cast<int>(palette.size()))
        return 0;
    return platform::QuadColour(palette[static_cast<size_t>(index)]);
}

void CImageSuper::TakeBitmap(platform::RasterImage image)
{
    bitmap = std::move(image);
    xResolution = bitmap.XResolution() > 0 ? bitmap.XResolution() : 300;
    yResolution = bitmap.YResolution() > 0 ? bitmap.YResolution() : 300;
}
