/*
 * Draws small figures shared by the object kinds and turns a box's corner, diagonal and fill
 * settings to match a rotated view. Where a function selects a pen or brush, it puts the old one
 * back before its own object is destroyed, since GDI must not be left holding a deleted object.
 */
#include "model/StyledDrawing.h"

#include <new>

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "model/DesignPlacement.h"
#include "model/HandleSizeToLogical.h"

void FillAndStrokePath(CDC& dc)
{
    dc.EndPath();
    // FillPath uses up the path, yet StrokePath needs it too. The saved state includes the path,
    // so restoring it brings the path back for the second call.
    const int saved = dc.SaveDC();
    dc.FillPath();
    dc.RestoreDC(saved);
    dc.StrokePath();
}

bool DrawSelectionMarker(CDC& dc, CDravikDoc& doc, POINT a, POINT b, int index, bool recordOnly)
{
    const POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    SIZE half{5, 5};
    HandleSizeToLogical(dc, half);
    const CRect marker(middle.x - half.cx, middle.y - half.cy, middle.x + half.cx, middle.y + half.cy);
    OCArray<s_FormGroupElements>& selection = doc.GroupMembers[0];
    // An index outside the selection records nothing, but the marker can still be drawn.
    if (index >= 0 && index < selection.GetSize()) {
        int32_t* rect = selection[index].marker;
        rect[0] = marker.left - doc.GridOriginDotsX;
        rect[1] = marker.top - doc.GridOriginDotsY;
        rect[2] = marker.right - doc.GridOriginDotsX;
        rect[3] = marker.bottom - doc.GridOriginDotsY;
    }
    if (recordOnly)
        return true;
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    if (index == 0) {
        CBrush brush;
        if (!brush.CreateSolidBrush(kMarkerBrush)) {
            dc.SelectObject(oldPen);
            return false;
        }
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.Ellipse(&marker);
        dc.SelectObject(oldBrush);
    } else {
        CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Ellipse(&marker);
        dc.SelectObject(oldBrush);
    }
    dc.SelectObject(oldPen);
    return true;
}

namespace {

// Where each source bit goes for rotations 1, 2 and 3, in the order of the
// source bits 1, 2, 4, 8.
struct BitTurn {
    int to[4];
};
// Corner bits: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
constexpr BitTurn kCornerTurns[3] = {
    {{2, 8, 1, 4}},
    {{8, 4, 2, 1}},
    {{4, 1, 8, 2}},
};
// Fill places: 0 left, 1 top, 2 right, 3 bottom (mask bits 1, 2, 4, 8).
constexpr int kFillTurns[3][4] = {
    {1, 2, 3, 0},
    {2, 3, 0, 1},
    {3, 0, 1, 2},
};

// For rotation 1, mask 9 (top-left and bottom-right) gives 2 | 4 = 6, top-right and bottom-left.
int TurnBits(int mask, const BitTurn& turn)
{
    int result = 0;
    for (int i = 0; i < 4; ++i)
        if (mask & (1 << i))
            result |= turn.to[i];
    return result;
}

}  // namespace

void RotateBoxAttributesForDesign(const DesignPlacement* placement, int& cornerMask, int& diagonals, int& areaMask,
                                  area_fill (&fills)[4])
{
    // This also guards the table lookups below, which have rows for rotations 1 to 3 only.
    if (!placement || placement->rotation < 1 || placement->rotation > 3)
        return;
    const int r = placement->rotation - 1;
    cornerMask = TurnBits(cornerMask, kCornerTurns[r]);
    // A quarter turn either way swaps the two diagonals, while a half turn maps each onto itself.
    if (placement->rotation != 2)
        diagonals = ((diagonals & 1) << 1) | ((diagonals & 2) >> 1);
    // The fills move through a second array, since writing in place would overwrite a fill before
    // it is read. Places whose mask bit is clear come out zeroed. For rotation 1, mask 1 becomes 2
    // and the left fill moves to the top.
    area_fill turned[4] = {};
    int turnedMask = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(areaMask & (1 << i)))
            continue;
        const int to = kFillTurns[r][i];
        turned[to] = fills[i];
        turnedMask |= 1 << to;
    }
    for (int i = 0; i < 4; ++i)
        fills[i] = turned[i];
    areaMask = turnedMask;
}

bool DrawOutlineRect(CDC& dc, POINT a, POINT b, int distance, COLORREF colour)
{
    LOGBRUSH brush{};
    brush.lbColor = colour;
    CPen pen;
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &brush))
        return false;
    CPen* oldPen = dc.SelectObject(&pen);
    // The hollow brush keeps Rectangle from painting over what lies inside the outline.
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(a.x - distance, a.y - distance, b.x + distance, b.y + distance);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    return true;
}
