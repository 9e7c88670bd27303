/*
 * Turns an OMR field's stored units into dot rectangles and counts its marks. CalcBoundsInPlace
 * resolves the place and size into fieldRect and extends it for the labels and side box, while
 * CalcBounds first snaps x and y to cells. NormalizeBounds reads fieldRect, so one of those two
 * has to run before it; it adds the grid origin, the repetitions and the pen to get displayRect.
 */
#include "model/CFormOMR.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CellValues.h"
#include "model/ObjectBounds.h"
#include "model/ScopedGrid.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

// Cap on the marks when the alphabet is empty; a cap of zero would make NormalizeBounds reject
// such a field.
constexpr int kNoAlphabet = 400;

// The side texts stand after the field (bottom or right) for these turns of
// the characters, else before it.
constexpr int32_t kTextsAfterDown = 2;
constexpr int32_t kTextsAfterAcross = 1;

void GrowOmrBounds(RECT& rect, bool down, bool after, int32_t by)
{
    if (down)
        (after ? rect.bottom += by : rect.top -= by);
    else
        (after ? rect.right += by : rect.left -= by);
}

int32_t RatePitch(int32_t rate) { return Length::kMilliDotsPerInch / (rate == 0 ? 6 : rate); }

}  // namespace

void CFormOMR::CalcBounds(CDravikDoc& doc)
{
    // A field stands on whole cells, as the design file reads it back: the
    // place shown is the place that opens again.
    SnapValueToCells(doc, x, charsPerInch);
    SnapValueToCells(doc, y, linesPerInch);
    CalcBoundsInPlace(doc);
}

void CFormOMR::CalcBoundsInPlace(CDravikDoc& doc)
{
    const int32_t left = ResolveValueUnit(doc, x);
    const int32_t top = ResolveValueUnit(doc, y);
    // The far edges are summed in internal units and converted once, so the rounding of start and
    // size does not add up.
    fieldRect = RECT{MilliDotsToDots(left), MilliDotsToDots(top),
                     MilliDotsToDots(left + ResolveValueUnit(doc, width)),
                     MilliDotsToDots(top + ResolveValueUnit(doc, height))};
    const bool down = layout != 0;
    const int32_t cell = down ? CellPitchDown() : CellPitchAcross();
    // With layout 1, direction 2 extends the bottom edge and direction 0 moves the top edge up.
    const bool after = down ? direction == kTextsAfterDown : direction == kTextsAfterAcross;
    if (firstSide)
        GrowOmrBounds(fieldRect, down, after, MilliDotsToDots(2 * cell));
    if (secondSide) {
        int32_t by = MilliDotsToDots(cell);
        // An attached second box replaces the default of one cell with its own size along the same
        // axis.
        if (const CFormBox* box = attachedBoxes[1])
            by = ResolveValueUnitDots(doc, down ? box->height : box->width);
        GrowOmrBounds(fieldRect, down, after, by);
    }
}

int CFormOMR::MarkCount(CDravikDoc& doc) const
{
    const CString& alphabet = twoCharacters && !secondSequence.empty() ? secondSequence : sequence;
    const int letters = alphabet.empty() ? kNoAlphabet : static_cast<int>(alphabet.size());
    const bool down = layout != 0;
    const int32_t pitch = RatePitch(down ? linesPerInch : charsPerInch);
    const int32_t length = ResolveValueUnit(doc, down ? height : width);
    // Half a pitch is added to round to the nearest mark: at pitch 50,000 a length of 120,000
    // gives 2 and 130,000 gives 3. The sum is 64 bits wide so that a long field cannot overflow
    // it.
    return std::min<int64_t>((int64_t{pitch} / 2 + length) / pitch, letters);
}

int CFormOMR::NormalizeBounds(CDravikDoc& doc)
{
    if (DegenerateDots(fieldRect.left, fieldRect.right) || DegenerateDots(fieldRect.top, fieldRect.bottom))
        return 1;
    OrderCorners(fieldRect);
    const ScopedGrid grid(doc, gridNumber);
    CRect display(fieldRect);
    display.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    if (IsOffPage(doc, display))
        return 1;
    // Numbering texts without side texts stand before the field.
    if (!firstSide && !secondSide && hasAttachedTexts) {
        if (layout != 0)
            display.top -= MilliDotsToDots(CellPitchDown());
        else
            display.left -= MilliDotsToDots(CellPitchAcross());
    }
    // displayRect is assigned at the very end, so a return of 1 leaves the previous one standing.
    if (MarkCount(doc) <= 0)
        return 1;
    EnterOmrObject(doc, *this, false);
    WidenOverRepeats(doc, display, repeats, ResolveValueUnit(doc, x), ResolveValueUnit(doc, y),
                     fieldRect.right - fieldRect.left, fieldRect.bottom - fieldRect.top);
    const int32_t half = HalfPenWidth(penWidth);
    display.InflateRect(half, half);
    displayRect = display;
    return 0;
}
