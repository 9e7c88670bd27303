// Giving the members of the group selection the width, the height, or both,
// of member 0.

#include <algorithm>
#include <optional>

#include "model/MeasurementValues.h"
#include "media/IsImageSizeChanged.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/ApplyTextTabStops.h"
#include "model/TextParagraphRecords.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"

namespace {

using Which = CDravikView::SameSize;

// A size as SizeOfMember measures it. A cleared flag says the extent means nothing for that
// object, such as the width of a vertical line, and must not be handed on to others.
struct MemberSize {
    int32_t width = 0;   // dots
    int32_t height = 0;
    bool hasWidth = true;
    bool hasHeight = true;
};


MemberSize SizeOfRect(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// The first column width of a text with a column record of one column or more.
const value_unit* FirstColumnOf(const CFormText& text)
{
    return text.columns && text.columns->widths.GetSize() > 0 ? &text.columns->widths[0] : nullptr;
}
// The const_cast is sound because the text passed in is itself not const; both overloads share one
// test for an empty column record.
value_unit* FirstColumnOf(CFormText& text)
{
    return const_cast<value_unit*>(FirstColumnOf(static_cast<const CFormText&>(text)));
}

// A text or data box laid out anew in a first column `width` dots wide; a
// tied one also keeps the width as its stored width across its turn.
bool SetFirstColumnWidth(CDravikDoc& doc, CFormText& text, int32_t width)
{
    // A text without a column, or a barcode, is refused before anything is written, so a false
    // result means the text is unchanged.
    value_unit* column = FirstColumnOf(text);
    if (!column || text.IsBarcode())
        return false;
    // Dots become thousandths here: a width of 600 is stored as 600000. The tab stops and the
    // extent are then worked out from the new column, so both calls have to follow this line.
    SetPlainValue(*column, width * 1000);
    ApplyTextTabStops(doc, text, false);
    ComputeTextObjectExtent(doc, text, 0);
    if (text.attachment.kind != KindNone) {
        // At rotation 1 or 3 the text's width lies along the other axis, so it is kept in
        // measuredHeight instead of activeColumnWidth.
        if (text.rotation == 1 || text.rotation == 3)
            text.measuredHeight = static_cast<uint16_t>(width);
        else
            text.activeColumnWidth = static_cast<uint16_t>(width);
    }
    return true;
}

// Measures the reference and also each member before its change, so both sides of a comparison
// come from the same rule. A kind not listed gives no value: as the reference it ends the command,
// as a member it is skipped.
std::optional<MemberSize> SizeOfMember(CDravikDoc& doc, const s_FormGroupElements& member)
{
    switch (member.kind) {
    case KindLine: {
        const auto& line = *static_cast<const CFormLine*>(member.object);
        // The extents are signed: a line from x 300 to x 100 has a width of -200.
        MemberSize size{line.endXDots - line.startXDots, line.endYDots - line.startYDots};
        size.hasWidth = line.orientation != CFormLine::Vertical;
        size.hasHeight = line.orientation != CFormLine::Horizontal;
        return size;
    }
    case KindBox: return SizeOfRect(static_cast<const CFormBox*>(member.object)->objectRect);
    case KindCircle: {
        // A circle has one size for both directions, its diameter: radius 50 gives 100 by 100.
        const int32_t across = 2 * static_cast<const CFormCircle*>(member.object)->radiusDots;
        return MemberSize{across, across};
    }
    case KindPath: {
        const auto bounds = PathPointBounds(doc, *static_cast<const CFormPath*>(member.object));
        // A path without bounds measures 0 by 0. ResizePath refuses such a member, because it
        // divides by the current size.
        return bounds ? SizeOfRect(*bounds) : MemberSize{0, 0};
    }
    case KindText:
    case KindDataBox: {
        const auto& text = *static_cast<const CFormText*>(member.object);
        MemberSize size = SizeOfRect(text.placedRect);
        // The column width replaces the width of the rectangle, as SetFirstColumnWidth writes the
        // column; the test for an equal width then compares like with like.
        if (const value_unit* column = FirstColumnOf(text))
            size.width = ResolveValueUnitDots(doc, *column);
        return size;
    }
    case KindImage: return SizeOfRect(static_cast<const CFormImage*>(member.object)->objectRect);
    default: return std::nullopt;
    }
}

// The second end of a line in dots given its new extents.
void SetLineEnd(CDravikDoc& doc, CFormLine& line, int32_t endX, int32_t endY)
{
    (void)doc;
    SetPlainValue(line.x2, endX * 1000);
    SetPlainValue(line.y2, endY * 1000);
}

// The start point stays where it is and only the second end moves. False means that nothing was
// written.
bool ResizeLine(CDravikDoc& doc, CFormLine& line, Which which, const MemberSize& to)
{
    const int32_t x1 = line.startXDots;
    const int32_t y1 = line.startYDots;
    const int32_t dx = line.endXDots - x1;
    const int32_t dy = line.endYDots - y1;
    const bool setWidth = which != Which::Height && to.hasWidth;
    const bool setHeight = which != Which::Width && to.hasHeight;
    switch (line.orientation) {
    case CFormLine::Horizontal:
        // Only Same Width stops at an equal length; for Both the end is written again even if the
        // line already fits.
        if (!setWidth || (which == Which::Width && dx == to.width))
            return false;
        // Counted from the stored start and not from its whole dots, so a fraction survives: x1 at
        // 100500 with a width of 200 puts x2 at 300500.
        SetPlainValue(line.x2, ResolveValueUnit(doc, line.x1) + to.width * 1000);
        break;
    case CFormLine::Vertical:
        if (!setHeight || (which == Which::Height && dy == to.height))
            return false;
        SetPlainValue(line.y2, ResolveValueUnit(doc, line.y1) + to.height * 1000);
        break;
    default:
        if (which == Which::Width) {
            if (dx == to.width)
                return false;
            // The other extent is scaled by the same ratio to keep the slope: dx 100 and dy 50
            // taken to a width of 200 give dy 50 * 200 / 100 = 100. The division drops any
            // remainder.
            SetLineEnd(doc, line, x1 + to.width, y1 + dy * to.width / (dx != 0 ? dx : 1));
        } else if (which == Which::Height) {
            if (dy == to.height)
                return false;
            SetLineEnd(doc, line, x1 + dx * to.height / (dy != 0 ? dy : 1), y1 + to.height);
        } else {
            // An extent the reference cannot supply stays the line's own, so a horizontal
            // reference changes only dx.
            SetLineEnd(doc, line, x1 + (setWidth ? to.width : dx), y1 + (setHeight ? to.height : dy));
        }
        break;
    }
    // The calls above changed the values alone; the line's bounds are brought up to date from them
    // here.
    RecomputeMemberBounds(doc, &line, KindLine);
    return true;
}

bool ResizeBox(CDravikDoc& doc, CFormBox& box, Which which, const MemberSize& to, const MemberSize& now)
{
    // A reference extent below 1 is never written, so it cannot collapse the box.
    const bool setWidth = which != Which::Height && to.hasWidth && to.width >= 1;
    const bool setHeight = which != Which::Width && to.hasHeight && to.height >= 1;
    if ((which == Which::Width && now.width == to.width) || (which == Which::Height && now.height == to.height))
        return false;
    if (setWidth)
        SetPlainValue(box.width, to.width * 1000);
    if (setHeight)
        SetPlainValue(box.height, to.height * 1000);
    // The corner test below reads objectRect, which has to show the new size first.
    box.CalcBounds(doc);
    if (box.cornerMask != 0) {
        const int32_t half = std::min(box.objectRect.right - box.objectRect.left,
                                      box.objectRect.bottom - box.objectRect.top) / 2;
        // A radius that reaches half the shorter side, or falls one dot short of it, becomes
        // exactly that half. In a box of 100 by 40 the half is 20, so a radius of 19 or 35 becomes
        // 20 while 18 stays.
        if (box.radius + 1 >= half)
            box.radius = static_cast<int16_t>(half);
    }
    box.NormalizeBounds(doc, false);
    return true;
}

bool ResizeCircle(CDravikDoc& doc, CFormCircle& circle, Which which, const MemberSize& to, const MemberSize& now)
{
    int32_t half = 0;
    switch (which) {
    case Which::Width:
        if (now.width == to.width)
            return false;
        // Halving drops the odd dot: a width of 101 gives radius 50, which is 100 across.
        half = to.width / 2;
        break;
    case Which::Height:
        if (now.height == to.height)
            return false;
        half = to.height / 2;
        break;
    // A circle cannot take two different sizes, so the width decides and the height serves only
    // when there is no usable width. A reference of 200 by 80 gives radius 100.
    case Which::Both: half = (to.hasWidth && to.width >= 1 ? to.width : to.height) / 2; break;
    }
    // Reached for a size of 1 or less; the circle then keeps its radius.
    if (half <= 0)
        return false;
    // The radius is held twice, in whole dots and as a value in thousandths, and the two must be
    // changed together.
    circle.radiusDots = static_cast<int16_t>(half);
    SetPlainValue(circle.radius, half * 1000);
    RecomputeMemberBounds(doc, &circle, KindCircle);
    return true;
}

// Points scaled about the first point: both ways by one factor for a width
// or a height alone, each way by its own for both.
bool ResizePath(CDravikDoc& doc, CFormPath& path, Which which, const MemberSize& to, const MemberSize& now)
{
    // Scaling divides by the current extent, so a path that is flat in a direction that is asked
    // for cannot be resized.
    if (path.points.empty() || (which != Which::Height && now.width == 0) ||
        (which != Which::Width && now.height == 0))
        return false;
    if ((which == Which::Width && now.width == to.width) || (which == Which::Height && now.height == to.height))
        return false;
    // The product is taken in 64 bits, and current / 2 rounds a positive offset to the nearest
    // dot. Value 150 about origin 100, from 200 to 300, gives (50 * 300 + 100) / 200 + 100 = 175.
    const auto scale = [](int32_t value, int32_t origin, int32_t target, int32_t current) {
        return (static_cast<int64_t>(value - origin) * target + current / 2) / current + origin;
    };
    // The origin is read before the loop because the loop writes point 0 as well. That point has
    // offset 0 and so stays on the same dot.
    const int32_t ox = ResolveValueUnitDots(doc, path.points[0].x);
    const int32_t oy = ResolveValueUnitDots(doc, path.points[0].y);
    for (path_point& p : path.points) {
        const int32_t x = ResolveValueUnitDots(doc, p.x);
        const int32_t y = ResolveValueUnitDots(doc, p.y);
        int64_t nx = x;
        int64_t ny = y;
        switch (which) {
        case Which::Width:
            nx = scale(x, ox, to.width, now.width);
            ny = scale(y, oy, to.width, now.width);
            break;
        case Which::Height:
            nx = scale(x, ox, to.height, now.height);
            ny = scale(y, oy, to.height, now.height);
            break;
        case Which::Both:
            nx = scale(x, ox, to.width, now.width);
            ny = scale(y, oy, to.height, now.height);
            break;
        }
        // Every point is written back in whole dots, so fractions of a dot in the old coordinates
        // are dropped even along an axis whose size hardly changes.
        SetPlainValue(p.x, static_cast<int32_t>(nx * 1000));
        SetPlainValue(p.y, static_cast<int32_t>(ny * 1000));
    }
    RecomputeMemberBounds(doc, &path, KindPath);
    return true;
}

bool ResizeDataBox(CDravikDoc& doc, CFormDataBox& box, Which which, const MemberSize& to, const MemberSize& now)
{
    if (which == Which::Width) {
        // A box without a column record keeps its width: the column-sizing
        // flag that would give it one has no field of its own.
        if (now.width == to.width || !SetFirstColumnWidth(doc, box, to.width))
            return false;
        RecomputeMemberBounds(doc, &box, KindDataBox);
        return true;
    }
    if (which == Which::Height && now.height == to.height)
        return false;
    // The height is kept both as a value and in dots, and the two are set together.
    SetPlainValue(box.boxHeight, to.height * 1000);
    box.measuredHeight = static_cast<uint16_t>(to.height);
    // With Both the width goes into the box's own width value; the first column is not touched on
    // this path.
    if (which == Which::Both && to.hasWidth && to.width >= 1) {
        SetPlainValue(box.boxWidth, to.width * 1000);
        box.activeColumnWidth = static_cast<uint16_t>(to.width);
    }
    RecomputeMemberBounds(doc, &box, KindDataBox);
    return true;
}

// A text takes a width through its first column; Same Height only measures
// it again.
bool ResizeText(CDravikDoc& doc, CFormText& text, Which which, const MemberSize& to, const MemberSize& now)
{
    // No height is written to the text. The bounds are refreshed and the result is true, so the
    // group still counts as changed.
    if (which == Which::Height) {
        if (now.height == to.height)
            return false;
        RecomputeMemberBounds(doc, &text, KindText);
        return true;
    }
    if (!to.hasWidth || to.width < 1 || (which == Which::Width && now.width == to.width))
        return false;
    if (!SetFirstColumnWidth(doc, text, to.width))
        return false;
    // SetFirstColumnWidth stores this width only for a tied text, and at rotation 1 or 3 in the
    // other field; Same Width sets it here for every text.
    if (which == Which::Width)
        text.activeColumnWidth = static_cast<uint16_t>(to.width);
    RecomputeMemberBounds(doc, &text, KindText);
    return true;
}

// An image's pixel size from the reference at its resolution; a width or
// height alone also scales it when the picture's own size no longer fits.
bool ResizeImage(CDravikDoc& doc, CFormImage& image, Which which, const MemberSize& to, const MemberSize& now)
{
    if ((which == Which::Width && now.width == to.width) || (which == Which::Height && now.height == to.height))
        return false;
    const auto pixels = [&image](int32_t dots) {
        // Every 300 dots give as many pixels as the resolution says, and 150 rounds to the
        // nearest: 450 dots at 600 give (270000 + 150) / 300 = 900. With a resolution of 0 dots
        // are taken as pixels, which also avoids an empty picture.
        return static_cast<uint16_t>(image.resolution ? (dots * image.resolution + 150) / 300 : dots);
    };
    const bool setWidth = which != Which::Height && to.hasWidth && to.width >= 1;
    const bool setHeight = which != Which::Width && to.hasHeight && to.height >= 1;
    if (!setWidth && !setHeight)
        return false;
    // Kept from before the change, as the scale below needs the ratio of new to old.
    const uint16_t oldWidth = image.pixelWidth;
    const uint16_t oldHeight = image.pixelHeight;
    if (setWidth)
        image.pixelWidth = pixels(to.width);
    if (setHeight)
        image.pixelHeight = pixels(to.height);
    // Asked after both pixel sizes are set, because the answer depends on the new ones.
    const bool resized =
        IsImageSizeChanged(image.imageHolder.get(), image.pixelWidth, image.pixelHeight, image.resolution);
    // A size the user typed (the custom-scale flag) keeps its scales.
    if (which != Which::Both && resized && !image.customScale) {
        const bool across = which == Which::Width;
        const uint16_t before = across ? oldWidth : oldHeight;
        const uint16_t after = across ? image.pixelWidth : image.pixelHeight;
        if (before > 0) {
            uint16_t& scale = across ? image.xScale : image.yScale;
            // The ratio is worked in thousandths: from 400 to 600 pixels it is 1500, so a scale of
            // 800 becomes 1200. The test above keeps an old size of 0 out of the division.
            scale = static_cast<uint16_t>(static_cast<int64_t>(after) * 1000 / before * scale / 1000);
            // With the proportions locked the other axis takes the same scale, though its pixel
            // size is left alone.
            if (image.keepAspect)
                (across ? image.yScale : image.xScale) = scale;
        }
    }
    RecomputeMemberBounds(doc, &image, KindImage);
    return true;
}

// Returns whether the member changed, which the caller uses for repainting and for the modified
// flag.
bool ResizeMember(CDravikView& view, CDravikDoc& doc, const s_FormGroupElements& member, Which which,
                  const MemberSize& to)
{
    const std::optional<MemberSize> now = SizeOfMember(doc, member);
    if (!now)
        return false;
    switch (member.kind) {
    case KindLine: {
        auto& line = *static_cast<CFormLine*>(member.object);
        // The scope is opened before the line is touched and stays open through
        // FollowEditedGeometry, so the previous state is still held when the followers are
        // handled. Boxes and circles below keep the same order.
        const PreviousStateScope previous(doc.Working.line, line);
        const bool resized = ResizeLine(doc, line, which, to);
        if (resized)
            view.FollowEditedGeometry(doc, KindLine, &line);
        return resized;
    }
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(member.object);
        const PreviousStateScope previous(doc.Working.box, box);
        const bool resized = ResizeBox(doc, box, which, to, *now);
        if (resized)
            view.FollowEditedGeometry(doc, KindBox, &box);
        return resized;
    }
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(member.object);
        const PreviousStateScope previous(doc.Working.circle, circle);
        const bool resized = ResizeCircle(doc, circle, which, to, *now);
        if (resized)
            view.FollowEditedGeometry(doc, KindCircle, &circle);
        return resized;
    }
    case KindPath: return ResizePath(doc, *static_cast<CFormPath*>(member.object), which, to, *now);
    case KindDataBox: return ResizeDataBox(doc, *static_cast<CFormDataBox*>(member.object), which, to, *now);
    case KindText: return ResizeText(doc, *static_cast<CFormText*>(member.object), which, to, *now);
    case KindImage: return ResizeImage(doc, *static_cast<CFormImage*>(member.object), which, to, *now);
    default: return false;
    }
}

}  // namespace

void CDravikView::MakeGroupSameSize(SameSize which)
{
    // On a page turned by rotation 1 or 3 the width seen is the objects' height, so the command is
    // swapped. The placement is switched off during the inner call, or that call would swap again
    // without end. Both is the same either way and needs no swap.
    if (which != SameSize::Both && pagePlacement.active && (pagePlacement.rotation == 1 || pagePlacement.rotation == 3)) {
        pagePlacement.active = 0;
        MakeGroupSameSize(which == SameSize::Width ? SameSize::Height : SameSize::Width);
        pagePlacement.active = 1;
        return;
    }
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || doc->GroupMembers[0].IsEmpty())
        return;
    CDC dc;
    OnPrepareDC(dc);
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    const std::optional<MemberSize> found = SizeOfMember(*doc, members[0]);
    if (!found)
        return;
    MemberSize reference = *found;
    // For Both, an extent below 1 is dropped rather than ending the command, so a horizontal line
    // as reference still passes on its width.
    if (which == SameSize::Both) {
        reference.hasWidth = reference.hasWidth && reference.width >= 1;
        reference.hasHeight = reference.hasHeight && reference.height >= 1;
    }
    // Without a usable extent the command ends here, before an undo step is saved.
    if ((which == SameSize::Width && (!reference.hasWidth || reference.width == 0)) ||
        (which == SameSize::Height && (!reference.hasHeight || reference.height == 0)))
        return;
    // Saved before the first member changes, so the snapshot holds the sizes as they were.
    SaveUndoSnapshot(*doc, true, true, false);
    bool changed = false;
    // Member 0 is the reference and is never resized.
    for (int i = 1; i < members.GetSize(); ++i) {
        const s_FormGroupElements member = members[i];
        // The old place is marked for repainting before the resize overwrites the rectangle; the
        // new place can only be marked afterwards.
        if (const RECT* before = DisplayRectOf(member.object, member.kind))
            InvalidateObjectRect(dc, before);
        if (ResizeMember(*this, *doc, member, which, reference)) {
            changed = true;
            if (const RECT* after = DisplayRectOf(member.object, member.kind))
                InvalidateObjectRect(dc, after);
        }
    }
    // If every member already fits or is refused, the document is not marked as modified.
    if (changed) {
        DrawGroupSelectionFeedback(dc, *doc, true, true);
        doc->SetModifiedFlag();
    }
}
