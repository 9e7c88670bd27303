/*
 * Measures, moves and resizes single members of a group selection, kind by kind. The spans are in
 * internal units, the sizes to match in whole dots. A move or resize writes plain resolved values
 * into the object and then has its bounds worked out again, since later measurements read them.
 * Lines, boxes and circles also hold a copy of their old state during the change and tell a
 * follower after it. A resize that returns false has left the member's values as they were.
 */
#include "model/GroupMemberGeometry.h"

#include <algorithm>

#include "model/ApplyTextTabStops.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/FormObjectKind.h"
#include "model/IsImageSizeChanged.h"
#include "model/MeasurementValues.h"
#include "model/TextParagraphRecords.h"
#include "units/Length.h"

void SetPlainValue(value_unit& value, int32_t internal)
{
    // Bit 0 goes and the resolved mark comes on; the other flag bits stay, so the value keeps its
    // unit.
    value.flags = (value.flags & ~1u) | value_unit::kResolved;
    value.value = internal;
}

namespace {

bool IsAcross(PositionAxis axis) { return axis == PositionAxis::X; }

// The value is resolved before the shift is added, so a fixed position in internal units is
// stored, whatever form the value had.
void MoveValue(CDravikDoc& doc, value_unit& value, int32_t by) { SetPlainValue(value, ResolveValueUnit(doc, value) + by); }

// The bounds again from the values, by the kind's bounds routines.
void Refit(CDravikDoc& doc, CObject& object, int kind)
{
    // A kind without a behaviour keeps the bounds it has.
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->FitBounds(doc, object, BoundsPass::Moved);
}

GroupMemberSize SizeOfRect(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// The first column width of a text with a column record of one column or more.
const value_unit* FirstColumnOf(const CFormText& text)
{
    // Null covers both a missing column record and an empty one, so callers need a single test.
    return text.columns && text.columns->widths.GetSize() > 0 ? &text.columns->widths[0] : nullptr;
}
value_unit* FirstColumnOf(CFormText& text)
{
    return const_cast<value_unit*>(FirstColumnOf(static_cast<const CFormText&>(text)));
}

// A text or data box laid out anew in a first column `width` dots wide; a
// tied one also keeps the width as its stored width across its turn.
bool SetFirstColumnWidth(CDravikDoc& doc, CFormText& text, int32_t width)
{
    value_unit* column = FirstColumnOf(text);
    // Checked before anything is written, so a refusal leaves the text as it was. Barcodes take no
    // width this way.
    if (!column || text.IsBarcode())
        return false;
    SetPlainValue(*column, Length::FromDots(width).MilliDots());
    ApplyTextTabStops(doc, text, false);
    ComputeTextObjectExtent(doc, text, 0);
    // Set after the extent is computed, so that the requested width is what remains. With rotation
    // 1 or 3 it goes into measuredHeight, otherwise into activeColumnWidth.
    if (text.attachment.IsTied()) {
        if (text.rotation == 1 || text.rotation == 3)
            text.measuredHeight = static_cast<uint16_t>(width);
        else
            text.activeColumnWidth = static_cast<uint16_t>(width);
    }
    return true;
}

// The second end of a line in dots given its new extents.
void SetLineEnd(CFormLine& line, int32_t endX, int32_t endY)
{
    SetPlainValue(line.x2, Length::FromDots(endX).MilliDots());
    SetPlainValue(line.y2, Length::FromDots(endY).MilliDots());
}

bool ResizeLine(CDravikDoc& doc, CFormLine& line, SizeMatch which, const GroupMemberSize& to)
{
    const int32_t x1 = line.startXDots;
    const int32_t y1 = line.startYDots;
    const int32_t dx = line.endXDots - x1;
    const int32_t dy = line.endYDots - y1;
    // With both sizes asked for, a side the reference lacks, such as the height of a horizontal
    // line, is left out.
    const bool setWidth = which != SizeMatch::Height && to.hasWidth;
    const bool setHeight = which != SizeMatch::Width && to.hasHeight;
    switch (line.orientation) {
    case CFormLine::Horizontal:
        // An equal width counts as no change for Same Width alone; for both sizes the line is
        // written again and reported as resized.
        if (!setWidth || (which == SizeMatch::Width && dx == to.width))
            return false;
        SetPlainValue(line.x2, ResolveValueUnit(doc, line.x1) + Length::FromDots(to.width).MilliDots());
        break;
    case CFormLine::Vertical:
        if (!setHeight || (which == SizeMatch::Height && dy == to.height))
            return false;
        SetPlainValue(line.y2, ResolveValueUnit(doc, line.y1) + Length::FromDots(to.height).MilliDots());
        break;
    default:
        if (which == SizeMatch::Width) {
            if (dx == to.width)
                return false;
            SetLineEnd(line, x1 + to.width, y1 + dy * to.width / (dx != 0 ? dx : 1));
        } else if (which == SizeMatch::Height) {
            if (dy == to.height)
                return false;
            SetLineEnd(line, x1 + dx * to.height / (dy != 0 ? dy : 1), y1 + to.height);
        } else {
            // Each extent is taken on its own, so the slope may change; a size the reference lacks
            // keeps the line's own extent.
            SetLineEnd(line, x1 + (setWidth ? to.width : dx), y1 + (setHeight ? to.height : dy));
        }
        break;
    }
    Refit(doc, line, KindLine);
    return true;
}

bool ResizeBox(CDravikDoc& doc, CFormBox& box, SizeMatch which, const GroupMemberSize& to, const GroupMemberSize& now)
{
    // A size below one dot, such as the negative extent of a line whose end lies left of its
    // start, is not applied.
    const bool setWidth = which != SizeMatch::Height && to.hasWidth && to.width >= 1;
    const bool setHeight = which != SizeMatch::Width && to.hasHeight && to.height >= 1;
    if ((which == SizeMatch::Width && now.width == to.width) || (which == SizeMatch::Height && now.height == to.height))
        return false;
    if (setWidth)
        SetPlainValue(box.width, Length::FromDots(to.width).MilliDots());
    if (setHeight)
        SetPlainValue(box.height, Length::FromDots(to.height).MilliDots());
    // The bounds must follow the new size first, because the limit for the corners is taken from
    // them.
    box.CalcBounds(doc);
    if (box.cornerMask != 0) {
        // The radius is held to half the shorter side: for a box of 40 by 100 dots half is 20, so
        // a radius of 19 or more becomes 20 and one of 18 stays.
        const int32_t half = std::min(box.objectRect.right - box.objectRect.left,
                                      box.objectRect.bottom - box.objectRect.top) / 2;
        if (box.radius + 1 >= half)
            box.radius = static_cast<int16_t>(half);
    }
    box.NormalizeBounds(doc, false);
    return true;
}

bool ResizeCircle(CDravikDoc& doc, CFormCircle& circle, SizeMatch which, const GroupMemberSize& to,
                  const GroupMemberSize& now)
{
    int32_t half = 0;
    switch (which) {
    case SizeMatch::Width:
        if (now.width == to.width)
            return false;
        half = to.width / 2;
        break;
    case SizeMatch::Height:
        if (now.height == to.height)
            return false;
        half = to.height / 2;
        break;
    // One radius serves both directions, so the width decides and the height steps in when there
    // is no usable width.
    case SizeMatch::Both: half = (to.hasWidth && to.width >= 1 ? to.width : to.height) / 2; break;
    }
    // A size of 1 or less gives no radius and is refused before any field is written.
    if (half <= 0)
        return false;
    // The radius is held twice, in dots and as a value, and both are written before the refit so
    // that they agree. An odd size rounds down: 101 gives 50.
    circle.radiusDots = static_cast<int16_t>(half);
    SetPlainValue(circle.radius, Length::FromDots(half).MilliDots());
    Refit(doc, circle, KindCircle);
    return true;
}

}  // namespace

AxisSpan LineSpanAlong(CDravikDoc& doc, const CFormLine& line, PositionAxis axis)
{
    const bool across = IsAcross(axis);
    const int32_t a = ResolveValueUnit(doc, across ? line.x1 : line.y1);
    const int32_t b = ResolveValueUnit(doc, across ? line.x2 : line.y2);
    // The far end comes from the drawn extent in whole dots but the middle from the two stored
    // values, so the middle need not lie exactly halfway between the returned ends.
    const int32_t extent = across ? line.endXDots - line.startXDots : line.endYDots - line.startYDots;
    return {a, a + Length::FromDots(extent).MilliDots(), (a + b) / 2};
}

AxisSpan BoxSpanAlong(CDravikDoc& doc, const CFormBox& box, PositionAxis axis)
{
    const bool across = IsAcross(axis);
    const int32_t a = ResolveValueUnit(doc, across ? box.x : box.y);
    const int32_t size = across ? box.objectRect.right - box.objectRect.left : box.objectRect.bottom - box.objectRect.top;
    // The middle uses the stored size while the far edge uses the bounds, so the two can disagree
    // slightly after rounding to dots.
    const int32_t half = ResolveValueUnit(doc, across ? box.width : box.height) / 2;
    return {a, a + Length::FromDots(size).MilliDots(), a + half};
}

AxisSpan CircleSpanAlong(CDravikDoc& doc, const CFormCircle& circle, PositionAxis axis)
{
    const int32_t c = ResolveValueUnit(doc, IsAcross(axis) ? circle.centreX : circle.centreY);
    const int32_t r = ResolveValueUnit(doc, circle.radius);
    return {c - r, c + r, c};
}

std::optional<AxisSpan> PathSpanAlong(CDravikDoc& doc, const CFormPath& path, PositionAxis axis)
{
    const auto bounds = PathPointBounds(doc, path);
    if (!bounds)
        return std::nullopt;
    const bool across = IsAcross(axis);
    const int32_t a = Length::FromDots(across ? bounds->left : bounds->top).MilliDots();
    const int32_t b = Length::FromDots(across ? bounds->right : bounds->bottom).MilliDots();
    return AxisSpan{a, b, a + (b - a) / 2};
}

AxisSpan TextSpanAlong(const CFormText& text, PositionAxis axis)
{
    const bool across = IsAcross(axis);
    // The span is that of the placed rectangle, while AlignTextBy shifts the stored anchor.
    const RECT& r = text.placedRect;
    const int32_t a = Length::FromDots(across ? r.left : r.top).MilliDots();
    const int32_t b = Length::FromDots(across ? r.right : r.bottom).MilliDots();
    return {a, b, a + (b - a) / 2};
}

AxisSpan ImageSpanAlong(CDravikDoc& doc, const CFormImage& image, PositionAxis axis)
{
    const bool across = IsAcross(axis);
    const int32_t a = ResolveValueUnit(doc, across ? image.xPos : image.yPos);
    const RECT& r = image.objectRect;
    const int32_t size = Length::FromDots(across ? r.right - r.left : r.bottom - r.top).MilliDots();
    return {a, a + size, a + size / 2};
}

void AlignLineBy(CDravikDoc& doc, CFormLine& line, PositionAxis axis, int32_t by, bool byFarEnd,
                 const EditedFollower& follow)
{
    const bool across = IsAcross(axis);
    // The refit reads the old state from this copy, so it has to be made before the first write.
    // It still stands while the follower runs.
    const PreviousStateScope previous(doc.Working.Of<CFormLine>(), line);
    value_unit& first = across ? line.x1 : line.y1;
    value_unit& second = across ? line.x2 : line.y2;
    const int32_t start = ResolveValueUnit(doc, first);
    const int32_t extent = across ? line.endXDots - line.startXDots : line.endYDots - line.startYDots;
    SetPlainValue(first, start + by);
    // By the far end, the second end is rebuilt from the drawn extent, the same sum LineSpanAlong
    // gives as the far edge, and lands where the alignment was measured. A start of 10000, an
    // extent of 50 dots and a shift of 5000 put it at 65000. Otherwise both stored ends move by
    // the same amount.
    if (byFarEnd)
        SetPlainValue(second, start + Length::FromDots(extent).MilliDots() + by);
    else
        MoveValue(doc, second, by);
    Refit(doc, line, KindLine);
    follow(line);
}

void AlignBoxBy(CDravikDoc& doc, CFormBox& box, PositionAxis axis, int32_t by, const EditedFollower& follow)
{
    const PreviousStateScope previous(doc.Working.Of<CFormBox>(), box);
    MoveValue(doc, IsAcross(axis) ? box.x : box.y, by);
    Refit(doc, box, KindBox);
    follow(box);
}

void AlignCircleBy(CDravikDoc& doc, CFormCircle& circle, PositionAxis axis, int32_t by, const EditedFollower& follow)
{
    const PreviousStateScope previous(doc.Working.Of<CFormCircle>(), circle);
    MoveValue(doc, IsAcross(axis) ? circle.centreX : circle.centreY, by);
    Refit(doc, circle, KindCircle);
    follow(circle);
}

void AlignPathBy(CDravikDoc& doc, CFormPath& path, PositionAxis axis, int32_t by)
{
    // All points move by the same amount, which keeps the shape.
    for (path_point& p : path.points)
        MoveValue(doc, IsAcross(axis) ? p.x : p.y, by);
    Refit(doc, path, KindPath);
}

void AlignTextBy(CDravikDoc& doc, CFormText& text, int kind, PositionAxis axis, int32_t by)
{
    MoveValue(doc, IsAcross(axis) ? text.x : text.y, by);
    Refit(doc, text, kind);
}

void AlignImageBy(CDravikDoc& doc, CFormImage& image, PositionAxis axis, int32_t by)
{
    // An image keeps one position: its turn and free placement have no
    // second point to move along.
    MoveValue(doc, IsAcross(axis) ? image.xPos : image.yPos, by);
    Refit(doc, image, KindImage);
}

GroupMemberSize LineSizeForMatch(const CFormLine& line)
{
    GroupMemberSize size{line.endXDots - line.startXDots, line.endYDots - line.startYDots};
    // These flags keep a match for both sizes from flattening a member to the zero side of a
    // straight line. The extents are signed, end minus start.
    size.hasWidth = line.orientation != CFormLine::Vertical;
    size.hasHeight = line.orientation != CFormLine::Horizontal;
    return size;
}

GroupMemberSize BoxSizeForMatch(const CFormBox& box) { return SizeOfRect(box.objectRect); }

GroupMemberSize CircleSizeForMatch(const CFormCircle& circle)
{
    const int32_t across = 2 * circle.radiusDots;
    return {across, across};
}

GroupMemberSize PathSizeForMatch(CDravikDoc& doc, const CFormPath& path)
{
    const auto bounds = PathPointBounds(doc, path);
    // A path without bounds counts as 0 by 0, a size MatchPathSize refuses to scale from.
    return bounds ? SizeOfRect(*bounds) : GroupMemberSize{0, 0};
}

GroupMemberSize TextSizeForMatch(CDravikDoc& doc, const CFormText& text)
{
    GroupMemberSize size = SizeOfRect(text.placedRect);
    // A width match sets the first column, so the column is also what gets compared, not the
    // placed rectangle.
    if (const value_unit* column = FirstColumnOf(text))
        size.width = ResolveValueUnitDots(doc, *column);
    return size;
}

GroupMemberSize ImageSizeForMatch(const CFormImage& image) { return SizeOfRect(image.objectRect); }

bool MatchLineSize(CDravikDoc& doc, CFormLine& line, SizeMatch which, const GroupMemberSize& to,
                   const EditedFollower& follow)
{
    const PreviousStateScope previous(doc.Working.Of<CFormLine>(), line);
    const bool resized = ResizeLine(doc, line, which, to);
    if (resized)
        follow(line);
    return resized;
}

bool MatchBoxSize(CDravikDoc& doc, CFormBox& box, SizeMatch which, const GroupMemberSize& to,
                  const GroupMemberSize& now, const EditedFollower& follow)
{
    const PreviousStateScope previous(doc.Working.Of<CFormBox>(), box);
    const bool resized = ResizeBox(doc, box, which, to, now);
    if (resized)
        follow(box);
    return resized;
}

bool MatchCircleSize(CDravikDoc& doc, CFormCircle& circle, SizeMatch which, const GroupMemberSize& to,
                     const GroupMemberSize& now, const EditedFollower& follow)
{
    const PreviousStateScope previous(doc.Working.Of<CFormCircle>(), circle);
    const bool resized = ResizeCircle(doc, circle, which, to, now);
    if (resized)
        follow(circle);
    return resized;
}

// Points scaled about the first point: both ways by one factor for a width
// or a height alone, each way by its own for both.
bool MatchPathSize(CDravikDoc& doc, CFormPath& path, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now)
{
    // The present size is the divisor below, so a zero in a direction that is needed, like the
    // height of a flat path matched for height, refuses the change.
    if (path.points.empty() || (which != SizeMatch::Height && now.width == 0) ||
        (which != SizeMatch::Width && now.height == 0))
        return false;
    if ((which == SizeMatch::Width && now.width == to.width) || (which == SizeMatch::Height && now.height == to.height))
        return false;
    const auto scale = [](int32_t value, int32_t origin, int32_t target, int32_t current) {
        // Half the divisor is added for rounding, and 64 bits keep the product from overflowing.
        // With origin 100, a value of 150 scaled from 100 to 200 gives (50 * 200 + 50) / 100 + 100
        // = 200.
        return (static_cast<int64_t>(value - origin) * target + current / 2) / current + origin;
    };
    // Read before the loop, since the loop rewrites the first point too. That point maps onto
    // itself and anchors the scaling.
    const int32_t ox = ResolveValueUnitDots(doc, path.points[0].x);
    const int32_t oy = ResolveValueUnitDots(doc, path.points[0].y);
    for (path_point& p : path.points) {
        const int32_t x = ResolveValueUnitDots(doc, p.x);
        const int32_t y = ResolveValueUnitDots(doc, p.y);
        int64_t nx = x;
        int64_t ny = y;
        switch (which) {
        case SizeMatch::Width:
            nx = scale(x, ox, to.width, now.width);
            ny = scale(y, oy, to.width, now.width);
            break;
        case SizeMatch::Height:
            nx = scale(x, ox, to.height, now.height);
            ny = scale(y, oy, to.height, now.height);
            break;
        case SizeMatch::Both:
            nx = scale(x, ox, to.width, now.width);
            ny = scale(y, oy, to.height, now.height);
            break;
        }
        // The results are whole dots at 1000 internal units each, so any fraction of a dot a point
        // had is lost.
        SetPlainValue(p.x, static_cast<int32_t>(nx * 1000));
        SetPlainValue(p.y, static_cast<int32_t>(ny * 1000));
    }
    Refit(doc, path, KindPath);
    return true;
}

bool MatchDataBoxSize(CDravikDoc& doc, CFormDataBox& box, SizeMatch which, const GroupMemberSize& to,
                      const GroupMemberSize& now)
{
    if (which == SizeMatch::Width) {
        // A box without a column record keeps its width: the column-sizing
        // flag that would give it one has no field of its own.
        if (now.width == to.width || !SetFirstColumnWidth(doc, box, to.width))
            return false;
        Refit(doc, box, KindDataBox);
        return true;
    }
    if (which == SizeMatch::Height && now.height == to.height)
        return false;
    SetPlainValue(box.boxHeight, Length::FromDots(to.height).MilliDots());
    box.measuredHeight = static_cast<uint16_t>(to.height);
    // With both sizes the width goes into the box's own width, not into its first column as for
    // Same Width.
    if (which == SizeMatch::Both && to.hasWidth && to.width >= 1) {
        SetPlainValue(box.boxWidth, Length::FromDots(to.width).MilliDots());
        box.activeColumnWidth = static_cast<uint16_t>(to.width);
    }
    Refit(doc, box, KindDataBox);
    return true;
}

// A text takes a width through its first column; Same Height only measures
// it again.
bool MatchTextSize(CDravikDoc& doc, CFormText& text, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now)
{
    if (which == SizeMatch::Height) {
        if (now.height == to.height)
            return false;
        Refit(doc, text, KindText);
        return true;
    }
    // A match for both sizes comes here too: it applies the width and ignores the reference's
    // height.
    if (!to.hasWidth || to.width < 1 || (which == SizeMatch::Width && now.width == to.width))
        return false;
    if (!SetFirstColumnWidth(doc, text, to.width))
        return false;
    // Same Width records the width here also for a text that is untied or turned, where
    // SetFirstColumnWidth does not write this field.
    if (which == SizeMatch::Width)
        text.activeColumnWidth = static_cast<uint16_t>(to.width);
    Refit(doc, text, KindText);
    return true;
}

// An image's pixel size from the reference at its resolution; a width or
// height alone also scales it when the picture's own size no longer fits.
bool MatchImageSize(CDravikDoc& doc, CFormImage& image, SizeMatch which, const GroupMemberSize& to,
                    const GroupMemberSize& now)
{
    if ((which == SizeMatch::Width && now.width == to.width) || (which == SizeMatch::Height && now.height == to.height))
        return false;
    const auto pixels = [&image](int32_t dots) {
        // Rounded to the nearest pixel: 601 dots at resolution 200 give (120200 + 150) / 300 =
        // 401. Without a resolution a dot counts as a pixel.
        return static_cast<uint16_t>(image.resolution ? (dots * image.resolution + 150) / 300 : dots);
    };
    const bool setWidth = which != SizeMatch::Height && to.hasWidth && to.width >= 1;
    const bool setHeight = which != SizeMatch::Width && to.hasHeight && to.height >= 1;
    if (!setWidth && !setHeight)
        return false;
    const uint16_t oldWidth = image.pixelWidth;
    const uint16_t oldHeight = image.pixelHeight;
    if (setWidth)
        image.pixelWidth = pixels(to.width);
    if (setHeight)
        image.pixelHeight = pixels(to.height);
    const bool resized =
        IsImageSizeChanged(image.imageHolder.get(), image.pixelWidth, image.pixelHeight, image.resolution);
    // A size the user typed (the custom-scale flag) keeps its scales.
    if (which != SizeMatch::Both && resized && !image.customScale) {
        const bool across = which == SizeMatch::Width;
        const uint16_t before = across ? oldWidth : oldHeight;
        const uint16_t after = across ? image.pixelWidth : image.pixelHeight;
        // The old size is the divisor; an image that had none keeps its scales.
        if (before > 0) {
            uint16_t& scale = across ? image.xScale : image.yScale;
            // The ratio is taken in thousandths and then applied to the scale: 600 pixels in place
            // of 400 is 1500, so a scale of 800 becomes 1500 * 800 / 1000 = 1200.
            scale = static_cast<uint16_t>(static_cast<int64_t>(after) * 1000 / before * scale / 1000);
            // With the aspect kept, the other direction takes over this same scale, whatever its
            // own was.
            if (image.keepAspect)
                (across ? image.yScale : image.xScale) = scale;
        }
    }
    Refit(doc, image, KindImage);
    return true;
}
