// Lines on the design view: feedback or own colour, the lengthened stroke,
// the selection and highlight pens, repetitions and microtext.

#include <utility>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/FormRepeats.h"
#include "model/ScopedGrid.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"

namespace {

// Draws a line on the design view in three layers. DrawOnView settles colour and pen width, turns
// the ends into page dots and selects the pen; DrawSegment then draws the line itself, and
// DrawRepeats calls it again for each repetition. DrawSegment may swap in a selection or highlight
// pen, and it either strokes the line or writes it as microtext. The repetitions rely on the pen
// DrawOnView selected and on the grid it set up, because they read the grid origin from the
// document again.
constexpr MicrotextSize kMicrotextSizes[] = {
    {0.54f, 7},
    {0.52f, 8},
    {0.40f, 10},
};
constexpr COLORREF kExtraTextFeedback = 0xBF40BF;

}  // namespace

const MicrotextSize* MicrotextSizeOf(int size)
{
    return size >= 1 && size <= 3 ? &kMicrotextSizes[size - 1] : nullptr;
}

CString MicrotextString(const CString& text, int repeats, int advance, int32_t lengthQuarterDots)
{
    CString out;
    if (repeats >= 0) {
        for (int i = 0; i < repeats; ++i)
            out += text;
        return out;
    }
    // An empty text or a zero advance makes a copy of length 0. The loop below would then never
    // advance, so such input returns an empty string.
    const int32_t copy = advance * static_cast<int32_t>(text.size());
    if (copy < 1)
        return out;
    int32_t used = 0;
    // Both limits are strict, so the text stays below the length. Three characters at advance 7 on
    // a length of 50: two copies use 42, one more character makes 49, and the next would reach 56,
    // giving 7 characters.
    while (used + copy < lengthQuarterDots) {
        out += text;
        used += copy;
    }
    for (const char16_t c : text) {
        if (used + advance >= lengthQuarterDots)
            break;
        out += c;
        used += advance;
    }
    return out;
}

void RotateLineForDesign(const CDravikDoc& doc, const DesignPlacement* placement, POINT& p1, POINT& p2,
                         int& orientation)
{
    doc.RotateRectForDesign(placement, p1, p2, false);
    // A half turn keeps the orientation, and a diagonal stays diagonal at any turn.
    if (placement && (placement->rotation == 1 || placement->rotation == 3) && orientation != CFormLine::Diagonal)
        orientation = orientation == CFormLine::Horizontal ? CFormLine::Vertical : CFormLine::Horizontal;
}

int CFormLine::DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const
{
    int16_t w = width;
    const bool special = doc.IsFifthColor(colour.slot) || doc.IsSixthColor(colour.slot);
    const bool zeroLines = GetWorkspace()->m_Preferences.ShowZeroLines();
    const bool fifthMagenta = GetWorkspace()->m_Preferences.ShowFifthColourMagenta();
    // Feedback takes two steps: the line must be a candidate, and something must ask for it, such
    // as a preference or the line being selected. Printing rules out every candidate.
    const bool candidate = (w == 0 || suppressed || special || (zeroLines && IsDocColorWhite(doc, colour.slot))) &&
                           !doc.Printing;
    const bool feedback = candidate && (forceFeedback || zeroLines || fifthMagenta || extraTextFlag ||
                                        doc.FindInSelection(this) >= 0);
    COLORREF penColour = 0;
    if (feedback) {
        // This also thins wide lines: a suppressed line of width 12 gets a pen of 1. A line in a
        // special colour that is not suppressed keeps its own width, and if that is still 0 it is
        // skipped and counts as success.
        if ((w == 0 && zeroLines) || suppressed || (!special && !fifthMagenta))
            w = 1;
        if (w == 0)
            return 1;
        penColour = special ? kFifthColourFeedback : extraTextFlag ? kExtraTextFeedback : kFeedback;
    } else {
        if (w == 0 && microtextSize == 0)
            return 1;
        if (w == 0)
            w = 1;
        penColour = ColorTableEnabled() ? GetDocColorValue(doc, colour, false) : 0;
    }

    // Must precede the reads of the grid origin below, and stays alive through DrawRepeats, which
    // reads the origin again.
    const ScopedGrid grid(doc, gridNumber);
    LOGBRUSH brush{};
    brush.lbColor = penColour;
    CPen pen;
    // Flat caps end the stroke exactly at its end points; DrawSegment does the lengthening itself.
    // On failure nothing has been selected yet, so there is nothing to restore.
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, w, &brush))
        return 0;
    CPen* previous = dc.SelectObject(&pen);
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    POINT p1{MilliDotsToDots(ResolveValueUnit(doc, x1) + ox), MilliDotsToDots(ResolveValueUnit(doc, y1) + oy)};
    POINT p2{MilliDotsToDots(ResolveValueUnit(doc, x2) + ox), MilliDotsToDots(ResolveValueUnit(doc, y2) + oy)};
    int o = orientation;
    RotateLineForDesign(doc, placement, p1, p2, o);
    DrawSegment(dc, doc, p1, p2, w, o, nullptr, -1, placement);
    if (repeats.count != 0)
        DrawRepeats(dc, doc, w, nullptr, o, placement);
    // The pen is destroyed on return, and GDI cannot delete a pen that is still selected.
    dc.SelectObject(previous);
    return 1;
}

bool CFormLine::DrawSegment(CDC& dc, CDravikDoc& doc, POINT p1, POINT p2, int16_t w, int o,
                            const std::vector<uint16_t>* highlights, int index,
                            const DesignPlacement* placement) const
{
    // Taken from the stored width, not from the pen width w. A zero-width line shown with a pen of
    // 1 is therefore not lengthened.
    const int16_t dash = microtextSize != 0 ? 1 : width;
    const int selection = doc.FindInSelection(this);
    CPen marked;
    CPen* previous = nullptr;
    bool markerDue = false;
    if (selection >= 0) {
        if (marked.CreatePen(PS_SOLID, w, kSelectedPen))
            previous = dc.SelectObject(&marked);
        // Repetitions of a selected line get the selection pen, but only the line itself, index
        // -1, gets the marker.
        markerDue = index < 0;
    } else if (IsHighlightedRepeat(highlights, index)) {
        if (marked.CreatePen(PS_SOLID, w, kHighlightedRepeatPen))
            previous = dc.SelectObject(&marked);
    }
    // Width 5 adds 2 dots at each end, width 1 adds none. This counts on p1 being the left or
    // upper end; diagonals keep their ends.
    const int32_t half = dash / 2;
    if (o == Horizontal) {
        p1.x -= half;
        p2.x += half;
    } else if (o == Vertical) {
        p1.y -= half;
        p2.y += half;
    }
    const MicrotextSize* size = MicrotextSizeOf(microtextSize);
    // If one condition fails, the line is stroked instead. At zoom 0.45 size 3 is written as text
    // while sizes 1 and 2 are still strokes.
    const bool asText = size && doc.GetFirstView() && doc.ViewZoom >= size->textFromZoom && microtextFont >= 1;
    if (asText) {
        if (o != Diagonal)
            DrawMicrotext(dc, doc, p1, p2, o, placement);
    } else {
        // DrawStyledLine receives only the far end, so the start is set beforehand in both the
        // document and the device context.
        doc.DrawingPoint = p1;
        dc.MoveTo(p1);
        doc.DrawStyledLine(dc, p2, lineStyle, dash);
    }
    if (previous)
        dc.SelectObject(previous);
    if (markerDue)
        return DrawSelectionMarker(dc, doc, p1, p2, selection, false);
    return true;
}

void CFormLine::DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t w, const std::vector<uint16_t>* highlights, int o,
                            const DesignPlacement* placement) const
{
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    const POINT p1{MilliDotsToDots(ResolveValueUnit(doc, x1) + ox), MilliDotsToDots(ResolveValueUnit(doc, y1) + oy)};
    const POINT p2{MilliDotsToDots(ResolveValueUnit(doc, x2) + ox), MilliDotsToDots(ResolveValueUnit(doc, y2) + oy)};
    const int32_t dx = endXDots - startXDots;
    const int32_t dy = endYDots - startYDots;
    // The orientation passed in is already rotated but the points are not. Only the points are
    // turned here; RotateLineForDesign would exchange horizontal and vertical a second time.
    const auto draw = [&](POINT a, POINT b, int i) {
        doc.RotateRectForDesign(placement, a, b, false);
        DrawSegment(dc, doc, a, b, w, o, highlights, i, placement);
    };
    // The dot fields are relative to the grid origin, so the offsets passed in must contain it.
    const auto shifted = [&](int32_t offX, int32_t offY, int i) {
        draw({startXDots + offX, startYDots + offY}, {endXDots + offX, endYDots + offY}, i);
    };
    for (int i = 0; i < repeats.count; ++i) {
        // The line itself is not counted: a count of 3 with a step of 100 draws at 100, 200 and
        // 300. Multiplying the step before converting to dots keeps rounding from adding up.
        const int k = i + 1;
        switch (repeats.mode) {
        case RepeatExact:
            if (repeats.AlongX() && i < repeats.xs.GetSize()) {
                const int32_t sx = MilliDotsToDots(ResolveValueUnit(doc, repeats.xs[i]) + ox);
                // The end moves with the start to keep the length: start 100, end 300 and a
                // position of 500 give an end of 700. Positions missing from the list are skipped.
                draw({sx, p1.y}, {endXDots + sx - startXDots, p2.y}, i);
            } else if (!repeats.AlongX() && i < repeats.ys.GetSize()) {
                const int32_t sy = MilliDotsToDots(ResolveValueUnit(doc, repeats.ys[i]) + oy);
                draw({p1.x, sy}, {p2.x, endYDots + sy - startYDots}, i);
            }
            break;
        case RepeatEven:
            if (repeats.AlongX())
                shifted(MilliDotsToDots(ox + k * ResolveValueUnit(doc, repeats.stepX)), MilliDotsToDots(oy), i);
            else
                shifted(MilliDotsToDots(ox), MilliDotsToDots(oy + k * ResolveValueUnit(doc, repeats.stepY)), i);
            break;
        case RepeatRandom:
            if (i < repeats.xs.GetSize() && i < repeats.ys.GetSize()) {
                const POINT a{MilliDotsToDots(ResolveValueUnit(doc, repeats.xs[i]) + ox),
                              MilliDotsToDots(ResolveValueUnit(doc, repeats.ys[i]) + oy)};
                draw(a, {a.x + dx, a.y + dy}, i);
            }
            break;
        case RepeatStaggered:
            shifted(MilliDotsToDots(ox + k * ResolveValueUnit(doc, repeats.stepX)),
                    MilliDotsToDots(oy + k * ResolveValueUnit(doc, repeats.stepY)), i);
            break;
        default:
            return;
        }
    }
}
