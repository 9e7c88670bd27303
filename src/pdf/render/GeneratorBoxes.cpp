/*
 * Draws boxes with square or rounded corners: interior, shaded sides, border and diagonals.
 * DrawBoxShape is the entry and does one pass per call, either the fill or the stroke. Geometry
 * stays in whole dots and becomes points only in the library calls. FrameOf decides once for all
 * steps which corners are round, so fill, border and diagonals agree. Paths are built in the
 * library's current path, so each must be started, closed and drawn before the next begins.
 */
#include <cstdlib>

#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "units/Length.h"

namespace {


double BoxPoints(int32_t dots) { return Length::FromDots(dots).Points(); }

// Corners clockwise from the top-left, with their bits in the corner mask.
enum BoxCorner { kTopLeftCorner = 0, kTopRightCorner = 1, kBottomRightCorner = 2, kBottomLeftCorner = 3 };
// The mask counts the corners row by row, not clockwise, so bottom-right is 8 and bottom-left 4.
constexpr int kBoxCornerBits[4] = {1, 2, 8, 4};

// The box as drawn, y growing downwards. Radius and mask are both 0 when no corner is to be
// rounded, so testing either is enough.
struct BoxFrame {
    int32_t left, top, right, bottom;
    int32_t r;
    int mask;

    bool Rounded(int corner) const { return r > 0 && (mask & kBoxCornerBits[corner]) != 0; }
    DotPoint Corner(int corner) const
    {
        switch (corner) {
        case kTopLeftCorner:
            return {left, top};
        case kTopRightCorner:
            return {right, top};
        case kBottomRightCorner:
            return {right, bottom};
        default:
            return {left, bottom};
        }
    }
    // The centre lies one radius inside the box both ways: a top-left corner at 100, 100 with
    // radius 20 has it at 120, 120.
    DotPoint ArcCentre(int corner) const
    {
        const DotPoint c = Corner(corner);
        return {c.x + (corner == kTopLeftCorner || corner == kBottomLeftCorner ? r : -r),
                c.y + (corner == kTopLeftCorner || corner == kTopRightCorner ? r : -r)};
    }
    // The tangent points on the sides that arrive at and leave the corner
    // going clockwise.
    DotPoint Incoming(int corner) const
    {
        // For a top-right corner at 200, 100 with radius 20, the top side arrives at 180, 100 and
        // the right side leaves at 200, 120.
        const DotPoint c = Corner(corner);
        switch (corner) {
        case kTopLeftCorner:
            return {c.x, c.y + r};
        case kTopRightCorner:
            return {c.x - r, c.y};
        case kBottomRightCorner:
            return {c.x, c.y - r};
        default:
            return {c.x + r, c.y};
        }
    }
    DotPoint OutgoingOf(int corner) const
    {
        const DotPoint c = Corner(corner);
        switch (corner) {
        case kTopLeftCorner:
            return {c.x + r, c.y};
        case kTopRightCorner:
            return {c.x, c.y + r};
        case kBottomRightCorner:
            return {c.x - r, c.y};
        default:
            return {c.x, c.y - r};
        }
    }
    // The point of a rounded corner where neighbouring side regions meet and where a diagonal
    // ends. The offset always points into the box.
    DotPoint DiagonalPoint(int corner) const
    {
        const DotPoint offset = CornerDiagonalOffset(static_cast<int16_t>(r), right - left, bottom - top);
        const DotPoint c = Corner(corner);
        return {c.x + (corner == kTopLeftCorner || corner == kBottomLeftCorner ? offset.x : -offset.x),
                c.y + (corner == kTopLeftCorner || corner == kTopRightCorner ? offset.y : -offset.y)};
    }
};

BoxFrame FrameOf(const BoxGeometry& box)
{
    // A box smaller than 1.7 radii either way gets square corners, as the
    // design view draws it.
    const double fits = box.radius * 1.7;
    // Both directions must have room: radius 20 asks for about 34 dots, so a box of 200 by 30 is
    // drawn square.
    const bool roomy = std::abs(box.bottomRight.x - box.topLeft.x) >= fits
                       && std::abs(box.bottomRight.y - box.topLeft.y) >= fits;
    const bool rounded = box.cornerMask != 0 && box.radius != 0 && roomy;
    return {box.topLeft.x, box.topLeft.y, box.bottomRight.x, box.bottomRight.y, rounded ? box.radius : 0,
            rounded ? box.cornerMask : 0};
}

bool AllSidesShadedAlike(const BoxGeometry& box)
{
    // Three comparisons of neighbours are enough to cover the four sides.
    return SameShadeRecord(box.sides[0], box.sides[1]) && SameShadeRecord(box.sides[1], box.sides[2]) &&
           SameShadeRecord(box.sides[2], box.sides[3]);
}

bool AnySideShaded(const BoxGeometry& box)
{
    for (const area_fill& side : box.sides)
        if (side.pattern != 0)
            return true;
    return false;
}

ShadeRecord ShadeOf(const area_fill& fill) { return {fill.pattern, fill.percent}; }

}  // namespace

// Builds the outline clockwise but neither closes nor draws it, which is left to the caller. It
// starts where the top-left corner ends and handles that corner last, so its arc or line arrives
// back at the start.
void CPDFGenerator::AddBoxOutline(const BoxGeometry& box)
{
    const BoxFrame f = FrameOf(box);
    const auto line = [this](DotPoint p) { pdf_.DPLAddLineToPath(BoxPoints(p.x), BoxPoints(p.y)); };
    const DotPoint start = f.Rounded(kTopLeftCorner) ? f.OutgoingOf(kTopLeftCorner) : f.Corner(kTopLeftCorner);
    pdf_.DPLStartPath(BoxPoints(start.x), BoxPoints(start.y));
    for (const int corner : {kTopRightCorner, kBottomRightCorner, kBottomLeftCorner, kTopLeftCorner}) {
        if (!f.Rounded(corner)) {
            line(f.Corner(corner));
            continue;
        }
        line(f.Incoming(corner));
        const DotPoint centre = f.ArcCentre(corner);
        // The arc goes on from the incoming tangent point just reached, so the line to it must
        // come first.
        pdf_.DPLAddArcToPath(BoxPoints(centre.x), BoxPoints(centre.y), 90);
    }
}

void CPDFGenerator::DrawWholeBoxInterior(const BoxGeometry& box)
{
    const BoxFrame f = FrameOf(box);
    if (f.mask == 0) {
        // The last argument picks the painting, here and in DPLDrawPath: 1 fills, 0 strokes.
        pdf_.DPLDrawBox(BoxPoints(f.left), BoxPoints(f.top), BoxPoints(f.right - f.left), BoxPoints(f.bottom - f.top),
                        1);
        return;
    }
    AddBoxOutline(box);
    pdf_.DPLClosePath();
    pdf_.DPLDrawPath(1);
}

// Builds the closed region of `count` neighbouring sides clockwise from `firstSide`. Rounded
// corners at its two ends get only half their arc, 45 degrees, leaving the other half to the
// adjoining region.
void CPDFGenerator::AddSideRegionPath(const BoxGeometry& box, int firstSide, int count)
{
    const BoxFrame f = FrameOf(box);
    const auto line = [this](DotPoint p) { pdf_.DPLAddLineToPath(BoxPoints(p.x), BoxPoints(p.y)); };
    const auto arc = [this, &f](int corner, double sweep) {
        const DotPoint centre = f.ArcCentre(corner);
        pdf_.DPLAddArcToPath(BoxPoints(centre.x), BoxPoints(centre.y), sweep);
    };
    // Side s (0 left, 1 top, 2 right, 3 bottom) runs clockwise from corner
    // (s + 3) % 4 to corner s.
    const int startCorner = (firstSide + 3) % 4;
    if (f.Rounded(startCorner)) {
        const DotPoint d = f.DiagonalPoint(startCorner);
        pdf_.DPLStartPath(BoxPoints(d.x), BoxPoints(d.y));
        arc(startCorner, 45);
    } else {
        const DotPoint c = f.Corner(startCorner);
        pdf_.DPLStartPath(BoxPoints(c.x), BoxPoints(c.y));
    }
    for (int i = 0; i < count; ++i) {
        const int corner = (firstSide + i) % 4;
        if (!f.Rounded(corner)) {
            line(f.Corner(corner));
            continue;
        }
        line(f.Incoming(corner));
        arc(corner, i + 1 == count ? 45 : 90);
    }
    // An odd number of sides needs the box's centre as a further point. The top side alone runs
    // from top-left to top-right to the centre, a triangle. Left and top together run from
    // bottom-left over top-left to top-right, and closing the path draws the diagonal.
    if (count % 2 == 1)
        line({(f.left + f.right) / 2, (f.top + f.bottom) / 2});
    pdf_.DPLClosePath();
}

// Fills the interior first, then lays the side shades over it in the border colour; the reverse
// order would hide them.
int CPDFGenerator::DrawBoxSideRegions(const BoxGeometry& box, const ShapeLook& look, int32_t tint)
{
    int result = 0;
    if (look.filled) {
        ApplyObjectFill(look.fillSlot, tint);
        DrawWholeBoxInterior(box);
        result = 1;
    }
    // One path over the whole interior replaces the regions when all four sides share a shade.
    // With no sides in the mask, side 0's shade is used, provided some side has a pattern.
    if (box.sideMask == 0 || (box.sideMask == 15 && AllSidesShadedAlike(box))) {
        if ((box.sideMask != 0 || AnySideShaded(box)) &&
            ApplyShadedFillColor(ShadeOf(box.sides[0]), look.borderSlot, tint, 0) != 0) {
            DrawWholeBoxInterior(box);
            result = 1;
        }
        return result;
    }
    for (const SideRegion& region : BoxSideRegionGroups(box.sideMask, box.sides)) {
        // A shade that gives no fill colour skips its region, keeping the earlier result.
        if (ApplyShadedFillColor(ShadeOf(box.sides[region.firstSide]), look.borderSlot, tint, 0) == 0)
            continue;
        AddSideRegionPath(box, region.firstSide, region.count);
        result = pdf_.DPLDrawPath(1);
    }
    return result;
}

void CPDFGenerator::DrawBoxDiagonals(const BoxGeometry& box)
{
    // A diagonal ends on the curve of a rounded corner, not at the corner point outside it. Bit 2
    // runs from top-left to bottom-right, bit 1 from bottom-left to top-right.
    const BoxFrame f = FrameOf(box);
    const auto end = [&f](int corner) { return f.Rounded(corner) ? f.DiagonalPoint(corner) : f.Corner(corner); };
    const auto draw = [this](DotPoint a, DotPoint b) {
        pdf_.DPLDrawLine(BoxPoints(a.x), BoxPoints(a.y), BoxPoints(b.x), BoxPoints(b.y));
    };
    if (box.diagonals & 2)
        draw(end(kTopLeftCorner), end(kBottomRightCorner));
    if (box.diagonals & 1)
        draw(end(kBottomLeftCorner), end(kTopRightCorner));
}

// The fill pass must come before the stroke pass, or the interior would cover the inner half of
// the border. Answers 0 if the pass draws nothing.
int CPDFGenerator::DrawBoxShape(const BoxGeometry& box, const ShapeLook& look, bool fillPass, bool tinted)
{
    if (fillPass) {
        ClearLineWidth();
        const int32_t tint = FillTint(look.fillSlot, tinted);
        // When separations are suppressed, a white fill with a tint above 0 skips the whole pass,
        // side shades included.
        if (separationSuppress && tint > 0 && FillColorIsWhite(look.fillSlot))
            return 0;
        return DrawBoxSideRegions(box, look, tint);
    }
    // Without a width or a usable stroke the diagonals are left out too.
    if (look.width <= 0 || !SetupShapeStroke(look, tinted))
        return 0;
    const BoxFrame f = FrameOf(box);
    int result = 0;
    if (f.mask != 0) {
        // The border of a rounded box is stroked along its outline, whether
        // or not the box is also filled.
        AddBoxOutline(box);
        pdf_.DPLClosePath();
        result = pdf_.DPLDrawPath(0);
    } else {
        result = pdf_.DPLDrawBox(BoxPoints(f.left), BoxPoints(f.top), BoxPoints(f.right - f.left),
                                 BoxPoints(f.bottom - f.top), 0);
    }
    // The diagonals use the stroke set up for the border, and the answer stays that of the border.
    DrawBoxDiagonals(box);
    return result;
}
