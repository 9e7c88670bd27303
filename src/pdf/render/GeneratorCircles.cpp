/*
 * Draws a circle into the PDF, either its outline with the diagonals or its fill with the shaded
 * sectors, as the fillPass argument of DrawCircleShape chooses. The geometry stays in whole dots
 * and is turned into points only in the arguments of the PDF calls. Outlines are looked up by
 * quarter mask in two arc tables, while shades go through DrawQuadrantPie, which sets the fill
 * colour before it draws. Angles are in degrees, with a sweep of 90 for one quarter.
 */
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "units/Length.h"

namespace {


double CirclePoints(int32_t dots) { return Length::FromDots(dots).Points(); }

// Arcs of a partial outline by quarter mask: start and sweep of each arc.
struct QuarterArc {
    int mask;
    double start;
    double sweep;
};
// Neighbouring quarters are joined into one arc: mask 1 | 2 starts at 270 and sweeps 180, through
// 360 and on to 90. The opposite pairs 1 | 8 and 2 | 4 have no row, since no single arc covers
// them.
constexpr QuarterArc kQuarterArcs[] = {
    {1 | 2 | 4, 180, 270}, {1 | 2 | 8, 270, 270}, {2 | 4 | 8, 0, 270}, {1 | 4 | 8, 90, 270},
    {1 | 2, 270, 180},     {2 | 8, 0, 180},       {4 | 8, 90, 180},   {1 | 4, 180, 180},
};
constexpr QuarterArc kSingleQuarters[] = {{1, 270, 90}, {4, 180, 90}, {8, 90, 90}, {2, 0, 90}};

bool AllQuadrantsAlike(const CircleGeometry& circle)
{
    return SameShadeRecord(circle.quadrants[0], circle.quadrants[1]) &&
           SameShadeRecord(circle.quadrants[1], circle.quadrants[2]) &&
           SameShadeRecord(circle.quadrants[2], circle.quadrants[3]);
}

}  // namespace

void CPDFGenerator::DrawCircleDiagonals(const CircleGeometry& circle)
{
    // The reach is an offset on both axes: with centre 100,100 and a reach of 70, bit 2 draws from
    // 30,30 to 170,170 and bit 1 from 30,170 to 170,30.
    const int32_t k = CircleDiagonalReach(circle.radius);
    const int32_t cx = circle.centre.x, cy = circle.centre.y;
    if (circle.diagonals & 2)
        pdf_.DPLDrawLine(CirclePoints(cx - k), CirclePoints(cy - k), CirclePoints(cx + k), CirclePoints(cy + k));
    if (circle.diagonals & 1)
        pdf_.DPLDrawLine(CirclePoints(cx - k), CirclePoints(cy + k), CirclePoints(cx + k), CirclePoints(cy - k));
}

// Returns 0 and draws nothing when the record has no pattern or its shade gives no colour, so
// whatever lies below stays visible.
int CPDFGenerator::DrawQuadrantPie(double start, double sweep, int slot, const area_fill& shade,
                                   const CircleGeometry& circle)
{
    if (shade.pattern == 0)
        return 0;
    if (ApplyShadedFillColor({shade.pattern, shade.percent}, slot, 0, 0) == 0)
        return 0;
    const double cx = CirclePoints(circle.centre.x), cy = CirclePoints(circle.centre.y);
    const double r = CirclePoints(circle.radius);
    // A full turn would start and end at the same angle, so it is drawn as a circle instead of an
    // arc.
    if (sweep >= 360)
        return pdf_.DPLDrawCircle(cx, cy, r, 1);
    return pdf_.DPLDrawArc(cx, cy, r, NormalizeAngle(start), start + sweep, 1, 1);
}

int CPDFGenerator::DrawCircleShape(const CircleGeometry& circle, const ShapeLook& look, bool fillPass, bool tinted)
{
    const int32_t cx = circle.centre.x, cy = circle.centre.y;
    if (!fillPass) {
        if (look.width <= 0 || !SetupShapeStroke(look, tinted))
            return 0;
        int result = 0;
        if ((circle.quarterMask & 15) == 15) {
            result = pdf_.DPLDrawCircle(CirclePoints(cx), CirclePoints(cy), CirclePoints(circle.radius), 0);
        } else {
            // A joined arc is preferred because it strokes neighbouring quarters without a break.
            // Mask 9 (1 | 8) matches no row and becomes two single arcs; mask 0 draws no arc, yet
            // the diagonals still follow.
            const QuarterArc* whole = nullptr;
            for (const QuarterArc& arc : kQuarterArcs)
                if ((circle.quarterMask & 15) == arc.mask)
                    whole = &arc;
            if (whole != nullptr) {
                result = ArcOrCircle(whole->start, whole->sweep, 0, cx, cy, circle.radius);
            } else {
                for (const QuarterArc& arc : kSingleQuarters)
                    if (circle.quarterMask & arc.mask)
                        result = ArcOrCircle(arc.start, arc.sweep, 0, cx, cy, circle.radius);
            }
        }
        DrawCircleDiagonals(circle);
        return result;
    }

    ClearLineWidth();
    const int32_t tint = FillTint(look.fillSlot, tinted);
    if (separationSuppress && tint > 0 && FillColorIsWhite(look.fillSlot))
        return 0;
    int result = 0;
    // The fill goes under the shaded quadrants, as a box's fill goes under
    // its shaded sides.
    if (look.filled) {
        ApplyObjectFill(look.fillSlot, tint);
        result = pdf_.DPLDrawCircle(CirclePoints(cx), CirclePoints(cy), CirclePoints(circle.radius), 1);
    }
    // Four equal records need no sectors; one disc gives the same picture without seams.
    const bool wholeDisc = (circle.quadrantMask == 0 || circle.quadrantMask == 15) && AllQuadrantsAlike(circle);
    // Without diagonals there are no sectors to tell apart, so the first record shades the whole
    // disc, but only if no solid fill was drawn. Equal records are laid over the fill as well.
    if (wholeDisc || circle.diagonals == 0) {
        if (!look.filled || wholeDisc)
            result = DrawQuadrantPie(0, 360, look.borderSlot, circle.quadrants[0], circle) | result;
        return result;
    }
    // The bitwise or keeps the result non-zero once a part was drawn and, unlike a logical or,
    // never skips a call.
    for (const CircleSector& sector : CircleShadeSectors(circle.diagonals, circle.quadrants))
        result = DrawQuadrantPie(sector.start, sector.sweep, look.borderSlot, circle.quadrants[sector.record], circle) |
                 result;
    return result;
}
