// OMR fields on the design view: the border, shading bands, bubbles and
// labels of one instance, and the repetitions.

#include <vector>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "model/FormRepeats.h"
#include "model/OmrMarks.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"

namespace {

// Masks for the corner bits: 12 keeps bits 4 and 8, 10 keeps bits 2 and 8.
constexpr int kBottomCorners = 12;
constexpr int kRightCorners = 10;

}  // namespace

// Draws from back to front: bands and border, then bubbles, then labels, then the selection
// marker. The width w and mask m are local copies that selection and side texts may change; the
// field itself stays as it is.
int CFormOMR::DrawShape(CDC& dc, CDravikDoc& doc, const CFont* letterFont, POINT l, POINT r, int16_t w,
                        int instanceDirection, int m, int instanceLayout, int instanceShape,
                        const std::vector<uint16_t>* highlights, int index, const DesignPlacement* placement) const
{
    if (!doc.GetFirstView())
        return 0;
    const int selection = doc.FindInSelection(this);
    CPen marked;
    CPen* previousPen = nullptr;
    bool handleDue = false;
    if (selection >= 0) {
        if (!marked.CreatePen(PS_SOLID, w, kSelectedPen))
            return 0;
        previousPen = dc.SelectObject(&marked);
        // Repetitions have an index of 0 or more, so the marker appears on the field itself and
        // not on its copies.
        handleDue = index < 0;
        // A selected field without a border gets one a dot wide, since a width of 0 would skip the
        // outline below.
        if (w == 0)
            w = 1;
    } else if (highlights) {
        // While highlights are given, repetitions outside the list also get at least a one-dot
        // border; the pen alone tells the highlighted ones apart. A selected field does not reach
        // this branch.
        if (w == 0)
            w = 1;
        if (IsHighlightedRepeat(highlights, index)) {
            if (!marked.CreatePen(PS_SOLID, w, kHighlightedRepeatPen))
                return 0;
            previousPen = dc.SelectObject(&marked);
        }
    }
    const int bkMode = dc.SetBkMode(doc.FillBkMode);
    const int rop = dc.SetROP2(doc.FillRop);
    const COLORREF textColour = dc.GetTextColor();
    // Returns from here on go through this, so the caller gets dc back with its own modes and text
    // colour. The earlier returns come before those are changed.
    const auto restore = [&] {
        dc.SetTextColor(textColour);
        dc.SetROP2(rop);
        dc.SetBkMode(bkMode);
    };
    // Side texts keep their corners square.
    if (m != 0 && (firstSide || secondSide))
        m &= instanceLayout != 0 ? kBottomCorners : kRightCorners;
    if (m != 0) {
        // Colour bands go under the border and pattern bands over it, in both branches.
        if (colourBands)
            FillOmrColourBands(dc, doc, *this, l, r, placement);
        if (w > 0) {
            LOGBRUSH brush{};
            brush.lbColor = GetDocColorValue(doc, borderColour, false);
            CPen border;
            if (!border.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, w, &brush)) {
                // The marking pen is a local object and must leave dc before it is destroyed on
                // return.
                if (previousPen)
                    dc.SelectObject(previousPen);
                restore();
                return 0;
            }
            CPen* before = dc.SelectObject(&border);
            CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
            doc.DrawRoundedRectOutline(dc, nullptr, l, r, m, radius, lineStyle, w, false);
            dc.SelectObject(oldBrush);
            dc.SelectObject(before);
        }
        if (pattern != 0)
            FillOmrPatternBands(dc, doc, *this, l, r, placement);
    } else {
        if (colourBands)
            FillOmrColourBands(dc, doc, *this, l, r, placement);
        if (w > 0) {
            CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
            doc.DrawStyledRectangle(dc, l, r, lineStyle, w);
            dc.SelectObject(oldBrush);
        }
        if (pattern != 0)
            FillOmrPatternBands(dc, doc, *this, l, r, placement);
    }
    // Bubbles and labels are not drawn with the marking pen, and it has to be out of dc before
    // this method ends.
    if (previousPen)
        dc.SelectObject(previousPen);

    LOGBRUSH outlineBrush{};
    // Without the document's default colours the outlines are black, whatever slot the field
    // names.
    outlineBrush.lbColor = (doc.DocumentFlags & CDravikDoc::kDefaultColorsAdded) ? GetDocColorValue(doc, bubbleColour, false)
                                                                                 : RGB(0, 0, 0);
    CPen outline;
    if (!outline.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &outlineBrush)) {
        restore();
        return 0;
    }
    CPen* before = dc.SelectObject(&outline);
    dc.SetTextColor(GetDocColorValue(doc, bubbleColour, false));
    // The bubbles rely on the outline pen and text colour just selected; the layout supplies their
    // places, starting from l, and says which are marked.
    for (const OmrBubble& bubble : LayoutOmrBubbles(doc, *this, l, placement, instanceLayout, instanceDirection))
        DrawOmrBubble(dc, doc, letterFont, textFont, instanceDirection, instanceShape, bubble.shown, bubble.topLeft,
                      bubble.marked, true);
    dc.SelectObject(before);
    const std::vector<OmrLabel> labels = LayoutOmrLabels(doc, *this, placement, instanceLayout, instanceDirection);
    if (!labels.empty()) {
        // Labels use the font selected in dc. With a null letterFont nothing is selected, and
        // there is nothing to put back afterwards.
        CFont* fontBefore = letterFont ? dc.SelectObject(const_cast<CFont*>(letterFont)) : nullptr;
        for (const OmrLabel& label : labels)
            DrawOmrLabel(dc, doc, *this, label, textFont, instanceDirection, l, r);
        if (fontBefore)
            dc.SelectObject(fontBefore);
    }
    restore();
    // The marker spans the top edge, from l to the right side at the same height. If it fails the
    // result is 0, although the field is already drawn.
    if (handleDue && !DrawSelectionMarker(dc, doc, l, {r.x, l.y}, selection, false))
        return 0;
    return 1;
}

void CFormOMR::DrawRepeats(CDC& dc, CDravikDoc& doc, const CFont* letterFont,
                            const std::vector<uint16_t>* highlights) const
{
    // Place and size are resolved once for all copies; the origins differ per copy and are
    // relative to the grid, so the grid origin is added below.
    const int32_t x0 = ResolveValueUnit(doc, x);
    const int32_t y0 = ResolveValueUnit(doc, y);
    const int32_t w = ResolveValueUnit(doc, width);
    const int32_t h = ResolveValueUnit(doc, height);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, repeats, x0, y0);
    for (size_t i = 0; i < origins.size(); ++i) {
        const int32_t left = origins[i].x + doc.GridOriginX;
        const int32_t top = origins[i].y + doc.GridOriginY;
        // The result is ignored, so a copy that fails does not stop the ones after it. The loop
        // index is what the highlight list is matched against.
        DrawShape(dc, doc, letterFont, {MilliDotsToDots(left), MilliDotsToDots(top)},
                  {MilliDotsToDots(left + w), MilliDotsToDots(top + h)}, penWidth, direction, cornerMask, layout,
                  shape, highlights, static_cast<int>(i), nullptr);
    }
}
