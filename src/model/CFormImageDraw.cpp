// Images on the design view: the data border, the picture scaled, turned
// and cropped, its border and the selection feedback; and the placeholder
// picture of an image that is not shown.

#include <algorithm>
#include <new>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "core/FileNames.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "model/DesignPlacement.h"

namespace {

constexpr COLORREF kDataBorder = RGB(0, 100, 255);
constexpr int kDataBorderDistance = 4;
constexpr int kSelectionDistance = 6;
constexpr int kBorderStyleNone = 3;

// A missing placement or a value outside 0 to 3 counts as not turned. The result is used as an
// index into kTurns, so it must stay in that range.
int Rotation(const DesignPlacement* placement)
{
    if (!placement || placement->rotation < 0 || placement->rotation > 3)
        return 0;
    return placement->rotation;
}

// Margins (left, top, right, bottom) as they lie after the view's turn.
RECT RotateRectByOrientation(const RECT& r, int t)
{
    switch (t) {
    case 1: return RECT{r.top, r.right, r.bottom, r.left};
    case 2: return RECT{r.right, r.bottom, r.left, r.top};
    case 3: return RECT{r.bottom, r.left, r.top, r.right};
    default: return r;
    }
}

// The size before the view's turn; DrawOnView swaps the sides for quarter turns. With paint false
// the size stays 0 by 0 and the picture is left out.
struct DrawnSize {
    int32_t w = 0;
    int32_t h = 0;
    bool paint = true;
};

// The size in dots the picture is painted at.
DrawnSize DrawnSizeOfPicture(const CFormImage& image, int32_t px, int32_t py, int32_t pixelResolution)
{
    // The holder is used without a test, so the caller must have checked that there is one.
    const CImageSuper& holder = *image.imageHolder;
    const int64_t pw = holder.Width();
    const int64_t ph = holder.Height();
    DrawnSize size;
    // Works on copies of px and py, because ScaleToDots changes its arguments. The optional last
    // step brings in the holder's resolution: 600 dots at a resolution of 600 become 300.
    const auto scaled = [&](int32_t resolution, bool perHolderResolution) {
        int32_t x = px;
        int32_t y = py;
        image.ScaleToDots(resolution, x, y);
        size.w = static_cast<int32_t>((pw * x + 5000) / 10000);
        size.h = static_cast<int32_t>((ph * y + 5000) / 10000);
        if (perHolderResolution && holder.XResolution() > 0 && holder.YResolution() > 0) {
            size.w = size.w * 300 / holder.XResolution();
            size.h = size.h * 300 / holder.YResolution();
        }
    };
    if (image.fitToFrame) {
        if (image.dataDriven && image.noRecordImage) {
            size.paint = false;
            return size;
        }
        int64_t bw = image.fitWidth;
        int64_t bh = image.fitHeight;
        // Both sides are replaced together, so width and height come from the same source: first
        // the box, then the stored pixel size, then objectRect, and at last the holder's own size.
        if (bw == 0 || bh == 0) {
            bw = image.pixelWidth;
            bh = image.pixelHeight;
        }
        if (bw == 0 || bh == 0) {
            bw = image.objectRect.right - image.objectRect.left;
            bh = image.objectRect.bottom - image.objectRect.top;
        }
        if (bw <= 0 || bh <= 0) {
            bw = pw;
            bh = ph;
        }
        // Fits the picture into the box by comparing width to height in thousandths. A picture of
        // 400 by 200 in a box of 300 by 300 gives 2000 against 1000, so the width fills the box
        // and the height becomes 150. One of 200 by 400 gives 500, so the height fills it and the
        // width becomes 150.
        const int64_t r = ph != 0 ? pw * 1000 / ph : 0;
        if (ph != 0 && bh != 0 && r < bw * 1000 / bh) {
            size.h = static_cast<int32_t>(bh);
            size.w = static_cast<int32_t>((bh * r + 500) / 1000);
            if (size.w > bw && pw != 0)
                size.w = static_cast<int32_t>((bh * (ph * 1000 / pw) + 500) / 1000);
        } else {
            size.w = static_cast<int32_t>(bw);
            size.h = pw != 0 ? static_cast<int32_t>((bw * (ph * 1000 / pw) + 500) / 1000) : static_cast<int32_t>(bw);
        }
        return size;
    }
    if (image.dataDriven) {
        if (image.noRecordImage) {
            size.paint = false;
            return size;
        }
        const int64_t r = std::min(holder.XResolution(), holder.YResolution());
        if (r == 0) {
            scaled(300, false);
            return size;
        }
        // Pixels are first turned into dots and then scaled: 600 pixels at a resolution of 200 are
        // 900 dots, and an xScale of 500 makes that 450. The lower of the two resolutions serves
        // both axes.
        size.w = static_cast<int32_t>(((pw * 300 + r / 2) / r * image.xScale + 500) / 1000);
        size.h = static_cast<int32_t>(((ph * 300 + r / 2) / r * image.yScale + 500) / 1000);
        return size;
    }
    // GetPixelScale leaves out the holder's resolution for an image with conditions, so it is
    // applied here. Otherwise px and py already contain it, and applying it again would count it
    // twice.
    scaled(pixelResolution, image.hasConditions && pw > 0 && ph > 0);
    return size;
}

}  // namespace

// Draws the data border, the picture, its own border and the selection, in that order, so later
// parts lie on top. Returns 0 if a pen, the outline or the marker fails, otherwise 1, also when
// there was no picture to paint.
int CFormImage::DrawOnView(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement)
{
    int saved = dc.SaveDC();
    dc.SetBkMode(doc.FillBkMode);
    dc.SetROP2(doc.FillRop);
    const int previousGrid = doc.SelectCurrentGrid(gridNumber);
    // Each exit has to go through here to give back the DC state and the document's current grid.
    // It captures saved by reference, because the crop below replaces that value.
    const auto finish = [&](int result) {
        dc.RestoreDC(saved);
        doc.SelectCurrentGrid(previousGrid);
        return result;
    };

    const RECT view{objectRect.left + doc.GridOriginDotsX, objectRect.top + doc.GridOriginDotsY,
                    objectRect.right + doc.GridOriginDotsX, objectRect.bottom + doc.GridOriginDotsY};
    // The preference alone decides: no document option turns the borders off.
    const bool showBorders = (GetWorkspace()->m_Preferences.OptionWords[0] & Preferences::kShowDataBorders) != 0;
    if (showBorders && ((dataDriven && !noRecordImage) || hasConditions)) {
        POINT a{view.left, view.top};
        POINT b{view.right, view.bottom};
        doc.RotateRectForDesign(placement, a, b, true);
        LOGBRUSH brush{};
        brush.lbColor = kDataBorder;
        CPen pen;
        if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &brush))
            return finish(0);
        CPen* oldPen = dc.SelectObject(&pen);
        CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        doc.DrawStyledRectangle(dc, {a.x - kDataBorderDistance, a.y - kDataBorderDistance},
                                {b.x + kDataBorderDistance, b.y + kDataBorderDistance}, 0, 1);
        // The old objects go back before pen is destroyed, since GDI does not delete a pen that is
        // still selected.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }

    dc.SetStretchBltMode(COLORONCOLOR);
    const PixelScale pixel = GetPixelScale();
    const int32_t px = pixel.x;
    const int32_t py = pixel.y;
    const int32_t pixelResolution = pixel.resolution;
    const int t = Rotation(placement);
    POINT origin{view.left, view.top};
    // These stay 0 if the picture is not painted because of its size result; the selection frame
    // then lies around the corner point alone.
    int32_t ex = 0;
    int32_t ey = 0;
    if (imageHolder) {
        const DrawnSize size = DrawnSizeOfPicture(*this, px, py, pixelResolution);
        if (size.paint) {
            POINT corner{view.left, view.top};
            POINT far{view.left + size.w, view.top + size.h};
            doc.RotateRectForDesign(placement, corner, far, false);
            origin = corner;
            // Hundredths of a degree, indexed by the turn; 36000 is the full circle.
            static constexpr int kTurns[] = {0, 9000, 18000, 27000};
            if (t != 0)
                imageHolder->RotateByAngle(kTurns[t]);
            // PaintToDC needs the top left corner of the turned picture, while corner is the place
            // where the unturned one begins. The origin is moved back by the extent that the turn
            // puts to the left of that point or above it.
            if (t == 1)
                origin.x -= size.h;
            else if (t == 2) {
                origin.x -= size.w;
                origin.y -= size.h;
            } else if (t == 3) {
                origin.y -= size.w;
            }
            ex = (t == 1 || t == 3) ? size.h : size.w;
            ey = (t == 1 || t == 3) ? size.w : size.h;
            bool clipped = false;
            bool paint = true;
            if (cropMargins.left != 0 || cropMargins.top != 0 || cropMargins.right != 0 || cropMargins.bottom != 0) {
                const RECT m = RotateRectByOrientation(cropMargins, t);
                // Margins that use up a whole side leave nothing to show: 60 and 40 on a width of
                // 100 skip the painting, though not the border.
                if (m.left + m.right < ex && m.top + m.bottom < ey) {
                    // The margins are already turned, so one clip serves every turn.
                    dc.IntersectClipRect(origin.x + m.left, origin.y + m.top, origin.x + ex - m.right,
                                         origin.y + ey - m.bottom);
                    clipped = true;
                } else {
                    paint = false;
                }
            }
            if (paint)
                imageHolder->PaintToDC(&doc, dc, origin.x, origin.y, ex, ey, imageKind);
            // RotateByAngle acts on the held picture itself, so the rest of the circle is added to
            // bring it back: 9000 is followed by 27000. A return between the two calls would leave
            // the picture turned for the next drawing.
            if (t != 0)
                imageHolder->RotateByAngle(36000 - kTurns[t]);
            if (clipped) {
                // The border is drawn outside the crop.
                dc.RestoreDC(saved);
                // Restoring used up the saved state, so a new one is taken for finish, and the
                // modes set at the start have to be set once more.
                saved = dc.SaveDC();
                dc.SetBkMode(doc.FillBkMode);
                dc.SetROP2(doc.FillRop);
                dc.SetStretchBltMode(COLORONCOLOR);
            }
            if (borderThickness != 0 && borderStyle != kBorderStyleNone) {
                const int half = borderThickness / 2;
                LOGBRUSH brush{};
                ColorReference colour;
                // Only the low byte of borderColour is used, as a slot in the document's colours.
                colour.slot = static_cast<uint8_t>(borderColour & 0xFF);
                brush.lbColor = GetDocColorValue(doc, colour, false);
                CPen pen;
                if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, borderThickness, &brush))
                    return finish(0);
                CPen* oldPen = dc.SelectObject(&pen);
                CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
                doc.DrawStyledRectangle(dc, {origin.x - half - 2, origin.y - half - 2},
                                        {origin.x + ex + half, origin.y + ey + half}, static_cast<int>(borderStyle),
                                        static_cast<int16_t>(borderThickness));
                dc.SelectObject(oldBrush);
                dc.SelectObject(oldPen);
            }
        }
    }

    const int selection = doc.FindInSelection(this);
    if (selection < 0)
        return finish(1);
    POINT a{origin.x, origin.y};
    POINT b{origin.x + ex, origin.y + ey};
    // Without a holder, origin and extent were never worked out, so the frame is laid around the
    // turned object rectangle instead.
    if (!imageHolder) {
        a = {view.left, view.top};
        b = {view.right, view.bottom};
        doc.RotateRectForDesign(placement, a, b, true);
    }
    const COLORREF oldText = dc.SetTextColor(kDataBorder);
    // On failure the text colour is not put back by hand; RestoreDC in finish does that.
    if (!DrawOutlineRect(dc, a, b, kSelectionDistance, kDataBorder))
        return finish(0);
    const POINT ma{a.x - kSelectionDistance, a.y - kSelectionDistance};
    const POINT mb{b.x + kSelectionDistance, a.y - kSelectionDistance};
    const bool marked = DrawSelectionMarker(dc, doc, ma, mb, selection, false);
    dc.SetTextColor(oldText);
    return finish(marked ? 1 : 0);
}

// Builds a white bitmap with a frame and a message and gives it to the holder, creating the holder
// if needed. From then on DrawOnView treats it like any other picture. The given dc serves only as
// the model for the bitmap and the font size; nothing is drawn on it.
void CFormImage::DrawPlaceholder(CDC& dc, CDravikDoc& doc)
{
    if (!imageHolder) {
        try {
            imageHolder = std::make_unique<CImageSuper>(&doc);
        } catch (const std::bad_alloc&) {
            imageHolder.reset();
            ReportOutOfMemory(u"Image");
            return;
        }
    }
    int32_t width = displayRect.right - displayRect.left;
    int32_t height = displayRect.bottom - displayRect.top;
    // The display size already contains the custom scale, which will be applied again when the
    // holder is drawn. Dividing it out keeps the size right: 1200 dots at a scale of 500 need a
    // bitmap 2400 wide.
    if (customScale) {
        if (xScale != 0)
            width = width * 1000 / xScale;
        if (yScale != 0)
            height = height * 1000 / yScale;
    }
    // Keeps room for the message, and keeps an empty display rectangle from asking for a bitmap of
    // size 0.
    width = std::max(width, 500);
    height = std::max(height, 250);

    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, width, height))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    CFont font;
    // A negative height asks for character height: a third of an inch, or 32 pixels at 96 per
    // inch. If the font cannot be made, the text is drawn in the font the memory DC already has.
    const bool haveFont = font.CreateFont(-dc.GetDeviceCaps(LOGPIXELSY) / 3, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                                          0, u"MS Sans Serif");
    CFont* oldFont = haveFont ? memory.SelectObject(&font) : nullptr;
    const CString text = fileName.empty()
                             ? platform::LoadString(18006)
                             : platform::FormatRuntime(platform::LoadString(15435), CString(FileNamePart(fileName)));
    // The hollow brush leaves the white ground untouched inside the frame.
    CGdiObject* oldBrush = memory.SelectStockObject(HOLLOW_BRUSH);
    memory.Rectangle(2, 2, width - 4, height - 4);
    memory.SelectObject(oldBrush);
    RECT area{12, 32, width - 24, height - 64};
    memory.DrawText(text, &area, DT_CENTER | DT_WORDBREAK);
    if (oldFont)
        memory.SelectObject(oldFont);
    // The bitmap has to leave the memory DC before the holder reads it, because GDI allows a
    // bitmap to be selected into only one DC at a time.
    memory.SelectObject(oldBitmap);
    imageHolder->CreateFromBitmap(&dc, bitmap);
}
