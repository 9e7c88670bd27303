/*
 * Keeps a straight line of a form: its record in the file, its measures and repeats, copying,
 * comparison and the change into a path. The end points are held twice, as unit values and as
 * whole dots. CalcBounds derives the dots from the unit values, trusting the stored orientation;
 * NormalizeBounds then reads the dots, corrects the orientation and builds displayRect. After a
 * change of the end points the two therefore have to run in that order. Store and Load must agree
 * field by field.
 */
#include "model/CFormLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/ConditionElementArrays.h"
#include "model/DrawingGeometry.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/GeometryObjects.h"
#include "model/ScopedGrid.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "core/MilliDotsToDots.h"

IMPLEMENT_SERIAL(CFormLine, CObject, CFormLine::kSchema)

namespace {

// A line is too small only if both of its extents are below this: 4 by 4 dots is refused, 4 by 5
// is not.
constexpr int kTooSmallDots = 5;
// Shares one stored byte with the bits of PlaneFlags, so it must not overlap them.
constexpr uint8_t kExtraTextBit = 0x4;

// A resolved value holding `resolved`, keeping the unit of `value`.
void MakeResolved(value_unit& value, int32_t resolved)
{
    value.flags = (value.flags | value_unit::kResolved) & ~value_unit::kLiteral;
    value.value = resolved;
}

void Grow(RECT& rect, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Both values of an axis enter the minimum and the maximum, so a line that runs left or up can
    // be passed without sorting its ends.
    rect.left = std::min({rect.left, left, right});
    rect.right = std::max({rect.right, left, right});
    rect.top = std::min({rect.top, top, bottom});
    rect.bottom = std::max({rect.bottom, top, bottom});
}

}  // namespace

CFormLine::CFormLine()
{
    x1 = y1 = x2 = y2 = repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

// doc may be null, which leaves the fallback width of 4 and no document defaults; both counters
// are used either way and must exist.
CFormLine::CFormLine(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const int32_t formUnit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    unitCodes[0] = unitCodes[1] = formUnit;
    unitCodes[2] = UnitPrinterDot;
    width = 4;
    if (doc) {
        lineStyle = doc->LineDefault.w0;
        orientation = doc->LineDefault.w1;
        width = doc->LineDefault.h2;
        colour.slot = static_cast<uint8_t>(doc->LineDefault.w3);
        gridNumber = doc->CurrentGridNumber;
    }
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    for (value_unit* value : {&x1, &y1, &x2, &y2, &repeats.stepX, &repeats.stepY})
        InitUnitValue(*value);
}

void CFormLine::ClearLists()
{
    ClearRepeatsAndConditions(repeats, conditions);
}

// --- Record

void CFormLine::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormLine::Store, &CFormLine::Load);
}

void CFormLine::Store(CArchive& archive, CDravikDoc* doc) const
{
    // The count and the repeat values are both written from this copy, so they agree in the
    // record. Mode, axis and steps come from the line itself.
    const FormRepeats stored = StoredRepeats(repeats);
    // The order of writing is the file format. A new field belongs at the end, under a new schema
    // number that Load tests for, or older files are misread.
    archive << lineStyle << orientation << repeats.axis << repeats.mode;
    archive << unitCodes[0] << unitCodes[1] << unitCodes[2];
    archive << width << gridNumber << omrTag << stored.count << objectNumber << stackingNumber;
    WriteRaw(archive, colour);
    for (const value_unit* value : {&x1, &y1, &x2, &y2, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    archive << startXDots << startYDots << endXDots << endYDots;
    StoreRepeatValues(archive, stored, StaggeredFill::Pad);
    // Schema 2
    archive << drawingOrder << placementWord << backgroundPlane;
    // Schema 3
    StoreConditionBlock(archive, doc, *this);
    // Schema 4
    archive << microtextSize << microtextBold << microtextRepeats;
    WriteArchiveString(archive, microtext);
    archive << secondExtraValue;
    // Schema 5
    const uint8_t flags = PlaneFlags(templatePlane, locked) | (extraTextFlag ? kExtraTextBit : 0);
    archive << flags;
    // The text follows only if its bit is set, and Load goes by that bit to know whether there is
    // a string to read.
    if (extraTextFlag)
        WriteArchiveString(archive, extraText);
}

void CFormLine::Load(CArchive& archive, CDravikDoc& doc)
{
    // The schema decides how much of the record follows. Fields newer than the file's schema are
    // not read and keep the values they had before the load.
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionLine], kSchema);
    lineStyle = ReadLineStyle(archive);
    orientation = ReadChecked(archive, 0, 2);
    repeats.axis = ReadChecked(archive, 0, 2);
    repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, unitCodes);
    archive >> width >> gridNumber >> omrTag >> repeats.count >> objectNumber >> stackingNumber;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    ReadRaw(archive, colour);
    for (value_unit* value : {&x1, &y1, &x2, &y2, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    // A pending literal is a parser's state no writer stores; resolving it
    // would end the program, so the file is refused as damaged.
    for (const value_unit* value : {&x1, &y1, &x2, &y2})
        if (value->IsLiteral())
            archive.ThrowArchiveException(CArchiveException::badIndex);
    // Must stay behind the check for literals, because it resolves the end points.
    StraightenOnLoad(doc);
    // The dots are taken as the file has them and are not recalculated from the straightened end
    // points.
    archive >> startXDots >> startYDots >> endXDots >> endYDots;
    LoadRepeatValues(archive, repeats, RepeatStaggered);
    if (schema >= 2)
        archive >> drawingOrder >> placementWord >> backgroundPlane;
    if (schema >= 3)
        LoadConditionBlock(archive, doc, *this);
    if (schema >= 4) {
        archive >> microtextSize >> microtextBold >> microtextRepeats;
        // The drawing looks sizes up in tables of three.
        if (microtextSize < 0 || microtextSize > 3)
            microtextSize = 0;
        microtext = ReadArchiveString(archive);
        archive >> secondExtraValue;
    }
    if (schema >= 5) {
        const uint8_t flags = ReadPlaneFlags(archive, doc, templatePlane, locked);
        // extraTextFlag is set to exactly 0 or 1 from the bit, and extraText is left alone when it
        // is clear.
        extraTextFlag = (flags & kExtraTextBit) ? 1 : 0;
        if (extraTextFlag)
            extraText = ReadArchiveString(archive);
    }
}

// A horizontal line keeps its end y on the start y, a vertical one its end x
// on the start x.
void CFormLine::StraightenOnLoad(CDravikDoc& doc)
{
    if (orientation == Horizontal) {
        const int32_t start = ResolveValueUnit(doc, y1);
        // The comparison is made in dots, so an end that lands on the same dot as the start is
        // left exactly as it was entered. Only a visible slant is corrected.
        if (ResolveValueUnitDots(doc, y2) != MilliDotsToDots(start))
            MakeResolved(y2, start);
    } else if (orientation == Vertical) {
        const int32_t start = ResolveValueUnit(doc, x1);
        if (ResolveValueUnitDots(doc, x2) != MilliDotsToDots(start))
            MakeResolved(x2, start);
    }
}

// --- Measures

int32_t CFormLine::GetLength(CDravikDoc& doc, bool isSigned) const
{
    // The result is in milli-dots. A horizontal or vertical line counts along its own axis only
    // and can be negative: from 5000 to 2000 gives -3000 signed and 3000 unsigned. For a diagonal
    // line it is the distance between the points.
    const int32_t sx = ResolveValueUnit(doc, x1);
    const int32_t sy = ResolveValueUnit(doc, y1);
    const int32_t ex = ResolveValueUnit(doc, x2);
    const int32_t ey = ResolveValueUnit(doc, y2);
    int32_t length = 0;
    if (orientation == Horizontal)
        length = ex - sx;
    else if (orientation == Vertical)
        length = ey - sy;
    else
        length = PointDistance(POINT{sx, sy}, POINT{ex, ey});
    return isSigned ? length : std::abs(length);
}

void CFormLine::CalcBounds(CDravikDoc& doc)
{
    const int32_t sx = ResolveValueUnit(doc, x1);
    const int32_t sy = ResolveValueUnit(doc, y1);
    startXDots = MilliDotsToDots(sx);
    startYDots = MilliDotsToDots(sy);
    if (orientation == Horizontal) {
        // The signed length is needed here: with the unsigned one, a line that runs to the left
        // would get its end on the right of its start.
        endXDots = MilliDotsToDots(sx + GetLength(doc, true));
        // Copied from the start, not resolved from y2, so both ends fall on the same dot and
        // NormalizeBounds finds the line straight.
        endYDots = startYDots;
    } else if (orientation == Vertical) {
        endXDots = startXDots;
        endYDots = MilliDotsToDots(sy + GetLength(doc, true));
    } else {
        endXDots = ResolveValueUnitDots(doc, x2);
        endYDots = ResolveValueUnitDots(doc, y2);
    }
}

// Returns 1 for a line that is too small or lies off the page, else 0. It expects the dots from
// CalcBounds and can change orientation, end points and repeat axis.
int CFormLine::NormalizeBounds(CDravikDoc& doc, bool rebuilding)
{
    // The document's working line is entered first, under its own grid. That ScopedGrid ends with
    // this block, before the one for this line begins.
    if (!rebuilding && doc.Working.Of<CFormLine>() && !doc.Working.Of<CFormLine>()->hasConditions) {
        const ScopedGrid grid(doc, doc.Working.Of<CFormLine>()->gridNumber);
        EnterLineObject(doc, *doc.Working.Of<CFormLine>(), -1, true);
    }
    // Leaves before anything of this line is changed, so orientation and displayRect keep their
    // old values.
    if (std::abs(startXDots - endXDots) < kTooSmallDots && std::abs(startYDots - endYDots) < kTooSmallDots)
        return 1;
    const ScopedGrid grid(doc, gridNumber);
    // Read only after the line's own grid is in effect, since the end points below are offset by
    // this origin.
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    POINT p1{MilliDotsToDots(ResolveValueUnit(doc, x1) + ox), MilliDotsToDots(ResolveValueUnit(doc, y1) + oy)};
    POINT p2{MilliDotsToDots(ResolveValueUnit(doc, x2) + ox), MilliDotsToDots(ResolveValueUnit(doc, y2) + oy)};

    // Equal dots decide, whatever orientation was stored. The ends are put in rising order only
    // when the orientation changes: a diagonal moved to (100,500)-(100,200) becomes vertical from
    // 200 to 500, while an already vertical line keeps its direction.
    if (startXDots == endXDots) {
        if (orientation != Vertical) {
            orientation = Vertical;
            if (p2.y < p1.y) {
                std::swap(startYDots, endYDots);
                // The resolved positions trade places but each field keeps its own unit, because
                // MakeResolved changes only the value and its state.
                const int32_t a = ResolveValueUnit(doc, y1);
                MakeResolved(y1, ResolveValueUnit(doc, y2));
                MakeResolved(y2, a);
                // p1 and p2 were worked out before the swap, so they have to follow it to stay the
                // start and the end.
                std::swap(p1.y, p2.y);
            }
        }
    } else if (startYDots == endYDots) {
        if (orientation != Horizontal) {
            orientation = Horizontal;
            if (p2.x < p1.x) {
                std::swap(startXDots, endXDots);
                const int32_t a = ResolveValueUnit(doc, x1);
                MakeResolved(x1, ResolveValueUnit(doc, x2));
                MakeResolved(x2, a);
                std::swap(p1.x, p2.x);
            }
        }
    } else {
        orientation = Diagonal;
    }
    // Only a line without repeats lets its axis follow the orientation; otherwise existing repeat
    // values would suddenly apply to the other axis.
    if (repeats.count == 0)
        repeats.axis = orientation == Horizontal ? 1 : 0;
    displayRect = RECT{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};

    const int32_t pageWidth = ResolveValueUnitDots(doc, doc.PageSetup.pageWidth);
    const int32_t pageHeight = ResolveValueUnitDots(doc, doc.PageSetup.pageHeight);
    // Tested on the line alone, before repeats and line width are added. displayRect is already
    // set at this point, but the line is not entered.
    if (displayRect.right < 0 || displayRect.bottom < 0 || displayRect.left > pageWidth || displayRect.top > pageHeight)
        return 1;
    // A line with conditions is not entered here, though its displayRect is still completed below.
    if (!hasConditions)
        EnterLineObject(doc, *this, -1, false);
    if (repeats.count != 0)
        WidenOverRepeats(doc, p1, p2);
    // Added last so that the margin also surrounds the repeats. Width 0 is treated as 2 and gives
    // a margin of 1; width 5 gives 2.
    const int32_t half = (width == 0 ? 2 : width) / 2;
    displayRect.left -= half;
    displayRect.top -= half;
    displayRect.right += half;
    displayRect.bottom += half;
    return 0;
}

void CFormLine::WidenOverRepeats(CDravikDoc& doc, POINT p1, POINT p2)
{
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    // Signed extents of the line, so a copy runs in the same direction as the original.
    // displayRect must already hold the original, since this method only widens it.
    const int32_t dx = endXDots - startXDots;
    const int32_t dy = endYDots - startYDots;
    // The list holds the start of each copy along one axis, as a position and not as a distance.
    // With an extent of 300 dots, a copy at 1000 widens the area to 1300. On the other axis the
    // copies share the place of the line.
    if (repeats.mode == RepeatExact) {
        const OCArray<value_unit>& along = repeats.AlongX() ? repeats.xs : repeats.ys;
        for (int i = 0; i < along.GetSize(); ++i) {
            const int32_t at = ResolveValueUnit(doc, along[i]);
            if (repeats.AlongX()) {
                const int32_t x = MilliDotsToDots(at + ox);
                Grow(displayRect, x, p1.y, x + dx, p2.y);
            } else {
                const int32_t y = MilliDotsToDots(at + oy);
                Grow(displayRect, p1.x, y, p2.x, y + dy);
            }
        }
        return;
    }
    if (repeats.mode == RepeatRandom) {
        // The two lists are read in pairs, so the shorter one sets the number of copies looked at.
        for (int i = 0; i < repeats.xs.GetSize() && i < repeats.ys.GetSize(); ++i) {
            const int32_t x = MilliDotsToDots(ResolveValueUnit(doc, repeats.xs[i]) + ox);
            const int32_t y = MilliDotsToDots(ResolveValueUnit(doc, repeats.ys[i]) + oy);
            Grow(displayRect, x, y, x + dx, y + dy);
        }
        return;
    }
    if (repeats.mode != RepeatEven && repeats.mode != RepeatStaggered)
        return;
    // Staggered copies move along both axes at once, evenly spaced ones only along the repeat
    // axis, where the other step counts as 0.
    const bool moveX = repeats.mode == RepeatStaggered || repeats.AlongX();
    const bool moveY = repeats.mode == RepeatStaggered || !repeats.AlongX();
    const int32_t stepX = moveX ? ResolveValueUnit(doc, repeats.stepX) : 0;
    const int32_t stepY = moveY ? ResolveValueUnit(doc, repeats.stepY) : 0;
    // count is the number of copies besides the line itself, so it starts at 1. The step is
    // multiplied in milli-dots and converted once, which keeps rounding from adding up from copy
    // to copy.
    for (int k = 1; k <= repeats.count; ++k) {
        const int32_t offX = MilliDotsToDots(ox + k * stepX);
        const int32_t offY = MilliDotsToDots(oy + k * stepY);
        Grow(displayRect, startXDots + offX, startYDots + offY, endXDots + offX, endYDots + offY);
    }
}

void CFormLine::OrderEndPoints()
{
    // Each axis is ordered on its own, which gives the top left and bottom right corner:
    // (100,500)-(300,200) becomes (100,200)-(300,500). Dots and unit values are swapped together
    // so that they keep matching.
    if (endXDots < startXDots) {
        std::swap(startXDots, endXDots);
        std::swap(x1, x2);
    }
    if (endYDots < startYDots) {
        std::swap(startYDots, endYDots);
        std::swap(y1, y2);
    }
}

void CFormLine::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Needs the old grid number, so it comes before the assignment. The dots are not renewed here;
    // CalcBounds has to do that afterwards.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, x1, change);
    ReexpressX(doc, x2, change);
    ReexpressY(doc, y1, change);
    ReexpressY(doc, y2, change);
    ReexpressRepeats(doc, repeats, change);
}

// --- Copy and comparison

void CFormLine::AssignFrom(const CFormLine& source, bool withLists)
{
    if (this == &source)
        return;
    // The lists are copied before any member is written, so an exception at this stage leaves the
    // line as it was.
    OCArray<cfe_condition> copied;
    CloneConditionElements(copied, source.conditions);
    const FormRepeats sourceRepeats = source.repeats;
    // Every member except the lists and conditions is a plain copy.
    displayRect = source.displayRect;
    // A member added to the class must be added here by hand, and to IsSameAs if it counts there,
    // since nothing is copied by default.
    lineStyle = source.lineStyle;
    orientation = source.orientation;
    std::copy(std::begin(source.unitCodes), std::end(source.unitCodes), unitCodes);
    width = source.width;
    gridNumber = source.gridNumber;
    omrTag = source.omrTag;
    drawingOrder = source.drawingOrder;
    placementWord = source.placementWord;
    objectNumber = source.objectNumber;
    stackingNumber = source.stackingNumber;
    secondExtraValue = source.secondExtraValue;
    microtextSize = source.microtextSize;
    microtextFont = source.microtextFont;
    microtextRepeats = source.microtextRepeats;
    microtextBold = source.microtextBold;
    backgroundPlane = source.backgroundPlane;
    templatePlane = source.templatePlane;
    locked = source.locked;
    hasConditions = source.hasConditions;
    suppressed = source.suppressed;
    extraTextFlag = source.extraTextFlag;
    runtimeByte = source.runtimeByte;
    colour = source.colour;
    x1 = source.x1;
    y1 = source.y1;
    x2 = source.x2;
    y2 = source.y2;
    startXDots = source.startXDots;
    startYDots = source.startYDots;
    endXDots = source.endXDots;
    endYDots = source.endYDots;
    attachment = source.attachment;
    extraText = source.extraText;
    microtext = source.microtext;
    repeats = sourceRepeats;
    // Only the positions are dropped; count, mode, axis and steps still come from the source. The
    // conditions are copied in both cases.
    if (!withLists) {
        repeats.xs.RemoveAll();
        repeats.ys.RemoveAll();
    }
    conditions = std::move(copied);
}

// Ends at the first difference. displayRect and the dots are compared as stored, so both lines
// should have current bounds.
bool CFormLine::IsSameAs(const CFormLine& other, CDravikDoc& doc, bool ignoreNumbers) const
{
    const auto sameRect = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    if (!sameRect(displayRect, other.displayRect) || orientation != other.orientation)
        return false;
    // Without repeats the axis and mode have no effect and may differ. The counts themselves are
    // compared further down, so a line with repeats never equals one without.
    if (repeats.count != 0 && (repeats.axis != other.repeats.axis || repeats.mode != other.repeats.mode))
        return false;
    if (!std::equal(std::begin(unitCodes), std::end(unitCodes), std::begin(other.unitCodes)))
        return false;
    // With conditions, the line's own style, width, colour and microtext are not compared; the
    // condition elements further down count instead.
    if (!hasConditions) {
        if (lineStyle != other.lineStyle || width != other.width || microtextSize != other.microtextSize ||
            microtextBold != other.microtextBold || microtextFont != other.microtextFont ||
            microtextRepeats != other.microtextRepeats || microtext != other.microtext)
            return false;
        // Different slots still match if the document gives both the same colour value.
        if (colour.slot != other.colour.slot &&
            GetDocColorValue(doc, colour, false) != GetDocColorValue(doc, other.colour, false))
            return false;
    }
    if (repeats.count != other.repeats.count || gridNumber != other.gridNumber || omrTag != other.omrTag)
        return false;
    // ignoreNumbers leaves out more than the numbers: drawing order, placement, template plane and
    // lock are not compared either.
    if (!ignoreNumbers &&
        (objectNumber != other.objectNumber || stackingNumber != other.stackingNumber ||
         drawingOrder != other.drawingOrder || placementWord != other.placementWord ||
         templatePlane != other.templatePlane || locked != other.locked))
        return false;
    if (backgroundPlane != other.backgroundPlane || extraTextFlag != other.extraTextFlag ||
        extraText != other.extraText || runtimeByte != other.runtimeByte ||
        secondExtraValue != other.secondExtraValue || hasConditions != other.hasConditions)
        return false;
    // Compares the raw bytes, so attachment has to remain plain data; a member holding a pointer
    // would be compared by address.
    if (std::memcmp(&attachment, &other.attachment, sizeof attachment) != 0)
        return false;
    if (!CompareConditionElements(conditions, other.conditions))
        return false;
    if (startXDots != other.startXDots || startYDots != other.startYDots || endXDots != other.endXDots ||
        endYDots != other.endYDots)
        return false;
    // Positions are compared in dots, so two values written differently are equal when they land
    // on the same dot.
    const auto dots = [&doc](const value_unit& v) { return ResolveValueUnitDots(doc, v); };
    const value_unit* mine[] = {&x1, &y1, &x2, &y2, &repeats.stepX, &repeats.stepY};
    const value_unit* theirs[] = {&other.x1, &other.y1, &other.x2, &other.y2, &other.repeats.stepX,
                                  &other.repeats.stepY};
    for (size_t i = 0; i < std::size(mine); ++i)
        if (dots(*mine[i]) != dots(*theirs[i]))
            return false;
    // The lists are used only by these two modes; the steps that serve the others have already
    // been compared.
    if (repeats.mode != RepeatExact && repeats.mode != RepeatRandom)
        return true;
    const auto sameList = [&dots](const OCArray<value_unit>& a, const OCArray<value_unit>& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i)
            if (dots(a[i]) != dots(b[i]))
                return false;
        return true;
    };
    return sameList(repeats.xs, other.repeats.xs) && sameList(repeats.ys, other.repeats.ys);
}

// --- Services of the design view

CFormPath* CFormLine::ConvertToPath(CDravikDoc& doc) const
{
    // The path joins the document at once, while the line stays where it is and shares its object
    // and stacking number with the path. Removing the line is left to the caller.
    CFormPath* path = doc.AddNewPath(1);
    if (!path)
        return nullptr;
    path->lineStyle = lineStyle;
    std::copy(std::begin(unitCodes), std::end(unitCodes), path->unitCodes);
    path->width = width;
    path->penColour = colour;
    path->gridNumber = gridNumber;
    path->objectNumber = objectNumber;
    path->stackingNumber = stackingNumber;
    path->repeats = repeats;
    // The start becomes the first point, so the path runs in the direction of the line, and
    // CornerNone leaves its ends without a corner shape.
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        path_point point;
        point.x = x;
        point.y = y;
        point.rounded = 0;
        point.kind = CornerNone;
        point.distance = 0;
        path->points.push_back(point);
    }
    path->hasConditions = hasConditions;
    if (hasConditions)
        CloneConditionElements(path->conditions, conditions);
    // Comes last because the bounds depend on the points, width and repeats set above. Its result
    // is not used, so a path is returned even if it is refused there.
    path->NormalizeBounds(doc, false);
    return path;
}

bool CFormLine::IsAttachedToOmrField(const std::vector<CFormOMR*>& fields) const
{
    // Compares addresses, so an equal copy of the line does not count. Null entries are skipped,
    // and an empty list gives false.
    return std::any_of(fields.begin(), fields.end(),
                       [this](const CFormOMR* field) { return field && field->attachedLine == this; });
}
