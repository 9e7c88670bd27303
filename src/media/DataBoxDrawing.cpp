/*
 * Draws a text or data box, its repeated copies and its selection markers into a device context.
 * DrawBarcodeObject sets the raster mode and outline pen, lets FitSquareBox settle the rectangle,
 * then sends the box and its copies through DrawDataBoxInstance, which picks a pen and draws
 * symbol, fill, text and outline as they apply, in that order. The device context and the
 * penSelected flag are shared along this path, so DrawDataBoxInstance puts back the pen and the
 * flag it found before the next copy is drawn. A failed copy does not stop the rest; it only turns
 * the result false.
 */
#include "media/DataBoxDrawing.h"

#include <optional>
#include <string>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "media/BarcodeDrawing.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxCopies.h"
#include "media/MatrixSymbolDrawing.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "fonts/DrawTextLines.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"
#include "model/ShownRuns.h"
#include "units/Length.h"

namespace {

constexpr int kDataBoxOutlineNear = 6;   // left, above and below the corners
constexpr int kDataBoxOutlineRight = 12;
constexpr int kDataBoxPenStyle = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID;
constexpr COLORREF kDataBoxWhite = RGB(255, 255, 255);

// `word` picks the option word and `bit` the mask within it; without a workspace the preference
// reads as off.
bool DataBoxPreference(int word, uint32_t bit)
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[word] & bit) != 0;
}

bool ShowsDataBorders()
{
    return DataBoxPreference(0, Preferences::kShowDataBorders);
}

bool PlacementInUse(const DesignPlacement* placement)
{
    return placement && placement->active;
}

// The box's rectangle with the display offset of the current grid.
CRect DataBoxOnPage(const CDravikDoc& doc, const RECT& rect)
{
    CRect onPage(rect);
    onPage.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    return onPage;
}

// Corners turned into the design rotation.
void TurnedCorners(const CDravikDoc& doc, const RECT& rect, const DesignPlacement* placement, CPoint& a, CPoint& b)
{
    POINT first{rect.left, rect.top};
    POINT second{rect.right, rect.bottom};
    doc.RotateRectForDesign(placement, first, second, true);
    a = CPoint(first.x, first.y);
    b = CPoint(second.x, second.y);
}

bool MakeDataBoxPen(CPen& pen, int width, COLORREF colour)
{
    // A geometric pen takes its colour from a brush description rather than from a plain colour
    // value.
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return pen.CreatePen(kDataBoxPenStyle, width, &brush);
}

// The instance's pen: blue while selected, green for a highlighted copy,
// violet for an empty frame among field names; else the pen in force.
bool ChooseInstancePen(const DataBoxDrawing& drawing, CPen& pen, int& width,
                       const std::vector<uint16_t>* highlighted, int copy, bool& penSelected, bool notSelected)
{
    CDC& dc = drawing.dc;
    // Selection wins over both a highlight and the empty-frame colour.
    if (!notSelected) {
        if (!pen.CreatePen(PS_SOLID, 1, kSelectedPen))
            return false;
        dc.SelectObject(&pen);
        penSelected = true;
        // DrawDataBoxInstance tests the width before it outlines, so a selected box with no line
        // of its own must leave here with at least 1.
        if (width == 0)
            width = 1;
        return true;
    }
    if (highlighted) {
        for (const uint16_t entry : *highlighted) {
            // The list must be ascending for this early stop: with entries 2, 5, 7 and copy 4, the
            // search passes 2 and ends at 5. Copy -1, the box itself, stops at the first entry and
            // is never highlighted.
            if (entry > copy)
                break;
            if (entry == copy) {
                if (!MakeDataBoxPen(pen, width, kHighlightedRepeatPen))
                    return false;
                dc.SelectObject(&pen);
                penSelected = true;
                break;
            }
        }
        // Once a list is given, the empty-frame pen is not considered, even for a copy that the
        // list does not hold.
        return true;
    }
    if (!drawing.view.showsRecordData && drawing.look.emptyFrame && !PlacementInUse(drawing.placement)) {
        if (!pen.CreatePen(PS_SOLID, 1, kEmptyFramePen))
            return false;
        dc.SelectObject(&pen);
        penSelected = true;
    }
    return true;
}

void DrawInstanceText(const DataBoxDrawing& drawing, CFormText& box, CPoint a, CPoint b)
{
    CDravikDoc& doc = drawing.doc;
    // The mask keeps the rotation within 0 to 3, so 5 counts as 1. An inactive placement gives no
    // turn, while the font mode below depends only on whether a placement exists.
    const int turns = PlacementInUse(drawing.placement) ? drawing.placement->rotation & 3 : 0;
    const int fontMode = drawing.placement ? static_cast<int>(doc.GetFontModeFlags()) : 4;
    const bool useColourTable = ColorTableEnabled();
    // Horizontal lines turn with the view from the box's corner.
    if (DrawsHorizontalLines(box, turns))
        DrawTextLinesHorizontal(drawing.dc, doc, box, useColourTable, 0, 0, CRect(a.x, a.y, b.x, b.y), turns,
                                fontMode);
    else
        DrawTextLinesVertical(drawing.dc, doc, box, useColourTable, Length::FromDots(a.x).MilliDots(),
                              Length::FromDots(a.y).MilliDots(), box.direction, turns, fontMode);
}

// The outline around the box, a little outside its corners.
void DrawInstanceOutline(const DataBoxDrawing& drawing, CPoint a, CPoint b, int width)
{
    const DataBoxLook& look = drawing.look;
    CDC& dc = drawing.dc;
    // With corners (100, 100) and (200, 150) the outline runs from (94, 94) to (212, 156).
    const POINT topLeft{a.x - kDataBoxOutlineNear, a.y - kDataBoxOutlineNear};
    const POINT bottomRight{b.x + kDataBoxOutlineRight, b.y + kDataBoxOutlineNear};
    // The symbol or fill inside stays visible.
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    // A box with both rounded corners and a fill gets no outline here, because
    // DrawDataBoxFrameAndFill strokes the rounded outline itself after filling.
    if (look.roundedCorners == 0)
        drawing.doc.DrawStyledRectangle(dc, topLeft, bottomRight, look.lineStyle, static_cast<int16_t>(width));
    else if (!look.HasFill())
        drawing.doc.DrawRoundedRectOutline(dc, nullptr, topLeft, bottomRight, look.roundedCorners, look.cornerRadius,
                                           look.lineStyle, static_cast<int16_t>(width), false);
    dc.SelectObject(oldBrush);
}

// The order number plus one in a red circle over the middle of the top edge;
// the marker's place is recorded without drawing it.
bool DrawOrderNumberMarker(CDC& dc, CDravikDoc& doc, CPoint a, CPoint b, int index, int orderNumber)
{
    const CPoint centre((a.x + b.x) / 2, a.y);
    const CRect circle(centre.x - kOrderNumberRadius, centre.y - kOrderNumberRadius, centre.x + kOrderNumberRadius,
                       centre.y + kOrderNumberRadius);
    CFont font;
    // Twenty points at the device's resolution; at 96 dots per inch this gives -26. The negative
    // sign asks GDI for character height rather than cell height.
    const int height = -(dc.GetDeviceCaps(LOGPIXELSY) * 20 / 72);
    const CString face = DataBoxPreference(1, Preferences::kNoTrueType) ? u"Courier" : u"Arial";
    CPen pen;
    // Both objects are made before either is selected, so a failure can return with the device
    // context unchanged.
    if (!font.CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face) ||
        !pen.CreatePen(PS_SOLID, 1, kOrderNumberColour))
        return false;
    CFont* oldFont = dc.SelectObject(&font);
    CPen* oldPen = dc.SelectObject(&pen);
    const COLORREF oldText = dc.SetTextColor(kOrderNumberColour);
    // Equal start and end points make Arc draw the complete circle.
    dc.Arc(circle.left, circle.top, circle.right, circle.bottom, circle.right, centre.y, circle.right, centre.y);
    const std::string digits = std::to_string(orderNumber + 1);
    CRect textRect = circle;
    // DT_NOCLIP lets a number wider than the circle run over its edge instead of being cut.
    dc.DrawText(CString(digits.begin(), digits.end()), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    return DrawSelectionMarker(dc, doc, a, b, index, true);
}

// A fit-square data box showing a 2-D symbol becomes the square the symbol
// fills; without room for one the symbol keeps its own size.
DataBoxDrawing FitSquareBox(const DataBoxDrawing& drawing, CFormText& box)
{
    // The copy has its own symbol settings but refers to the same document, device context and
    // field values as the original.
    DataBoxDrawing fitted = drawing;
    if (!drawing.symbol.fitSquare)
        return fitted;
    const bool showsSymbols = drawing.view.showsRecordData || drawing.view.alternatePass;
    const std::optional<CRect> square =
        FitSquareRect(drawing.symbol, CPoint(ResolveValueUnitDots(drawing.doc, box.x),
                                             ResolveValueUnitDots(drawing.doc, box.y)));
    // The square is written into the box itself, not just into the returned settings, so callers
    // must read placedRect after this call. If one condition fails, the rectangle stays and
    // fitSquare is cleared in the copy.
    if (showsSymbols && dynamic_cast<CFormDataBox*>(&box) && HasSquareSymbol(box) && square)
        box.placedRect = *square;
    else
        fitted.symbol.fitSquare = false;
    return fitted;
}

}  // namespace

bool DrawDataBoxFrameAndFill(const DataBoxDrawing& drawing, CPen& pen, CBrush& brush, CPoint a, CPoint b, int width,
                             bool& penSelected)
{
    CDC& dc = drawing.dc;
    CDravikDoc& doc = drawing.doc;
    const DataBoxLook& look = drawing.look;
    const COLORREF fill = GetDocColorValue(doc, look.fillColour, false);
    const COLORREF line = GetDocColorValue(doc, look.lineColour, false);
    const bool square = look.roundedCorners == 0;
    // A pen already chosen for selection, highlight or outline also draws the frame. The rounded
    // case skips this, since its fill uses no pen and its outline takes the line style and width
    // directly.
    if (square && !penSelected) {
        if (width < 1) {
            dc.SelectStockObject(NULL_PEN);
        } else {
            // The pen is made before the modes and colours below are changed, so this return
            // leaves none of them to put back. The pen belongs to the caller because it stays
            // selected after this function ends.
            if (!MakeDataBoxPen(pen, width, line))
                return false;
            dc.SelectObject(&pen);
            penSelected = true;
        }
    }

    const int oldBkMode = dc.SetBkMode(TRANSPARENT);
    const int oldRop = dc.GetROP2();
    const COLORREF oldText = dc.GetTextColor();
    CGdiObject* oldBrush = nullptr;
    if (look.fillPattern != 0) {
        // The pattern is drawn in the line colour if the box has one or uses pattern 6, otherwise
        // in grey. The colour has to be set before the brush is selected and used.
        dc.SetTextColor(look.lineColour.slot != 0 || look.fillPattern == 6 ? line : kPatternGrey);
        oldBrush = SelectPatternBrush(dc, brush, look.fillPattern, look.shade);
        if (!oldBrush)
            oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    } else if (look.solidFill) {
        brush.CreateSolidBrush(fill);
        oldBrush = dc.SelectObject(&brush);
        // Under the R2_MASKPEN mode set by DrawBarcodeObject, white would leave the page beneath
        // as it was. Copy mode makes a white fill really cover it.
        if (fill == kDataBoxWhite) {
            dc.SetBkMode(OPAQUE);
            dc.SetROP2(R2_COPYPEN);
        }
    } else {
        oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    }
    // With a pattern and a solid colour together, the shape is painted twice, pattern first. The
    // masking raster mode combines the two passes, where a copying mode would let the solid one
    // hide the pattern.
    const bool overSolid = look.solidFill && look.fillPattern != 0;
    CBrush solid;
    if (overSolid)
        solid.CreateSolidBrush(fill);

    if (square) {
        // GDI leaves the right and bottom coordinates out of a rectangle, so one is added to reach
        // the corner: for b.x of 20 it is given 21.
        dc.Rectangle(a.x, a.y, b.x + 1, b.y + 1);
        if (overSolid) {
            dc.SelectObject(&solid);
            dc.Rectangle(a.x, a.y, b.x + 1, b.y + 1);
        }
    } else {
        // Filling without a pen keeps the edge from being drawn in each pass; the outline follows
        // once, on its own.
        const auto fillPass = [&]() {
            CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
            doc.DrawRoundedRectOutline(dc, nullptr, a, b, look.roundedCorners, look.cornerRadius, 0,
                                       static_cast<int16_t>(width), true);
            dc.SelectObject(oldPen);
        };
        fillPass();
        if (overSolid) {
            dc.SelectObject(&solid);
            fillPass();
        }
        // The hollow brush keeps the outline call from painting over the fill, and the entry modes
        // return first so that a white fill's copy mode does not affect the line.
        dc.SelectStockObject(HOLLOW_BRUSH);
        dc.SetBkColor(kDataBoxWhite);
        dc.SetBkMode(oldBkMode);
        dc.SetROP2(oldRop);
        if (look.lineColour.slot != 0)
            dc.SetTextColor(RGB(0, 0, 0));
        doc.DrawRoundedRectOutline(dc, nullptr, a, b, look.roundedCorners, look.cornerRadius, look.lineStyle,
                                   static_cast<int16_t>(width), false);
    }
    dc.SelectObject(oldBrush);
    dc.SetTextColor(oldText);
    dc.SetROP2(oldRop);
    dc.SetBkMode(oldBkMode);
    return true;
}

bool DrawDataBoxInstance(const DataBoxDrawing& drawing, CFormText& box, CPoint a, CPoint b, int width,
                         const std::vector<uint16_t>* highlighted, int copy, bool& penSelected, bool notSelected)
{
    CDC& dc = drawing.dc;
    CDravikDoc& doc = drawing.doc;
    const DataBoxLook& look = drawing.look;
    // The pen and flag found on entry go back on each way out, before the local pens that may have
    // replaced them go out of scope. New return paths must call restorePen as well.
    CPen* entryPen = dc.GetCurrentPen();
    const bool entryPenSelected = penSelected;
    const auto restorePen = [&]() {
        if (entryPen)
            dc.SelectObject(entryPen);
        penSelected = entryPenSelected;
    };
    CPen instancePen;
    if (!ChooseInstancePen(drawing, instancePen, width, highlighted, copy, penSelected, notSelected)) {
        restorePen();
        return false;
    }

    const bool showsSymbols = drawing.view.showsRecordData || drawing.view.alternatePass;
    bool symbolDrawn = false;
    // An empty frame without runs has nothing to encode, so no symbol is tried for it.
    if ((ShownRuns(doc, box).GetSize() > 0 || !look.emptyFrame) && showsSymbols)
        symbolDrawn = DrawDataBoxSymbol(&doc, dc, box, a, b, drawing.placement, drawing.view.alternatePass,
                                        drawing.values, &drawing.symbol);

    CPen framePen;
    CBrush fillBrush;
    bool fillDeferred = false;
    // A drawn symbol replaces the fill. Otherwise the fill is painted now or just before the text,
    // but in both cases ahead of it, since a later fill could cover the letters.
    if (!symbolDrawn && look.HasFill()) {
        if (box.direction != 0 || look.fixedHeight) {
            if (!DrawDataBoxFrameAndFill(drawing, framePen, fillBrush, a, b, width, penSelected)) {
                restorePen();
                return false;
            }
        } else {
            fillDeferred = true;
        }
    }
    // A barcode in a symbol view never shows its text lines, even if its symbol could not be
    // drawn; it then gets only its fill and outline.
    if (!(showsSymbols && box.IsBarcode())) {
        // A deferred fill covers the whole box under the text.
        if (fillDeferred && !DrawDataBoxFrameAndFill(drawing, framePen, fillBrush, a, b, width, penSelected)) {
            restorePen();
            return false;
        }
        DrawInstanceText(drawing, box, a, b);
    } else if (fillDeferred && !DrawDataBoxFrameAndFill(drawing, framePen, fillBrush, a, b, width, penSelected)) {
        restorePen();
        return false;
    }

    // Data borders are a screen aid: a printed page never shows them.
    if (width != 0 || (ShowsDataBorders() && !doc.Printing))
        DrawInstanceOutline(drawing, a, b, width);
    restorePen();

    // Copies get no selection marker; it belongs to the box itself, drawn as copy -1.
    const int selection = doc.FindInSelection(&box);
    if (!notSelected && copy < 0 && selection >= 0)
        return DrawSelectionMarker(dc, doc, a, b, selection, false);
    return true;
}

bool DrawDataBoxCopies(const DataBoxDrawing& drawing, CFormDataBox& box, int width,
                       const std::vector<uint16_t>* highlighted, bool& penSelected, bool notSelected)
{
    CDravikDoc& doc = drawing.doc;
    // The steps and kept edges start from the box's displayed rectangle, so the grid offset is
    // applied once, before the copies are placed. A repeat count of zero draws nothing and
    // succeeds.
    const CRect own = DataBoxOnPage(doc, box.placedRect);
    bool drawn = true;
    for (int i = 0; i < box.repeatCount; ++i) {
        const CRect rect = DataBoxCopyRect(doc, box, own, i, doc.XOriginOffset, doc.YOriginOffset);
        CPoint a;
        CPoint b;
        TurnedCorners(doc, rect, drawing.placement, a, b);
        // The call stands before `&& drawn` so that later copies are still drawn after one has
        // failed.
        drawn = DrawDataBoxInstance(drawing, box, a, b, width, highlighted, i, penSelected, notSelected) && drawn;
    }
    return drawn;
}

bool DrawBarcodeObject(CFormText& box, CDC& dc, CDravikDoc& doc, const DesignPlacement* placement,
                       const DataBoxViewState& view, BarcodeFieldValues& values)
{
    // DataBoxLookOf returns a default look, so this overload draws with line width 0, no fill,
    // square corners and no order number. Other looks need a caller that builds its own
    // DataBoxDrawing.
    return DrawBarcodeObject(
        box, DataBoxDrawing{doc, dc, placement, view, DataBoxLookOf(box), values, SymbolPlacementMembersOf(box)});
}

bool DrawBarcodeObject(CFormText& box, const DataBoxDrawing& drawing)
{
    CDC& dc = drawing.dc;
    CDravikDoc& doc = drawing.doc;
    const DataBoxLook& look = drawing.look;
    const int oldBkMode = dc.SetBkMode(TRANSPARENT);
    // R2_MASKPEN combines what is drawn with the page by a bitwise AND, so white areas let the
    // content beneath show through.
    const int oldRop = dc.SetROP2(R2_MASKPEN);
    const int selection = doc.FindInSelection(&box);
    const bool selected = selection >= 0;

    const DataBoxOutlinePen choice =
        ChooseDataBoxOutlinePen(look.lineWidth, doc.Printing != 0, ShowsDataBorders(), selected, look.solidFill,
                                GetDocColorValue(doc, look.lineColour, false));
    CPen outline;
    CPen* oldPen = nullptr;
    if (choice.made) {
        if (!MakeDataBoxPen(outline, choice.width, choice.colour)) {
            dc.SetROP2(oldRop);
            dc.SetBkMode(oldBkMode);
            return false;
        }
        oldPen = dc.SelectObject(&outline);
    }
    // Both branches yield the colour in force before, so the restore at the end works whether or
    // not the box is selected.
    const COLORREF oldText = selected ? dc.SetTextColor(kSelectedPen) : dc.GetTextColor();
    const bool numbered = selected && drawing.view.orderNumbers && look.orderNumber != 0;
    // The runs select their own fonts; the document's current font stays.

    const DataBoxDrawing fitted = FitSquareBox(drawing, box);
    CPoint a;
    CPoint b;
    // This must follow FitSquareBox, which may have replaced placedRect; the same corners later
    // place the order number.
    TurnedCorners(doc, DataBoxOnPage(doc, box.placedRect), drawing.placement, a, b);
    bool penSelected = choice.made;
    // Without a made pen the width passed on is 0, which leaves the outline to the data-border
    // preference or to selection.
    bool drawn = DrawDataBoxInstance(fitted, box, a, b, choice.made ? choice.width : 0, nullptr, -1, penSelected,
                                     !selected);
    if (auto* dataBox = dynamic_cast<CFormDataBox*>(&box); dataBox && dataBox->repeatCount != 0)
        drawn = DrawDataBoxCopies(fitted, *dataBox, choice.made ? choice.width : 0, nullptr, penSelected,
                                  !selected) && drawn;

    dc.SetROP2(oldRop);
    dc.SetBkMode(oldBkMode);
    // The outline pen is local, so the earlier pen is selected again before it goes out of scope.
    if (oldPen)
        dc.SelectObject(oldPen);
    dc.SetTextColor(oldText);
    // The numbered marker comes last, on the restored raster mode and colours, so the mask mode
    // does not affect it.
    if (numbered && !DrawOrderNumberMarker(dc, doc, a, b, selection, look.orderNumber))
        return false;
    return drawn;
}
