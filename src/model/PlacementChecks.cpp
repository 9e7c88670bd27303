/*
 * Tests a rectangle's four edges against the printable page and the margins, shifts it back where
 * the options allow, and reports what it found. CheckTextPlacement turns an anchor and a size into
 * a rectangle, CheckPlacementEdges gathers the limits and runs the edge tests, and the anchor is
 * then read back from the rectangle. Both Axis values refer straight to that rectangle, so a move
 * made by a low-edge test is already in the coordinates the high-edge test reads; the low tests
 * therefore have to come first. Positions are thousandths of a dot.
 */
#include "model/PlacementChecks.h"

#include <algorithm>
#include <optional>

#include "workspace/Workspace.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/PaperSizes.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr int32_t kToleranceUnits = 50000;
constexpr int32_t kHalfDot = 500;
constexpr int32_t kDot = 1000;

// Element names by text direction: printer class other than 2, then class 2.
constexpr const char16_t* kElementNames[3][2] = {
    {u"Horizontal text", u"Modern text"},
    {u"Vertical text", u"Column text"},
    {u"Logo", u"Tate text"},
};
constexpr const char16_t* kLogoName = u"Logo";

// The printer's unprintable border, landscape then portrait.
struct BorderLimits {
    int32_t leastTop;
    int32_t leastLeft;
    // These two are negative corrections added to the paper size, while the top and left values
    // are positions in their own right.
    int32_t bottomAdjust;
    int32_t rightAdjust;
};
constexpr BorderLimits kBorder[2] = {
    {50000, 60000, -100000, -60000},
    {60000, 50000, -60000, -100000},
};

struct PageLimits {
    int32_t leastTop = 0;
    int32_t leastLeft = 0;
    int32_t greatestBottom = 0;
    int32_t greatestRight = 0;
    int32_t topMargin = 0;
    int32_t leftMargin = 0;
    int32_t virtualWidth = 0;
    int32_t virtualHeight = 0;
    int32_t tolerance = 0;
    uint32_t options = 0;
};

int32_t MarginUnits(const MultiUpSettings_record& setup, int index)
{
    // A margin is stored in whole dots or, with the flag set, in hundredths of a dot: 25 becomes
    // 25000 units or 250.
    const bool hundredths = (setup.options & MultiUpSettings_record::kMarginHundredths) != 0;
    return setup.margins[index] * (hundredths ? 10 : 1000);
}

// The limits are worked out afresh at every check, so no result depends on
// the checks made before it.
PageLimits LimitsOf(CDravikDoc& doc)
{
    PageLimits limits;
    limits.options = static_cast<uint32_t>(doc.Options64 & 0xFFFFFFFFu);
    // Without a known paper size both dimensions count as 0, so the bottom and right limits become
    // zero, or negative once the border is applied.
    const std::optional<PaperSize> paper = Paper_sizes(doc, doc.PageSetup);
    const int32_t paperWidth = paper ? paper->width : 0;
    const int32_t paperHeight = paper ? paper->height : 0;
    limits.greatestBottom = paperHeight;
    limits.greatestRight = paperWidth;
    if ((doc.LayoutOptions & kLayoutPrinterBorder) != 0) {
        const bool portrait = doc.PageSetup.IsPortrait();
        const BorderLimits& border = kBorder[portrait ? 1 : 0];
        limits.leastTop = border.leastTop;
        limits.leastLeft = border.leastLeft;
        limits.greatestBottom += border.bottomAdjust;
        limits.greatestRight += border.rightAdjust;
        // For this class the first grid's origin, less one dot, can raise the left limit in
        // portrait or the top limit in landscape; it never lowers the border's own value.
        if (doc.PrinterClass == 2) {
            const grid_specification& first = doc.GridTable[0];
            if (portrait)
                limits.leastLeft = std::max(limits.leastLeft, ResolveValueUnit(doc, first.originX) - kDot);
            else
                limits.leastTop = std::max(limits.leastTop, ResolveValueUnit(doc, first.originY) - kDot);
        }
    }
    limits.topMargin = MarginUnits(doc.PageSetup, 0);
    limits.leftMargin = MarginUnits(doc.PageSetup, 1);
    limits.virtualWidth = ResolveValueUnit(doc, doc.PageSetup.virtualWidth);
    limits.virtualHeight = ResolveValueUnit(doc, doc.PageSetup.virtualHeight);
    const Workspace* frame = GetWorkspace();
    limits.tolerance = frame && frame->PositionTolerance != 0 ? kToleranceUnits : 0;
    return limits;
}

CString ElementName(const CDravikDoc& doc, int elementCode)
{
    // Codes 8 and 9 pick the first two rows, 10 and above the third; anything below 8 falls back
    // to the first.
    const int direction = std::clamp(elementCode - 8, 0, 2);
    CString name = kElementNames[direction][doc.PrinterClass == 2 ? 1 : 0];
    CapitalizeFirstLetter(name);
    return name;
}

CString Amount(CDravikDoc& doc, int32_t units) { return AppendUnitSuffix(doc, false, units, 0); }

// One side of the rectangle: its low edge (top or left) and high edge
// (bottom or right), with the limits of that axis.
struct Axis {
    int32_t& low;
    int32_t& high;
    int32_t origin;
    int32_t least;
    int32_t greatest;
    int32_t margin;
    int32_t virtualSize;
    const char16_t* lowName;
    const char16_t* highName;
};

// True when the low edge lies short of the actual page (moved or not).
bool CheckLowEdge(CDravikDoc& doc, Axis& axis, const PageLimits& limits, const CString& name, bool& moved)
{
    const int32_t at = axis.low + axis.origin;
    // Half a dot of shortfall is let through: with a limit of 50000, a position of 49500 passes
    // and 49499 counts as short.
    if ((limits.options & kPlaceNoActualPage) == 0 && at < axis.least - kHalfDot) {
        const int32_t shortBy = axis.least - at;
        if ((limits.options & kPlaceNotMovedBack) == 0) {
            // A shortfall within the tolerance is still corrected, only without a report. Both
            // edges move by the same amount, so the size is kept.
            if (shortBy > limits.tolerance)
                ReportError(doc, 8052, name, CString(axis.lowName),
                            Amount(doc, MilliDotsToDots(shortBy + kHalfDot) * kDot));
            axis.low += shortBy;
            axis.high += shortBy;
            moved = true;
        }
        // This is also the result when the options forbid the move, so a short edge never gets the
        // margin warning as well.
        return true;
    }
    if (at < axis.margin)
        ReportWarning(doc, 8053, name, CString(axis.lowName),
                      Amount(doc, MilliDotsToDots(axis.margin - at + kHalfDot) * kDot));
    return false;
}

void CheckHighEdge(CDravikDoc& doc, Axis& axis, const PageLimits& limits, const CString& name, bool lowShort,
                   bool& moved)
{
    // Unlike the low edge, an excess within the tolerance is neither moved nor reported, and it
    // ends the test before the margin check.
    const int32_t at = axis.high + axis.origin;
    if ((limits.options & kPlaceNoActualPage) == 0 && at >= axis.greatest + kHalfDot) {
        const int32_t excess = at - axis.greatest;
        if (excess <= limits.tolerance)
            return;
        // ReportExceedsPage: a logo is always moved back.
        if ((limits.options & kPlaceNotMovedBack) != 0 && name != kLogoName)
            return;
        ReportError(doc, 8054, name, CString(axis.highName), Amount(doc, (MilliDotsToDots(excess) + 1) * kDot));
        // The low edge follows the move but stops at its own limit, and stays put if it was found
        // short before; the rectangle then gets smaller. With limits 0 and 100000, origin 0 and no
        // tolerance, edges 40000 and 130000 become 9000 and 99000, one dot inside the page.
        if (!lowShort)
            axis.low = std::max<int32_t>(axis.low - (excess + kDot), axis.least - axis.origin);
        axis.high -= excess + kDot;
        moved = true;
        return;
    }
    // Reaching the far margin exactly already warns, whereas the near side warns only for an edge
    // that lies before its margin.
    if (at - (axis.virtualSize + axis.margin) >= 0)
        ReportWarning(doc, 8055, name, CString(axis.highName),
                      Amount(doc, (MilliDotsToDots(at - axis.virtualSize - axis.margin) + 1) * kDot));
}

}  // namespace

void CapitalizeFirstLetter(CString& text)
{
    if (!text.empty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = static_cast<char16_t>(text[0] - u'a' + u'A');
}

bool CheckPlacementEdges(CDravikDoc& doc, RECT& rect, int elementCode, int)
{
    const PageLimits limits = LimitsOf(doc);
    if ((limits.options & kPlaceNoChecks) != 0)
        return false;
    const CString name = ElementName(doc, elementCode);
    Axis down{rect.top, rect.bottom, doc.GridOriginY, limits.leastTop, limits.greatestBottom,
              limits.topMargin, limits.virtualHeight, u"top", u"bottom"};
    Axis across{rect.left, rect.right, doc.GridOriginX, limits.leastLeft, limits.greatestRight,
                limits.leftMargin, limits.virtualWidth, u"left", u"right"};
    bool moved = false;
    const bool topShort = CheckLowEdge(doc, down, limits, name, moved);
    const bool leftShort = CheckLowEdge(doc, across, limits, name, moved);
    CheckHighEdge(doc, down, limits, name, topShort, moved);
    CheckHighEdge(doc, across, limits, name, leftShort, moved);
    return moved;
}

void CheckTextPlacement(CDravikDoc& doc, int32_t& x, int32_t& y, int32_t widthDots, int32_t heightDots,
                        int direction, int rotation)
{
    // The product has to fit 32 bits, which leaves room for at most 2147483 dots.
    const int32_t w = widthDots * kDot;
    const int32_t h = heightDots * kDot;
    RECT rect{};
    // The rectangle extends away from the corner that the rotation makes the anchor. With x at
    // 50000 and a width of 20 dots, rotation 1 gives left 30000 and right 50000.
    switch (rotation) {
    case 1: rect = RECT{x - w, y, x, y + h}; break;
    case 2: rect = RECT{x - w, y - h, x, y}; break;
    case 3: rect = RECT{x, y - h, x + w, y}; break;
    default: rect = RECT{x, y, x + w, y + h}; break;
    }
    CheckPlacementEdges(doc, rect, direction + 8, rotation);
    // This has to mirror the switch above: reading back the same corner returns x and y unchanged
    // when nothing was moved.
    switch (rotation) {
    case 1: x = rect.right; y = rect.top; break;
    case 2: x = rect.right; y = rect.bottom; break;
    case 3: x = rect.left; y = rect.bottom; break;
    default: x = rect.left; y = rect.top; break;
    }
}
