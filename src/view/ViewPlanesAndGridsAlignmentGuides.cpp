// Guides where a tracked rectangle lines up with other objects: a vertical
// guide for a left, right or centre x, a horizontal one for a top, bottom or
// centre y, drawn in the not-xor mix so that drawing one again removes it.

#include <cstdlib>
#include <optional>

#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kAlignmentGuidesShown = 1u << 9;  // preference word 2
constexpr int kAlignmentGuideTolerance = 3;          // dots, inclusive
constexpr int kAlignmentGuideStyle = 2;              // dashed

bool AlignmentGuidesOn()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[2] & kAlignmentGuidesShown) != 0;
}

bool AlignmentGuideNear(int32_t a, int32_t b)
{
    return std::abs(a - b) <= kAlignmentGuideTolerance;
}

// One guide found in page dots, relative to the page origin.
struct AlignmentGuideFound {
    bool found = false;
    POINT start{};
    POINT end{};
};

// The moving rectangle and the guides found for it so far.
struct AlignmentGuideSearch {
    int32_t left, top, right, bottom, centreX, centreY;
    AlignmentGuideFound vertical;
    AlignmentGuideFound horizontal;

    bool Done() const { return vertical.found && horizontal.found; }

    // An object's edges; the vertical test first, the horizontal second. A
    // guide runs from the moving rectangle to the object's first edge.
    void Test(const FormObjectBehaviour::GuideEdges& object)
    {
        const RECT& r = object.edges;
        if (!vertical.found) {
            int32_t x = 0;
            bool hit = true;
            if (AlignmentGuideNear(r.left, left))
                x = left;
            else if (object.farX && AlignmentGuideNear(r.right, right))
                x = right;
            else if (object.farX && AlignmentGuideNear((r.left + r.right) / 2, centreX))
                x = centreX;
            else
                hit = false;
            if (hit)
                vertical = {true, {x, top}, {x, r.top}};
        }
        if (!horizontal.found) {
            int32_t y = 0;
            bool hit = true;
            if (AlignmentGuideNear(r.top, top))
                y = top;
            else if (object.farY && AlignmentGuideNear(r.bottom, bottom))
                y = bottom;
            else if (object.farY && AlignmentGuideNear((r.top + r.bottom) / 2, centreY))
                y = centreY;
            else
                hit = false;
            if (hit)
                horizontal = {true, {left, y}, {r.left, y}};
        }
    }
};

void DrawAlignmentGuide(CDravikDoc& doc, CDC& dc, const AlignmentGuideLine& guide)
{
    dc.MoveTo(guide.start);
    doc.DrawingPoint = guide.start;
    doc.DrawStyledLine(dc, guide.end, kAlignmentGuideStyle, 1);
}

void SelectAlignmentGuidePen(CDC& dc, AlignmentGuidePen& pen)
{
    if (pen.selected)
        return;
    pen.previousRop = dc.SetROP2(R2_NOTXORPEN);
    pen.previousPen = dc.SelectObject(&pen.pen);
    pen.selected = true;
}

}  // namespace

void ViewPlanesAndGrids::RestoreAlignmentGuidePen(CDC& dc, AlignmentGuidePen& pen)
{
    if (!pen.selected)
        return;
    dc.SetROP2(pen.previousRop);
    dc.SelectObject(pen.previousPen);
    pen.selected = false;
}

void ViewPlanesAndGrids::EraseAlignmentGuides(CDravikDoc& doc, CDC& dc, bool found, int which, AlignmentGuidePen& pen)
{
    if (found || horizontalGuide.drawn || verticalGuide.drawn || which == 2)
        SelectAlignmentGuidePen(dc, pen);
    if ((which == 0 || which == 2) && horizontalGuide.drawn) {
        DrawAlignmentGuide(doc, dc, horizontalGuide);
        horizontalGuide.drawn = false;
    }
    if ((which == 1 || which == 2) && verticalGuide.drawn) {
        DrawAlignmentGuide(doc, dc, verticalGuide);
        verticalGuide.drawn = false;
    }
}

void ViewPlanesAndGrids::EraseAlignmentGuides(CDravikDoc& doc, CDC& dc)
{
    if (!horizontalGuide.drawn && !verticalGuide.drawn)
        return;
    AlignmentGuidePen pen;
    EraseAlignmentGuides(doc, dc, false, 2, pen);
    RestoreAlignmentGuidePen(dc, pen);
}

void ViewPlanesAndGrids::ShowAlignmentGuides(CDC& dc, CDravikDoc& doc, const RECT& rect)
{
    if (!AlignmentGuidesOn())
        return;
    // The rectangle and the other objects are page dots from the page
    // origin; the origin is added once, when a guide goes to the display.
    AlignmentGuideSearch search{rect.left, rect.top, rect.right, rect.bottom,
                                (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, {}, {}};
    // The first guide found stands: the kinds are searched in this order.
    const auto kinds = doc.ObjectLists.ListsInOrder({KindText, KindDataBox, KindImage, KindBox, KindLine, KindCircle});
    for (const auto& kind : kinds) {
        const CObject* moving = view_.selectedKind == kind.behaviour.Kind() ? view_.trackedObject : nullptr;
        for (const CObject* object : kind.list.AnyObjects()) {
            if (search.Done())
                break;
            if (object == moving)
                continue;
            if (const std::optional<FormObjectBehaviour::GuideEdges> edges = kind.behaviour.GuideEdgesOf(*object))
                search.Test(*edges);
        }
    }

    const POINT origin{MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY)};
    AlignmentGuidePen pen;
    const auto update = [&](AlignmentGuideLine& guide, const AlignmentGuideFound& found, int which) {
        AlignmentGuideLine next;
        if (found.found) {
            next.start = {found.start.x + origin.x, found.start.y + origin.y};
            next.end = {found.end.x + origin.x, found.end.y + origin.y};
            view_.rotation.DesignRectToDisplay(doc, next.start, next.end);
            next.drawn = true;
        }
        // A guide already showing where it belongs stays; drawing it again
        // would take it away.
        if (guide.drawn && next.drawn && CPoint(guide.start) == CPoint(next.start) &&
            CPoint(guide.end) == CPoint(next.end))
            return;
        EraseAlignmentGuides(doc, dc, found.found, which, pen);
        if (next.drawn) {
            SelectAlignmentGuidePen(dc, pen);
            DrawAlignmentGuide(doc, dc, next);
            guide = next;
        }
    };
    update(horizontalGuide, search.horizontal, 0);
    update(verticalGuide, search.vertical, 1);
    RestoreAlignmentGuidePen(dc, pen);
}
