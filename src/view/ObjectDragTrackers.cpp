// The drag trackers of lines, boxes, circles, paths, data boxes, texts and
// pictures.

#include "view/ObjectDragTrackers.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/MilliDotsToDots.h"
#include "model/CDravikDoc.h"
#include "model/DrawingGeometry.h"
#include "model/FormObjectKind.h"
#include "model/MeasurementValues.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/HandleDragFit.h"
#include "view/HandleDrag.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Trackers that take their move from the pointer: it moved when the last
// tracked point did.
template <typename Track>
bool ObjectDragTrackersMovedPoint(CDravikView& view, Track track)
{
    // Copied before track() runs, because the rubber-band call is what may change lastTrackPoint;
    // read afterwards, the two points would always be equal.
    const POINT before = view.mouseTracking.lastTrackPoint;
    track();
    return before.x != view.mouseTracking.lastTrackPoint.x || before.y != view.mouseTracking.lastTrackPoint.y;
}

constexpr uint32_t kObjectDragTrackersGridSnap = 0x1;  // preference word 0

bool ObjectDragTrackersGridSnap()
{
    const Workspace* workspace = GetWorkspace();
    // Without a workspace there are no preferences to read, and snapping counts as off.
    return workspace && (workspace->m_Preferences.OptionWords[0] & kObjectDragTrackersGridSnap) != 0;
}

// The pointer moved onto the circle whose radius is the pointer's distance
// from the centre in whole grid cells; corner handles sit on the diagonal.
POINT ObjectDragTrackersSnapCircle(POINT pointer, POINT centre, int32_t grid, int handle)
{
    // The radius in internal units, rounded to the nearest multiple of the grid. With a grid of
    // 60000, a distance of 100000 leaves a rest of 40000, more than 30000, and becomes 120000;
    // exactly half a cell, as at 90000, goes down to 60000. A grid of 0 or less leaves the
    // distance alone.
    int32_t e = PointDistance(centre, pointer);
    if (grid > 0) {
        const int32_t rest = e % grid;
        e -= rest;
        if (rest > grid / 2)
            e += grid;
    }
    const int32_t eDots = Length::FromMilliDots(e).WholeDots();
    // The x and y offset of a corner handle, the radius divided by 1.414, worked out in tenths of
    // a dot and rounded to whole dots. A radius of 120 dots gives 848 tenths, plus 5 is 853, so 85
    // dots.
    const int32_t d = Length::FromDots((eDots * 10000 / 1414 + 5) / 10).MilliDots();
    // Handles 0 to 3 lie left, above, right and below the centre and fix one coordinate, leaving
    // the other to the pointer. Handles 4 to 7 go round the corners from the top left and fix
    // both. Any other handle returns the pointer unsnapped.
    switch (handle) {
    case 0: return {centre.x - e, pointer.y};
    case 1: return {pointer.x, centre.y - e};
    case 2: return {centre.x + e, pointer.y};
    case 3: return {pointer.x, centre.y + e};
    case 4: return {centre.x - d, centre.y - d};
    case 5: return {centre.x + d, centre.y - d};
    case 6: return {centre.x + d, centre.y + d};
    case 7: return {centre.x - d, centre.y + d};
    default: return pointer;
    }
}

// The box's size values from its rectangle, a rounding that no longer fits
// cut to half the shorter side, and the texts in it narrowed with it.
void ObjectDragTrackersFinishBox(CDravikDoc& doc, CFormBox& box)
{
    // The old size has to be taken before width and height are overwritten below, as the attached
    // texts are resized from it.
    const int32_t oldWidthDots = Length::FromMilliDots(ResolveValueUnit(doc, box.width)).WholeDots();
    const int32_t oldHeight = ResolveValueUnit(doc, box.height);
    const RECT& r = box.objectRect;
    // The absolute values give a positive size even when a drag has left the rectangle's edges in
    // reverse order.
    const int32_t width = std::abs(r.right - r.left);
    const int32_t height = std::abs(r.bottom - r.top);
    // The rectangle holds dots while the size values take internal units, so each side is
    // converted; the value's existing unit is passed along with it.
    box.width = value_unit::Resolved(Length::FromDots(width).MilliDots(), box.width.Unit());
    box.height = value_unit::Resolved(Length::FromDots(height).MilliDots(), box.height.Unit());
    const int32_t half = std::min(width, height) / 2;
    // A 100 x 60 box has a half of 30: a radius of 28 stays, while 29 and more become 30. A box
    // without corner bits in its mask keeps its radius.
    if (box.cornerMask != 0 && box.radius + 1 >= half)
        box.radius = static_cast<int16_t>(half);
    // Both widths are passed in whole dots, the old height in internal units.
    ResizeAttachedTexts(doc, ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y), oldWidthDots, oldHeight,
                        width);
}

class LineDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return ObjectDragTrackersMovedPoint(
            view, [&] { view.rubberBands.TrackLineRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move); });
    }
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject&, POINT pointer, SIZE extent, bool final,
                int handle) const override
    {
        // The object itself is not needed here; the handle number is turned into a grip and the
        // rubber band does the rest, at the release as during the drag.
        view.rubberBands.TrackLineRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle));
    }
};

class BoxDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return ObjectDragTrackersMovedPoint(
            view, [&] { view.rubberBands.TrackBoxRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move); });
    }
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object, POINT pointer, SIZE extent,
                bool final, int handle) const override
    {
        // At the release the sizes are taken from objectRect as it stands before the last
        // rubber-band call. The circle tracker below works the other way round and reads its
        // result after that call.
        if (final)
            ObjectDragTrackersFinishBox(doc, static_cast<CFormBox&>(object));
        view.rubberBands.TrackBoxRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle));
    }
};

class CircleDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return ObjectDragTrackersMovedPoint(
            view, [&] { view.rubberBands.TrackCircleRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move); });
    }
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object, POINT pointer, SIZE extent,
                bool final, int handle) const override
    {
        auto& circle = static_cast<CFormCircle&>(object);
        if (ObjectDragTrackersGridSnap()) {
            // The centre is kept in dots, but the pointer and the grid cell are in internal units,
            // so it is converted before the distance is measured.
            const POINT centre{Length::FromDots(circle.centreXDots).MilliDots(),
                               Length::FromDots(circle.centreYDots).MilliDots()};
            // The snapped point replaces the pointer before the rubber band sees it, so the
            // outline shown during the drag and the circle at the release follow the same grid.
            pointer = ObjectDragTrackersSnapCircle(pointer, centre, doc.GridCellWidth, handle);
        }
        view.rubberBands.TrackCircleRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle));
        // radiusDots is read after the rubber-band call, so that the stored radius follows the
        // final step. Steps before the release leave the stored radius as it was.
        if (final)
            circle.radius = value_unit::Resolved(Length::FromDots(circle.radiusDots).MilliDots(), circle.radius.Unit());
    }
};

class PathDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return ObjectDragTrackersMovedPoint(
            view, [&] { view.rubberBands.TrackPathRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move); });
    }
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject&, POINT pointer, SIZE extent, bool final,
                int handle) const override
    {
        // As with lines, the path's resize is left wholly to the rubber band, with no values to
        // recompute afterwards.
        view.rubberBands.TrackPathRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle));
    }
};

class DataBoxDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        // The text rubber band reports movement through its return value, so the last tracked
        // point is not compared here.
        return view.rubberBands.TrackTextRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move, false) != 0;
    }
    // A data box follows its handles only with a free-resize flag of its
    // own or the document's; neither is kept, so it stays as it is.
    void Resize(CDravikView&, CDC&, CDravikDoc&, CObject&, POINT, SIZE, bool, int) const override {}
};

// Resizing differs from the other kinds at the release: the text is refitted to its frame, placed
// again and measured again, and the area it held before is then invalidated.
class TextDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return view.rubberBands.TrackTextFrameRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move) != 0;
    }
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object, POINT pointer, SIZE extent,
                bool final, int handle) const override
    {
        auto& text = static_cast<CFormText&>(object);
        // Steps before the release just track the frame; the text is not refitted and its bounds
        // are not recalculated until the end.
        if (!final) {
            view.rubberBands.TrackTextFrameRubberBand(dc, doc, pointer, extent, false, GripOfHandle(handle));
            return;
        }
        // A copy of the old place, taken before the fitting and positioning below can change it.
        // The grid origin is added first, because the rotation to display coordinates works on the
        // page position and not on the position within the grid.
        CRect old(text.placedRect);
        old.OffsetRect(MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY));
        view.rotation.DesignRectToDisplayOrdered(doc, old);
        // The final rubber-band step runs when the fit returns false; after a successful fit it is
        // skipped.
        if (!FitTextToFrame(view, dc, doc, text, 0, false, false, false))
            view.rubberBands.TrackTextFrameRubberBand(dc, doc, pointer, extent, true, GripOfHandle(handle));
        // The text is positioned before its bounds are calculated, so that the bounds describe its
        // final place. The old rectangle is invalidated last, for the place the text has left.
        PositionAttachedText(doc, text, false, false);
        text.CalcBounds(doc);
        view.rendering.InvalidateDisplayRect(dc, old);
    }
};

class ImageDragTracker final : public ObjectDragTracker {
public:
    bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE extent, bool finish) const override
    {
        return ObjectDragTrackersMovedPoint(
            view, [&] { view.rubberBands.TrackImageRubberBand(dc, doc, pointer, extent, finish, RubberBandGrip::Move, false); });
    }
    // Shift keeps the picture's proportions for this step only.
    void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object, POINT pointer, SIZE extent,
                bool final, int handle) const override
    {
        auto& image = static_cast<CFormImage&>(object);
        // The picture's own setting is kept aside because the Shift key overrides it in the object
        // itself while the rubber band runs.
        const uint8_t keepAspect = image.keepAspect;
        if (view.shiftDown)
            image.keepAspect = 1;
        view.rubberBands.TrackImageRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle), true);
        if (final) {
            // At the release the image is positioned before its bounds are calculated, as for
            // texts. Both calls still see the Shift override.
            PositionAttachedImage(doc, image);
            image.CalcBounds(doc);
        }
        // Restored at the end of each step, whether final or not; otherwise one press of Shift
        // would change the picture's setting for good.
        image.keepAspect = keepAspect;
    }
};

// The trackers hold no data and their methods are const, so one shared instance of each can serve
// all drags and views. What a drag has to remember is kept in the view.
const LineDragTracker kLineDragTracker;
const BoxDragTracker kBoxDragTracker;
const CircleDragTracker kCircleDragTracker;
const PathDragTracker kPathDragTracker;
const DataBoxDragTracker kDataBoxDragTracker;
const TextDragTracker kTextDragTracker;
const ImageDragTracker kImageDragTracker;

// By kind code: logos, graphs and OMR fields are not dragged.
const std::array<const ObjectDragTracker*, KindOmr + 1> kObjectDragTrackers{
    &kLineDragTracker, &kBoxDragTracker,   &kCircleDragTracker, &kPathDragTracker,
    &kDataBoxDragTracker, &kTextDragTracker, nullptr,           &kImageDragTracker,
};

}  // namespace

const ObjectDragTracker* DragTrackerOfKind(int kind)
{
    // The range is tested before the cast, since a negative kind would turn into a huge index. A
    // kind within range can still give null, as kind 6 does, so callers have to test the result.
    if (kind < 0 || kind >= static_cast<int>(kObjectDragTrackers.size()))
        return nullptr;
    return kObjectDragTrackers[static_cast<size_t>(kind)];
}
