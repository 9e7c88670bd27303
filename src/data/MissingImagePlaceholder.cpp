/*
 * Paints a white bitmap with a frame and a red message in memory, then hands it to the image
 * object in place of the file's picture. The message comes from the same text function that serves
 * record images, so both word a failure alike.
 */
#include "data/MissingImagePlaceholder.h"

#include <algorithm>

#include "model/ProjectFolders.h"
#include "data/PageRefresh.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"

namespace {

constexpr int kLeastWidth = 500;
constexpr int kLeastHeight = 250;
constexpr int kImagesFolderKind = 3;
// A COLORREF keeps red in its lowest byte, so 255 is full red.
constexpr COLORREF kRed = 255;

CString PlaceholderText(const CDravikDoc& doc, const CString& fileName, bool notDisplayable)
{
    RecordImageFile file;
    file.name = fileName;
    StripKnownResourceFolder(doc, file.name, kImagesFolderKind);
    // An empty name wins over notDisplayable, as there is no name to put into the other messages.
    file.placeholder = fileName.empty() ? kImageNameEmpty : notDisplayable ? kImageNotDisplayable : kImageNotFound;
    return ImagePlaceholderText(file);
}

}  // namespace

bool DrawMissingImagePlaceholder(CDC& dc, CDravikDoc& doc, CImageSuper& image, const CString& fileName,
                                 int colourMode, bool notDisplayable, const RECT& frame, CFormImage& object)
{
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // Scales are in thousandths: a frame 600 wide at xScale 500 gives 1200 pixels. The product is
    // taken in 64 bits so that it cannot overflow, and a zero scale leaves the size alone.
    if (object.fitToFrame) {
        if (object.xScale != 0)
            width = static_cast<int>(int64_t{width} * 1000 / object.xScale);
        if (object.yScale != 0)
            height = static_cast<int>(int64_t{height} * 1000 / object.yScale);
    }
    width = std::max(width, kLeastWidth);
    height = std::max(height, kLeastHeight);

    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, width, height))
        return false;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    // The hollow brush makes Rectangle draw its outline only.
    CGdiObject* oldBrush = memory.SelectStockObject(HOLLOW_BRUSH);
    memory.Rectangle(2, 2, width - 4, height - 4);
    memory.SelectObject(oldBrush);

    CFont font;
    // The size follows the device resolution: 96 dots per inch gives 38 points, passed on as 380
    // because CreatePointFont counts in tenths.
    const int points = dc.GetDeviceCaps(LOGPIXELSY) * 2 / 5;
    const bool haveFont = font.CreatePointFont(points * 10, u"Arial", &memory);
    CFont* oldFont = haveFont ? memory.SelectObject(&font) : nullptr;
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(kRed);
    RECT area{12, 12, width - 12, height - 12};
    memory.DrawText(PlaceholderText(doc, fileName, notDisplayable), &area, DT_CENTER | DT_WORDBREAK);
    if (oldFont)
        memory.SelectObject(oldFont);
    // GDI lets a bitmap be selected into one device context at a time, so it is released before
    // the image is made from it.
    memory.SelectObject(oldBitmap);

    if (!image.CreateFromBitmap(&dc, bitmap))
        return false;
    image.colourPlaneState = colourMode;
    return true;
}
