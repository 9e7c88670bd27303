// Guides where a tracked rectangle lines up with other objects: a vertical
// guide for a left, right or centre x, a horizontal one for a top, bottom or
// centre y, drawn in the not-xor mix so that drawing one again removes it.

#include <cstdlib>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormText.h"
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

    // An object with edges; the vertical test first, the horizontal second.
    void TestRect(const RECT& r)
    {
        if (!vertical.found) {
            int32_t x = 0;
            bool hit = true;
            if (AlignmentGuideNear(r.left, left))
                x = left;
            else if (AlignmentGuideNear(r.right, right))
                x = right;
            else if (AlignmentGuideNear((r.left + r.right) / 2, centreX))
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
            else if (AlignmentGuideNear(r.bottom, bottom))
                y = bottom;
            else if (AlignmentGuideNear((r.top + r.bottom) / 2, centreY))
                y = centreY;
            else
                hit = false;
            if (hit)
                horizontal = {true, {left, y}, {r.left, y}};
        }
    }

    // A line: its start first; its end and middle only across its run.
    void TestLine(const CFormLine& line)
    {
        const int32_t x1 = line.startXDots, y1 = line.startYDots, x2 = line.endXDots, y2 = line.endYDots;
        if (!vertical.found) {
            int32_t x = 0;
            bool hit = true;
            if (AlignmentGuideNear(x1, left))
                x = left;
            else if (line.orientation != CFormLine::Vertical && AlignmentGuideNear(x2, right))
                x = right;
            else if (line.orientation != CFormLine::Vertical && AlignmentGuideNear((x1 + x2) / 2, centreX))
                x = centreX;
            else
                hit = false;
            if (hit)
                vertical = {true, {x, top}, {x, y1}};
        }
        if (!horizontal.found) {
            int32_t y = 0;
            bool hit = true;
            if (AlignmentGuideNear(y1, top))
                y = top;
            else if (line.orientation != CFormLine::Horizontal && AlignmentGuideNear(y2, bottom))
                y = bottom;
            else if (line.orientation != CFormLine::Horizontal && AlignmentGuideNear((y1 + y2) / 2, centreY))
                y = centreY;
            else
                hit = false;
            if (hit)
                horizontal = {true, {left, y}, {x1, y}};
        }
    }
};

template <typename T, typename RectOf>
void AlignmentGuideScan(AlignmentGuideSearch& search, FormObjectList<T>& list, const CObject* moving, RectOf rectOf)
{
    for (T* object : list.Objects()) {
        if (search.Done())
            return;
        if (object != moving)
            search.TestRect(rectOf(*object));
    }
}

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
    const auto moving = [this](int kind) -> const CObject* {
        return view_.selectedKind == kind ? view_.trackedObject : nullptr;
    };
    const auto placed = [](const CFormText& text) { return text.placedRect; };
    AlignmentGuideScan(search, doc.ListOf<CFormText>(), moving(KindText), placed);
    AlignmentGuideScan(search, doc.ListOf<CFormDataBox>(), moving(KindDataBox), placed);
    AlignmentGuideScan(search, doc.ListOf<CFormImage>(), moving(KindImage), [](const CFormImage& i) { return i.objectRect; });
    AlignmentGuideScan(search, doc.ListOf<CFormBox>(), moving(KindBox), [](const CFormBox& b) { return b.objectRect; });
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects()) {
        if (search.Done())
            break;
        if (line != moving(KindLine))
            search.TestLine(*line);
    }
    AlignmentGuideScan(search, doc.ListOf<CFormCircle>(), moving(KindCircle), [](const CFormCircle& c) {
        return RECT{c.centreXDots - c.radiusDots, c.centreYDots - c.radiusDots, c.centreXDots + c.radiusDots,
                    c.centreYDots + c.radiusDots};
    });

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
