// The text object on the design view: its runs line by line, or the area of
// its barcode with an outline.

#include "model/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "fonts/DrawTextLines.h"
#include "units/Length.h"

namespace {

constexpr COLORREF kSelectedText = RGB(0, 0, 255);
constexpr COLORREF kOlderPdf417Grey = RGB(222, 222, 222);
constexpr COLORREF kBarcodeOutline = RGB(0, 100, 255);
constexpr int kOutlineDistance = 6;

}  // namespace

bool CFormText::DrawFrame(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement)
{
    if (runs.IsEmpty())
        return true;
    const int oldBkMode = dc.SetBkMode(TRANSPARENT);
    const int oldRop = dc.SetROP2(R2_MASKPEN);
    const bool selected = doc.FindInSelection(this) >= 0;
    const COLORREF oldTextColour = dc.SetTextColor(selected ? kSelectedText : dc.GetTextColor());
    const bool useColourTable = !selected && ColorTableEnabled();

    const int previousGrid = doc.SelectCurrentGrid(gridNumber);
    POINT a{placedRect.left + doc.GridOriginDotsX, placedRect.top + doc.GridOriginDotsY};
    POINT b{placedRect.right + doc.GridOriginDotsX, placedRect.bottom + doc.GridOriginDotsY};
    doc.RotateRectForDesign(placement, a, b, true);
    const int viewRotation = placement ? placement->rotation : 0;
    // The document's font-mode bits: the job record keeps none of its own.
    const int fontMode = placement ? static_cast<int>(doc.GetFontModeFlags()) : 4;
    if (runs[0].SetsColour() && useColourTable) {
        const ColorReference ref{runs[0].ColourSlot()};
        dc.SetTextColor(GetDocColorValue(doc, ref, false));
    }

    const bool barcode = IsBarcode();
    if (barcode) {
        // The view draws barcode texts with their symbols (the barcode
        // drawing); only the rubber band of a placed text comes here, and
        // shows the area grey.
        CBrush grey;
        grey.CreateSolidBrush(kOlderPdf417Grey);
        CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
        CBrush* oldBrush = dc.SelectObject(&grey);
        dc.Rectangle(a.x, a.y, b.x, b.y);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    } else if (DrawsHorizontalLines(*this, viewRotation == 4 ? 0 : viewRotation)) {
        // Lines of horizontal text are turned from their box's corner by
        // any quarter turns, the view's as well as their own.
        DrawTextLinesHorizontal(dc, doc, *this, useColourTable, 0, 0, CRect(a.x, a.y, b.x, b.y), viewRotation,
                                fontMode);
    } else {
        DrawTextLinesVertical(dc, doc, *this, useColourTable, Length::FromDots(a.x).MilliDots(),
                              Length::FromDots(a.y).MilliDots(), direction, viewRotation, fontMode);
    }

    dc.SetROP2(oldRop);
    dc.SetBkMode(oldBkMode);
    dc.SetTextColor(oldTextColour);
    doc.SelectCurrentGrid(previousGrid);
    if (!barcode)
        return true;

    if (!DrawOutlineRect(dc, a, b, kOutlineDistance, kBarcodeOutline))
        return false;
    const int index = doc.FindInSelection(this);
    if (index >= 0)
        return DrawSelectionMarker(dc, doc, a, b, index, false);
    return true;
}
