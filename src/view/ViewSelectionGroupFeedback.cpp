// The marks of the group selection: a grey marquee around the members and
// eight handles on it.

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/HandleSizeToLogical.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"
#include "units/Length.h"

namespace {

// Draws and removes the marks around a group selection. DrawGroupSelectionFeedback is the entry
// point: on a recompute it clears the old marks, rebuilds doc.GroupRect from the members and draws
// handles, then marquee. Both are laid out from doc.GroupRect through GroupMarqueeRect, and an
// empty rectangle there stands for no marks on screen. The handles are drawn in R2_NOTXORPEN, so
// drawing them again at the same place takes them away, while the marquee is erased by painting it
// white.
constexpr COLORREF kGroupMarqueeGrey = 0xC0C0C0;
// The selection kind of a group in the status panes.
constexpr int kGroupFeedbackKind = 13;

bool IsEmptyGroupRect(const RECT& r) { return CRect(r).IsRectEmpty(); }

// The group rectangle with 6 pixels around it, turned with the view.
RECT GroupMarqueeRect(const CDravikView& view, const CDC& dc, const CDravikDoc& doc)
{
    // Pixels become logical units here, so the gap looks the same at any zoom. DPtoLP can return
    // negative sizes when an axis is flipped, and a negative inflation would shrink the rectangle,
    // hence the std::abs below.
    SIZE margin{6, 6};
    dc.DPtoLP(&margin);
    CRect around(doc.GroupRect);
    around.InflateRect(std::abs(margin.cx), std::abs(margin.cy));
    return view.hitTesting.DisplayedRect(doc, around, true);
}

// The union of the members' display rectangles.
RECT UnionOfMemberRects(const CDravikDoc& doc)
{
    CRect all;
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    for (int i = 0; i < members.GetSize(); ++i) {
        const RECT* rect = DisplayRectOf(members[i].object, members[i].kind);
        // A member without a display rectangle is left out; if no member has one, the union stays
        // empty and no marks are drawn.
        if (!rect)
            continue;
        if (all.IsRectEmpty())
            all = CRect(*rect);
        else
            all.UnionRect(all, CRect(*rect));
    }
    return all;
}

}  // namespace

// Pen, brush and raster mode are the caller's; Rectangle also fills its inside with the current
// brush, so a hollow frame needs a null brush selected.
void ViewSelection::DrawGroupMarquee(CDC& dc, CDravikDoc& doc)
{
    const RECT r = GroupMarqueeRect(view_, dc, doc);
    dc.Rectangle(&r);
}

void ViewSelection::EraseGroupMarquee(CDC& dc, CDravikDoc& doc)
{
    if (IsEmptyGroupRect(doc.GroupRect))
        return;
    CPen black(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    // R2_WHITE ignores the pen colour, so what counts is the pen width of 3, which must match the
    // grey pen that drew the marquee.
    const int oldRop = dc.SetROP2(R2_WHITE);
    DrawGroupMarquee(dc, doc);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
    // Emptied last, because DrawGroupMarquee still reads it.
    doc.GroupRect = {};
}

void ViewSelection::DrawGroupHandles(CDC& dc, CDravikDoc& doc, bool record)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    SIZE half{5, 5};
    HandleSizeToLogical(dc, half);
    SIZE pixel{1, 1};
    dc.DPtoLP(&pixel);
    // A pixel can convert to 0 logical units; the extra edge must stay at least 1.
    const int o = std::max<int>(std::abs(pixel.cx), 1);
    const int h = half.cx;
    const RECT r = GroupMarqueeRect(view_, dc, doc);
    const int hw = (r.right - r.left) / 2;
    const int hh = (r.bottom - r.top) / 2;
    // Which way each handle reaches its extra pixel: +1 right or down, -1 left or up.
    const auto handleAt = [&](POINT c, int towardX, int towardY) {
        // With c.x 100, h 5 and o 1, towardX 1 gives 95 to 106 and towardX -1 gives 94 to 105.
        RECT handle{c.x - h, c.y - h, c.x + h, c.y + h};
        (towardX > 0 ? handle.right : handle.left) += towardX * o;
        (towardY > 0 ? handle.bottom : handle.top) += towardY * o;
        return handle;
    };
    // The order is left, top, right, bottom, then the corners clockwise from top left. A handle's
    // position here is both the number given to DrawHandle and its index in handleRects, so the
    // order must not change.
    std::vector<RECT> handles = {
        handleAt({r.left, r.bottom - hh}, 1, 1),
        handleAt({r.left + hw, r.top}, 1, 1),
        handleAt({r.right, r.top + hh}, -1, -1),
        handleAt({r.right - hw, r.bottom}, -1, -1),
    };
    // On a small group a corner's centre would fall on a middle handle, so the corners are
    // dropped. With h 5, hw and hh must be at least 6.
    if (h < hw && h < hh) {
        handles.push_back(handleAt({r.left, r.top}, 1, 1));
        handles.push_back(handleAt({r.right, r.top}, -1, 1));
        handles.push_back(handleAt({r.right, r.bottom}, -1, -1));
        handles.push_back(handleAt({r.left, r.bottom}, 1, -1));
    }
    if (record)
        view_.hitTesting.handleRects.clear();
    for (size_t i = 0; i < handles.size(); ++i) {
        if (record)
            view_.hitTesting.handleRects.push_back(handles[i]);
        DrawHandle(dc, handles[i], static_cast<int>(i));
    }
    dc.SelectObject(oldPen);
    // Without record the handles are merely toggled; the hit-test list and the status panes keep
    // their contents.
    if (!record)
        return;
    view_.statusUpdates.ShowGroupTextFormat(doc, GetMainFrame());
    const RECT& g = doc.GroupRect;
    view_.statusUpdates.ShowPositionAndSize(doc, Length::FromDots(g.left).MilliDots(), Length::FromDots(g.top).MilliDots(),
                                            Length::FromDots(g.right - g.left).MilliDots(),
                                            Length::FromDots(g.bottom - g.top).MilliDots(), 0, kGroupFeedbackKind, false,
                                            false);
}

void ViewSelection::DrawGroupSelectionFeedback(CDC& dc, CDravikDoc& doc, bool recompute, bool record)
{
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    if (recompute) {
        // Must run before GroupRect is replaced, since the old rectangle tells where the old marks
        // are. Passing false keeps the members.
        ClearGroupSelection(dc, doc, false);
        doc.GroupRect = UnionOfMemberRects(doc);
        if (!IsEmptyGroupRect(doc.GroupRect))
            DrawGroupHandles(dc, doc, true);
    } else {
        DrawGroupHandles(dc, doc, record);
    }
    // The handles are done, and the marquee is drawn in the caller's own raster mode.
    dc.SetROP2(oldRop);
    CPen grey(PS_SOLID, 3, kGroupMarqueeGrey);
    CPen* oldPen = dc.SelectObject(&grey);
    if (!IsEmptyGroupRect(doc.GroupRect))
        DrawGroupMarquee(dc, doc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void ViewSelection::ClearGroupSelection(CDC& dc, CDravikDoc& doc, bool empty)
{
    if (!IsEmptyGroupRect(doc.GroupRect)) {
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        const int oldRop = dc.SetROP2(R2_NOTXORPEN);
        view_.InvalidateObjectRect(dc, &doc.GroupRect);
        // The second drawing in R2_NOTXORPEN removes the handles. EraseGroupMarquee has to follow,
        // as it empties the rectangle the handles are placed by.
        DrawGroupHandles(dc, doc, false);
        dc.SetROP2(oldRop);
        dc.SelectObject(oldBrush);
        EraseGroupMarquee(dc, doc);
        view_.statusUpdates.ClearSelectionStatus();
    }
    if (empty) {
        // The frame's three text-style words and style block have no layout
        // in any record, so only the group list is emptied.
        doc.GroupMembers[0].RemoveAll();
        view_.selectedObject = nullptr;
        view_.trackedObject = nullptr;
    }
}

// Member 0 is the one whose size MakeGroupSameSize copies. The two members trade places and the
// others stay: A, B, C with index 2 becomes C, B, A.
void ViewSelection::MakeGroupKeyMember(CDC& dc, CDravikDoc& doc, int index)
{
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (index <= 0 || index >= members.GetSize())
        return;
    std::swap(members[0], members[index]);
    view_.InvalidateObjectRect(dc, &doc.GroupRect);
}
