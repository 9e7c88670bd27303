// The line, box, circle and path objects of a form on the PDF page: their
// geometry for the record, the look their conditions choose, the passes of
// their fill and border, and their repeats.
#include "model/MeasurementValues.h"
#include "data/ConditionEvaluation.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "core/MilliDotsToDots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

DotPoint ShiftedShapePoint(DotPoint p, DotPoint by) { return {p.x + by.x, p.y + by.y}; }

DotPoint ShapeCopyShift(DotPoint copy, DotPoint own) { return {copy.x - own.x, copy.y - own.y}; }

// The design file numbers a circle's quarters 1 top left, 2 top right,
// 4 bottom left, 8 bottom right; the drawing numbers them by angle:
// 1 270-360 (bottom right), 2 0-90 (top right), 4 180-270 (bottom left),
// 8 90-180 (top left).
int CircleQuarterMaskForDrawing(int designQuarters)
{
    // Design quarters 1 and 4, the left half, add up to 5 and become 8 + 4 = 12.
    int mask = 0;
    if (designQuarters & 1)
        mask |= 8;
    if (designQuarters & 2)
        mask |= 2;
    if (designQuarters & 4)
        mask |= 4;
    if (designQuarters & 8)
        mask |= 1;
    return mask;
}

// The design file keeps the sector fills left, top, right, bottom; the
// drawing takes them by angle from 225 degrees: bottom, right, top, left.
void CircleSectorsForDrawing(const area_fill (&design)[4], int designMask, CircleGeometry& circle)
{
    // Fills and mask bits are reversed together, so each fill keeps its own bit: the left sector,
    // design index 0 and bit 1, moves to index 3 and bit 8.
    circle.quadrantMask = 0;
    for (int i = 0; i < 4; ++i) {
        circle.quadrants[i] = design[3 - i];
        if (designMask & (1 << (3 - i)))
            circle.quadrantMask |= 1 << i;
    }
}

}  // namespace

// Asks the element conditions for the row that applies. The index belongs to the array the
// evaluation hands back in found, which need not be the one passed in, so the row is read from
// there. The row is a pointer into that array, not a copy, and stays null when the result is
// false.
bool CPDFGenerator::FindShapeActionRow(OCArray<cfe_condition>& conditions, const cfe_condition*& row) const
{
    row = nullptr;
    if (elementConditions == nullptr)
        return false;
    OCArray<cfe_condition>* found = nullptr;
    const int index = elementConditions->EvaluateElementConditions(&conditions, &found, false, lineDataConditions, false);
    if (index < 0 || found == nullptr)
        return false;
    row = &(*found)[index];
    return true;
}

DotPoint CPDFGenerator::PageDots(int32_t x, int32_t y, DotPoint origin) const
{
    // The grid origin is added before the conversion so that the sum is rounded once. The page
    // origin is already in dots and is added afterwards.
    return {MilliDotsToDots(x + doc_->GridOriginX) + origin.x, MilliDotsToDots(y + doc_->GridOriginY) + origin.y};
}

// Takes the object's reference point before conversion and returns the page position of each
// repeat, or an empty list when there are none. Callers compare these positions with their own
// reference point to get a shift.
std::vector<DotPoint> CPDFGenerator::RepeatPageDots(const FormRepeats& repeats, int32_t x, int32_t y,
                                                    DotPoint origin) const
{
    std::vector<DotPoint> out;
    if (repeats.count == 0)
        return out;
    for (const RepeatOrigin& o : RepeatOrigins(*doc_, repeats, x, y))
        out.push_back(PageDots(o.x, o.y, origin));
    return out;
}

// Resolves both ends, lets a condition row replace the look, then draws microtext or a plain line,
// with repeats. The returned value is that of the last drawing call, so an earlier result is
// overwritten.
int CPDFGenerator::DrawLineObject(CFormLine& line, DotPoint origin, bool /*staticList*/)
{
    OrvexDoc_struct& doc = *doc_;
    const int32_t x1 = ResolveValueUnit(doc, line.x1), y1 = ResolveValueUnit(doc, line.y1);
    const DotPoint start = PageDots(x1, y1, origin);
    const DotPoint end = PageDots(ResolveValueUnit(doc, line.x2), ResolveValueUnit(doc, line.y2), origin);

    int16_t width = line.width;
    int32_t style = line.lineStyle;
    int slot = line.colour.slot;
    int microFont = line.microtextSize;
    uint16_t microRepeats = static_cast<uint16_t>(line.microtextRepeats);
    int microSlot = slot;
    CString microText = line.microtext;
    const bool conditional = line.hasConditions != 0;
    if (conditional) {
        const cfe_condition* row = nullptr;
        // A line with conditions is left out when no row applies, unlike a box, which then keeps
        // its own look.
        if (!FindShapeActionRow(line.conditions, row) || row->element_visible == 0)
            return 0;
        width = row->line_thickness;
        style = row->line_style;
        slot = row->line_colour;
        // The row carries the microtext in fields named for other uses: the size in
        // text_form_value1, the repeats in text_form_value3 and the text itself in font_face. A
        // zero in text_form_value4 means the row's line colour.
        microFont = row->text_form_value1;
        microRepeats = static_cast<uint16_t>(row->text_form_value3);
        microSlot = row->text_form_value4 != 0 ? row->text_form_value4 : row->line_colour;
        microText = row->font_face;
    }

    const std::vector<DotPoint> copies = RepeatPageDots(line.repeats, x1, y1, origin);
    const auto copyEnds = [&](DotPoint copy) {
        // Both ends move by the same whole number of dots, so a copy keeps the exact length and
        // slope of the first line.
        const DotPoint shift = ShapeCopyShift(copy, start);
        return std::pair{ShiftedShapePoint(start, shift), ShiftedShapePoint(end, shift)};
    };

    // The object's own microtext style decides whether it is drawn as text.
    if (line.microtextSize != 0) {
        // The text is merged once, before the copies, so they repeat the same text.
        microText = MergeRecordText(microText, false);
        int result = DrawMicrotextLine(start, end, microFont, microRepeats, microSlot, microText);
        // Microtext chosen by a condition is drawn once, without the repeats. A plain line is
        // repeated in either case.
        if (!conditional)
            for (const DotPoint copy : copies) {
                const auto [a, b] = copyEnds(copy);
                result = DrawMicrotextLine(a, b, microFont, microRepeats, microSlot, microText);
            }
        return result;
    }

    // Checked only after the microtext, which needs no line width.
    if (width <= 0)
        return 0;
    int result = 0;
    // The first line and its copies are all drawn in one pass before the next pass begins, so a
    // separation pass follows the complete plain pass.
    for (const bool tinted : ShapePartPasses(ShapePart::Line, slot, width, false, false)) {
        result = DrawLineSegment(start, end, width, style, slot, tinted);
        for (const DotPoint copy : copies) {
            const auto [a, b] = copyEnds(copy);
            result = DrawLineSegment(a, b, width, style, slot, tinted);
        }
    }
    return result;
}

// Builds the geometry and look, lets a condition row override them, fixes the passes once and then
// draws the box and its repeats with those same passes. DrawCircleObject and DrawPathObject follow
// the same order.
int CPDFGenerator::DrawBoxObject(CFormBox& box, DotPoint origin, bool /*staticList*/)
{
    OrvexDoc_struct& doc = *doc_;
    const int32_t x = ResolveValueUnit(doc, box.x), y = ResolveValueUnit(doc, box.y);
    BoxGeometry g;
    g.topLeft = PageDots(x, y, origin);
    // The far corner is rounded from the sum, not from its parts.
    g.bottomRight = PageDots(x + ResolveValueUnit(doc, box.width), y + ResolveValueUnit(doc, box.height), origin);
    g.cornerMask = box.cornerMask;
    g.radius = box.radius;
    g.diagonals = box.diagonals;
    g.sideMask = box.areaMask;
    for (int i = 0; i < 4; ++i)
        g.sides[i] = box.fills[i];
    ShapeLook look{box.borderWidth, box.lineStyle, box.lineColour.slot, box.fillColour.slot, box.filled != 0};
    bool patterned = AnyAreaShaded(box.fills);
    bool fillWanted = patterned || look.filled;

    // A box whose conditions give no row keeps its own look.
    const cfe_condition* row = nullptr;
    if (box.hasConditions != 0 && FindShapeActionRow(box.conditions, row)) {
        if (row->element_visible == 0)
            return 0;
        look = {row->line_thickness, row->line_style, row->line_colour, row->fill_colour, row->fill_flag != 0};
        // A pattern from the row covers the whole box: the four areas get the same shade, and 15
        // sets the four mask bits so that none is left out.
        if (row->fill_type != 0) {
            for (area_fill& side : g.sides)
                side = {row->fill_type, row->shading, 0};
            g.sideMask = 15;
        }
        // From here the row alone decides whether the box counts as patterned. Shaded areas of the
        // box itself no longer ask for a fill if the row has neither a pattern nor the fill flag.
        patterned = row->fill_type != 0;
        fillWanted = patterned || look.filled;
    }

    // An empty list means the part is not drawn. ShapePartPasses can also return one for a wanted
    // fill or border while separations are suppressed.
    const std::vector<bool> fillPasses =
        fillWanted ? ShapePartPasses(ShapePart::Fill, look.fillSlot, look.width, patterned, look.filled)
                   : std::vector<bool>{};
    const std::vector<bool> borderPasses =
        look.width > 0 ? ShapePartPasses(ShapePart::Border, look.borderSlot, look.width, false, false)
                       : std::vector<bool>{};
    int result = 0;
    // Fill passes run before border passes, so the border stays visible over the edge of the fill.
    const auto drawAt = [&](const BoxGeometry& at) {
        for (const bool tinted : fillPasses)
            result = DrawBoxShape(at, look, true, tinted);
        for (const bool tinted : borderPasses)
            result = DrawBoxShape(at, look, false, tinted);
    };
    drawAt(g);
    // Without a pass the copies would draw nothing, so their positions are not worked out.
    if (fillPasses.empty() && borderPasses.empty())
        return result;
    for (const DotPoint copy : RepeatPageDots(box.repeats, x, y, origin)) {
        // The corners move together instead of being converted again, which keeps the size in
        // dots. With the top left at 100, 200 and a copy at 400, 200 the shift is 300, 0, and a
        // far corner at 180, 260 goes to 480, 260.
        const DotPoint shift = ShapeCopyShift(copy, g.topLeft);
        BoxGeometry at = g;
        at.topLeft = ShiftedShapePoint(g.topLeft, shift);
        at.bottomRight = ShiftedShapePoint(g.bottomRight, shift);
        drawAt(at);
    }
    return result;
}

int CPDFGenerator::DrawCircleObject(CFormCircle& circle, DotPoint origin, bool /*staticList*/)
{
    OrvexDoc_struct& doc = *doc_;
    const int32_t cx = ResolveValueUnit(doc, circle.centreX), cy = ResolveValueUnit(doc, circle.centreY);
    CircleGeometry g;
    g.centre = PageDots(cx, cy, origin);
    // The radius is a length, not a position, so it is converted without the grid and page
    // origins.
    g.radius = MilliDotsToDots(ResolveValueUnit(doc, circle.radius));
    g.quarterMask = CircleQuarterMaskForDrawing(circle.quarters);
    g.diagonals = circle.diagonals;
    CircleSectorsForDrawing(circle.fills, circle.sectorMask, g);
    ShapeLook look{circle.width, circle.lineStyle, circle.penColour.slot, circle.fillColour.slot, circle.filled != 0};
    bool patterned = AnyAreaShaded(circle.fills);
    bool fillWanted = patterned || look.filled;

    const cfe_condition* row = nullptr;
    if (circle.hasConditions != 0) {
        // As with a line, conditions that give no row leave the circle out.
        if (!FindShapeActionRow(circle.conditions, row) || row->element_visible == 0)
            return 0;
        look = {row->line_thickness, row->line_style, row->line_colour, row->fill_colour, row->fill_flag != 0};
        if (row->fill_type != 0) {
            // The row's pattern replaces the shades of the four sectors, and the mask of 15 turns
            // all of them on.
            for (area_fill& quadrant : g.quadrants)
                quadrant = {row->fill_type, row->shading, 0};
            g.quadrantMask = 15;
        }
        patterned = row->fill_type != 0;
        fillWanted = patterned || look.filled;
    }

    // The design view shades the four sectors between the diagonals even
    // when only one diagonal is drawn; the page shows what the view shows.
    CircleGeometry fillGeometry = g;
    // Only the fill geometry is changed. A circle with diagonals 1 is filled as if it had 3, while
    // its border pass still uses 1.
    if (fillGeometry.diagonals != 0)
        fillGeometry.diagonals = 3;

    const std::vector<bool> fillPasses =
        fillWanted ? ShapePartPasses(ShapePart::Fill, look.fillSlot, look.width, patterned, look.filled)
                   : std::vector<bool>{};
    const std::vector<bool> borderPasses =
        look.width > 0 ? ShapePartPasses(ShapePart::Border, look.borderSlot, look.width, false, false)
                       : std::vector<bool>{};
    int result = 0;
    const auto drawAt = [&](DotPoint centre) {
        // Both geometries must move together, or fill and border would part. The repeat positions
        // are centres on the page already, so no shift is needed and overwriting g.centre loses
        // nothing.
        fillGeometry.centre = centre;
        g.centre = centre;
        for (const bool tinted : fillPasses)
            result = DrawCircleShape(fillGeometry, look, true, tinted);
        for (const bool tinted : borderPasses)
            result = DrawCircleShape(g, look, false, tinted);
    };
    drawAt(g.centre);
    if (fillPasses.empty() && borderPasses.empty())
        return result;
    for (const DotPoint copy : RepeatPageDots(circle.repeats, cx, cy, origin))
        drawAt(copy);
    return result;
}

int CPDFGenerator::DrawPathObject(CFormPath& path, DotPoint origin, bool /*staticList*/)
{
    // Leaves before the first point is read, which serves below as the reference for the repeats.
    if (path.points.empty())
        return 0;
    OrvexDoc_struct& doc = *doc_;
    PathGeometry g;
    g.closed = path.closed != 0;
    g.startCap = path.settingG;
    g.endCap = path.settingH;
    for (const path_point& p : path.points) {
        const DotPoint at = PageDots(ResolveValueUnit(doc, p.x), ResolveValueUnit(doc, p.y), origin);
        // Only the value 1 marks a corner as rounded; other values give a sharp one.
        g.points.push_back({at, p.rounded == 1, static_cast<int16_t>(p.kind), p.distance});
    }
    // The repeats need the first point before conversion. The same point in dots is
    // g.points[0].at, from which the shift of each copy is measured.
    const int32_t firstX = ResolveValueUnit(doc, path.points[0].x);
    const int32_t firstY = ResolveValueUnit(doc, path.points[0].y);
    ShapeLook look{path.width, path.lineStyle, path.penColour.slot, path.fillColour.slot, path.filled != 0};
    area_fill shade{path.fillPattern, path.shadePercent, 0};
    bool patterned = shade.pattern != 0;

    const cfe_condition* row = nullptr;
    if (path.hasConditions != 0) {
        // A path with conditions also needs a visible row to be drawn at all.
        if (!FindShapeActionRow(path.conditions, row) || row->element_visible == 0)
            return 0;
        look = {row->line_thickness, row->line_style, row->line_colour, row->fill_colour, row->fill_flag != 0};
        if (row->fill_type != 0)
            shade = {row->fill_type, row->shading, 0};
        patterned = row->fill_type != 0;
    }
    const bool fillWanted = patterned || look.filled;

    const std::vector<bool> fillPasses =
        fillWanted ? ShapePartPasses(ShapePart::PathFill, look.fillSlot, look.width, patterned, look.filled)
                   : std::vector<bool>{};
    const std::vector<bool> borderPasses =
        look.width > 0 ? ShapePartPasses(ShapePart::Border, look.borderSlot, look.width, false, false)
                       : std::vector<bool>{};
    int result = 0;
    // The shade is handed to the border passes too, but DrawPathShape reads it only when filling.
    const auto drawAt = [&](const PathGeometry& at) {
        for (const bool tinted : fillPasses)
            result = DrawPathShape(at, look, shade, true, tinted);
        for (const bool tinted : borderPasses)
            result = DrawPathShape(at, look, shade, false, tinted);
    };
    drawAt(g);
    if (fillPasses.empty() && borderPasses.empty())
        return result;
    for (const DotPoint copy : RepeatPageDots(path.repeats, firstX, firstY, origin)) {
        const DotPoint shift = ShapeCopyShift(copy, g.points[0].at);
        // Each copy starts again from the unshifted path, so shifts do not add up from one repeat
        // to the next, and the corner settings come along unchanged.
        PathGeometry at = g;
        for (PathPoint& p : at.points)
            p.at = ShiftedShapePoint(p.at, shift);
        drawAt(at);
    }
    return result;
}
