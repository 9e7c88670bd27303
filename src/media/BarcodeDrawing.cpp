/*
 * Draws the symbol part of a barcode data box and works out its angle and outline pen.
 * DrawDataBoxSymbol looks up the box's symbology, then either fills a grey rectangle when the
 * box's older flag is set or calls the drawing routine that belongs to the symbology's view. When
 * that routine returns false, the placeholder pattern is filled over the same rectangle instead.
 * The device context's text colour is shared state: it is changed for the length of the call if
 * the first shown run sets a colour, and put back at the end.
 */
#include "media/BarcodeDrawing.h"

#include "media/DataBoxLook.h"
#include "media/IntelligentMailDrawing.h"
#include "media/MatrixSymbolDrawing.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "model/Symbology.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"
#include "model/ShownRuns.h"

namespace {

// A COLORREF holds blue in the high byte, so this is blue 0xFF, green 0x64 and red 0.
constexpr COLORREF kDataBorderColour = 0xFF6400;
constexpr COLORREF kGlyphFill = 0xDEDEDE;

// The pattern filled over the rectangle with the null pen; one unit wider
// and taller unless exact.
void FillPlaceholder(CDC& dc, const SymbolPlaceholder& placeholder, CPoint topLeft, CPoint bottomRight)
{
    // Rows of a monochrome bitmap are padded to 16 bits, so each 8-pixel row fills the first byte
    // of a pair and the second stays zero.
    uint8_t words[16] = {};
    for (size_t i = 0; i < 8; ++i)
        words[i * 2] = placeholder.rows[i];
    CBitmap pattern;
    CBrush brush;
    if (!pattern.CreateBitmap(8, 8, 1, 1, words) || !brush.CreatePatternBrush(&pattern))
        return;
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // With the null pen, GDI's Rectangle stops one unit short at the right and bottom, and the
    // extra unit makes up for it.
    const int extra = placeholder.exact ? 0 : 1;
    dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + extra, bottomRight.y + extra);
    // The local brush is still selected here; it must leave the device context before it goes out
    // of scope.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void FillGlyphBox(CDC& dc, CPoint topLeft, CPoint bottomRight)
{
    CBrush grey(kGlyphFill);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    CBrush* oldBrush = dc.SelectObject(&grey);
    dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// The symbol as the row says the design view shows it; false where only
// its placeholder is shown or the symbol cannot be made.
bool DrawSymbolOfView(const Symbology& symbology, OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft,
                      CPoint& corner, const DesignPlacement* placement, int angle, bool alternatePass,
                      BarcodeFieldValues& values, const SymbolPlacementMembers* members)
{
    switch (symbology.view) {
    case SymbolView::Modules:
        if (symbology.id == SymbologyId::Aztec)
            return DrawAztecSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members);
        return DrawModuleSymbol(symbology, doc, dc, box, topLeft, corner, placement, angle, values, members);
    case SymbolView::MaxiCodeRings:
        return DrawMaxiCodeSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members);
    case SymbolView::QRCodeModules:
        return DrawQRCodeSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members);
    case SymbolView::PostalBars:
        // The alternate pass shows the placeholder even for valid codes.
        return !alternatePass && DrawIntelligentMailBarcode(topLeft, box, angle, doc, dc, values, members);
    case SymbolView::Placeholder:
        break;
    }
    return false;
}

}  // namespace

std::optional<std::array<uint8_t, 8>> PlaceholderPatternRows(int resource)
{
    if (const SymbolPlaceholder* placeholder = FindSymbolPlaceholder(resource))
        return placeholder->rows;
    return std::nullopt;
}

int DataBoxSymbolAngle(int orientation, const DesignPlacement* placement)
{
    // Orientation 3 with an active placement of 2 quarter turns gives 270 + 180 = 450, reduced to
    // 90. Without an active placement the box's own angle is returned as it stands.
    int angle = orientation * 90;
    if (placement && placement->active && placement->rotation != 0) {
        angle += placement->rotation * 90;
        if (angle >= 360)
            angle %= 360;
    }
    return angle;
}

DataBoxOutlinePen ChooseDataBoxOutlinePen(int lineWidth, bool printing, bool showDataBorders, bool selected,
                                          bool solidFill, COLORREF lineColour)
{
    // This test comes first, so on screen a selected box of line width 0 gets the blue outline
    // even when it has a solid fill. When printed, the same box falls through to a pen of width 0
    // in its line colour.
    if (lineWidth == 0 && !printing && (showDataBorders || selected))
        return {true, 1, kDataBorderColour};
    if (lineWidth > 0 || solidFill)
        return {true, lineWidth, lineColour};
    return {};
}

bool DrawDataBoxSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint bottomRight,
                       const DesignPlacement* placement, bool alternatePass, BarcodeFieldValues& values,
                       const SymbolPlacementMembers* members)
{
    const int angle = DataBoxSymbolAngle(box.rotation, placement);
    const COLORREF colour = BarcodeSymbolColour(doc, box);
    const OCArray<text_data_record>& runs = ShownRuns(doc, box);
    const bool ownColour = runs.GetSize() > 0 && runs[0].SetsColour();
    const COLORREF oldText = ownColour ? dc.SetTextColor(colour) : dc.GetTextColor();
    const Symbology* symbology = SymbologyOf(box);
    // olderFlag is a pointer to a member of the box; symbologies that have none go straight to the
    // symbol.
    if (symbology && symbology->olderFlag && box.*symbology->olderFlag) {
        FillGlyphBox(dc, topLeft, bottomRight);
    } else if (symbology) {
        // The drawing routine may move the corner it is given, so it gets a copy and the
        // placeholder still fills the box's full rectangle.
        CPoint corner = bottomRight;
        if (!DrawSymbolOfView(*symbology, doc, dc, box, topLeft, corner, placement, angle, alternatePass, values,
                              members))
            FillPlaceholder(dc, symbology->placeholder, topLeft, bottomRight);
    }
    if (ownColour)
        dc.SetTextColor(oldText);
    // True also where the grey box or the placeholder stood in for the symbol.
    return symbology != nullptr;
}
