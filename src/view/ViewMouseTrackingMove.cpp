// The mouse moving over the design view: the pointer position, the hover
// cursor, and the tracking of whatever the press started.

#include <cstdlib>

#include "app/CMainFrame.h"
#include "data/DataFileRegistry.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/FormObjectBehaviour.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DrawingGeometry.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/text/StringCompare.h"
#include "view/RubberBandDrawing.h"
#include "view/ViewMouseHelpers.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

constexpr int kMouseMoveDragStart = 10;       // logical units before a press becomes a drag
constexpr int kMouseMoveSwivelCursor = 435;
constexpr uint32_t kMouseMoveGridSnap = 0x1;  // preference word 0

// The workspace is asked on each call, so a changed preference counts from the next move. With no
// workspace there is no snapping.
bool MouseMoveGridSnap()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[0] & kMouseMoveGridSnap) != 0;
}

// A form just loaded or given new data settings: line data shows in the
// data view; other data refreshes the pane while a data file is in force and
// the form does not take its data through a second data-file name.
void MouseMoveShowFormData(CDravikDoc& doc)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (PlacesFieldsByColumn(doc.DataState)) {
        frame->UpdateDataView(&doc, 0);
        return;
    }
    // The name passes three tests before the pane is refreshed: it is not empty, it does not begin
    // with "NO DATA:" in upper or lower case, and the form names no second data file. Failing one
    // leaves the pane as it is.
    const CString name = GetDataFileName(frame->m_Workspace.m_DataState, doc.DataState, false, 0);
    if (!name.empty() && !platform::StartsWithNoCase(name, u"NO DATA:") && doc.DesignItems.secondDataFileName.empty())
        frame->UpdateDataPane(&doc, 3);
}

// Tools of the design view by their tool mode.
enum MouseMoveTool {
    kToolLine = 0,
    kToolBox = 1,
    kToolCircle = 2,
    kToolPath = 3,
    kToolText = 5,
    kToolConditionalText = 9,
    kToolConditionalImage = 10,
    kToolMarquee = 13,
    kToolZoomArea = 15,
    kToolBarcode = 19,
};

}  // namespace

// The order matters: the device point becomes logical, then the design rotation is undone, and
// only then is the grid origin subtracted, because the origin is measured on the unrotated page.
// The subtraction is done in dots: x at 500 dots with an origin of 20 dots gives 480 dots,
// returned in internal units. Points left of or above the origin come out negative.
POINT ViewMouseTracking::DevicePointToPage(CDC& dc, const CDravikDoc& doc, POINT device) const
{
    POINT p = device;
    dc.DPtoLP(&p);
    view_.rotation.DesignPointToPage(doc, p);
    return {Length::FromDots(p.x - MilliDotsToDots(doc.GridOriginX)).MilliDots(),
            Length::FromDots(p.y - MilliDotsToDots(doc.GridOriginY)).MilliDots()};
}

// Both page sizes must be set. A width of 800 with a height of 0 falls back to the whole design
// page size, not just its height.
SIZE ViewMouseTracking::TrackingPageExtent(const CDravikDoc& doc) const
{
    if (doc.PageSetup.pageWidthDots != 0 && doc.PageSetup.pageHeightDots != 0)
        return {doc.PageSetup.pageWidthDots, doc.PageSetup.pageHeightDots};
    return doc.DesignPageSize;
}

LRESULT ViewMouseTracking::OnMouseMoveMessage(WPARAM keyFlags, LPARAM point)
{
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The words are widened as signed values because a captured mouse can be left of or above the
    // client area: 0xFFF6 must become -10, not 65526.
    OnMouseMove(*dc, static_cast<UINT>(keyFlags),
                {static_cast<int16_t>(LOWORD(static_cast<WPARAM>(point))),
                 static_cast<int16_t>(HIWORD(static_cast<WPARAM>(point)))});
    return 0;
}

void ViewMouseTracking::OnMouseMove(CDC& dc, UINT, POINT point)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // This mode takes the move whole, so a pending data refresh stays pending and `rawPointer`
    // keeps its old value until a move outside the mode.
    if (view_.multiUpPlacementMode) {
        view_.placementSheet.OnImpositionMouseMove(*doc, ClientToPageDots(dc, *doc, point));
        return;
    }
    // Kept apart from the page point because the drag threshold below compares it with
    // `pressPoint`, free of snapping and page limits.
    POINT logical = point;
    dc.DPtoLP(&logical);
    POINT p = DevicePointToPage(dc, *doc, point);
    rawPointer = p;
    if (MouseMoveGridSnap())
        p = SnapPointToGrid(*doc, p, false);
    if (dataRefreshPending) {
        MouseMoveShowFormData(*doc);
        dataRefreshPending = false;
    }
    // Shown before the page limit is applied, so the position can lie outside the page. It also
    // runs ahead of the next test, which keeps the display following the pointer after an
    // abandoned drag or a handled press.
    view_.statusUpdates.ShowPointerPosition(*doc, GetMainFrame(), p);
    if (dragAbandoned || pressHandled)
        return;
    if (view_.editMode == EditMode::PickingPosition) {
        view_.planes.HighlightPositionCell(dc, *doc, RubberBandDots(p));
        return;
    }
    // `hitTestBusy` guards against re-entry: a move arriving during the probe skips this block
    // and, with no capture, returns at the capture test below.
    if (view_.editMode == EditMode::Selection && !hitTestBusy && !handleDragging && !lineSwivelling && !mouseCaptured) {
        // Hover: the cursor tells what a press would grab.
        hitTestBusy = true;
        const ViewHit hit = view_.hitTesting.ProbeObjectAtPoint(dc, *doc, RubberBandDots(p));
        hitTestBusy = false;
        if (hit.Is(ViewHit::What::Handle)) {
            const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
            const int handle = hit.handle;
            // Only handles 0 and 1 can swivel. With Ctrl held, handle 2 of the same object still
            // gets its ordinary handle cursor.
            if (ctrlDown && behaviour && view_.selectedObject && behaviour->Swivels(*view_.selectedObject) &&
                (handle == 0 || handle == 1))
                view_.cursors.currentCursorId = kMouseMoveSwivelCursor;
            else
                view_.cursors.SetHandleCursor(handle);
        }
        // The press sheet shows its crease, perforation and item cursors in
        // placement mode, which has its own mouse handling.
        return;
    }
    // Placing an object follows the pointer without a press, so the move itself sets the capture
    // flag. Other modes track only once the flag is set.
    if (view_.editMode == EditMode::PlacingObject)
        mouseCaptured = true;
    else if (!mouseCaptured)
        return;

    const int lineWidth = GetObjectLineWidth(view_.selectedKind, view_.selectedObject);
    // A move or copy starts only after the pointer leaves a small zone round the press. Pressed at
    // (100,100), a move to (106,100) is 6 away and returns; (112,100) is 12 away and tracks. Until
    // then `lastTrackPoint` is prepared as the start of the first step.
    if (IsMoveOrCopyDrag(view_.editMode)) {
        if (snappedDrag)
            lastTrackPoint = snappedOrigin;
        else if (dragPending && logical.x == pressPoint.x && logical.y == pressPoint.y)
            lastTrackPoint = RubberBandDots(p);
        if ((snappedDrag || dragPending) && PointDistance(logical, pressPoint) < kMouseMoveDragStart)
            return;
    }
    // Cleared once the threshold is passed, so coming back near the press point goes on tracking
    // instead of stopping again.
    dragPending = false;
    snappedDrag = false;
    const SIZE extent = TrackingPageExtent(*doc);
    // Runs after snapping, so at the page edge the limit wins over the grid. It changes `p` in
    // place, and the trackers below rely on that.
    KeepPointOnPage(*doc, p, lineWidth, extent.cx, extent.cy);

    // The order of the branches sets the priority: a handle drag or a swivel is served before the
    // edit mode is looked at for a move or a tool.
    if (view_.editMode == EditMode::PlacingObject) {
        view_.placing.TrackPlacementOutline(dc, *doc, {MilliDotsToDots(p.x), MilliDotsToDots(p.y)}, extent, false);
    } else if (handleDragging) {
        view_.editFinish.ApplyHandleDrag(dc, *doc, p, p, false, draggedHandle);
    } else if (lineSwivelling) {
        view_.rubberBands.TrackLineSwivel(dc, *doc, p, false);
    } else if (IsMoveOrCopyDrag(view_.editMode)) {
        // An empty first member means no group, so the single selection is moved.
        if (doc->GroupMembers[0].IsEmpty())
            view_.rubberBands.TrackSelectionMove(dc, *doc, p, extent, false);
        else
            view_.keyboard.TrackGroupMove(dc, *doc, p, extent, nullptr, false, false);
    } else if (view_.editMode == EditMode::ToolArmed) {
        // The form keeps no drawing lock: the tool always draws.
        switch (view_.toolMode) {
        case kToolLine:
            view_.rubberBands.TrackLineRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false, RubberBandGrip::NewLineEnd);
            break;
        case kToolBox:
            view_.rubberBands.TrackBoxRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false, RubberBandGrip::NewCorner);
            break;
        case kToolCircle: {
            if (MouseMoveGridSnap() && view_.trackedObject) {
                // The radius ends on the grid: onto the nearer axis line through the centre.
                const auto* circle = static_cast<const CFormCircle*>(view_.trackedObject);
                const POINT c{Length::FromDots(circle->centreXDots).MilliDots(),
                              Length::FromDots(circle->centreYDots).MilliDots()};
                // Centre (1000,1000) and pointer (1300,1800) differ by 300 and 800, so x becomes
                // 1000 and the radius is 800; the slanted distance would be about 854, off the
                // grid. Equal differences keep x and level y.
                if (std::abs(p.x - c.x) < std::abs(p.y - c.y))
                    p.x = c.x;
                else
                    p.y = c.y;
            }
            view_.rubberBands.TrackCircleRubberBand(dc, *doc, p, extent, false, RubberBandGrip::NewCorner);
            break;
        }
        case kToolPath: view_.rubberBands.TrackPathSegment(dc, *doc, RubberBandDots(p), false); break;
        case kToolText:
        case ViewTools::kToolBarcode:
            view_.rubberBands.TrackTextFrameRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false,
                                                       RubberBandGrip::NewCorner);
            break;
        case ViewTools::kToolConditionalText:
            view_.rubberBands.TrackTextRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false, RubberBandGrip::NewCorner,
                                                  false);
            break;
        case ViewTools::kToolConditionalImage:
            view_.rubberBands.TrackImageRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false, RubberBandGrip::NewCorner,
                                                   false);
            break;
        case kToolMarquee:
            view_.rubberBands.TrackMarqueeRubberBand(dc, *doc, view_.rubberBands.ApplyAxisLock(p, p), extent, false, RubberBandGrip::NewCorner);
            break;
        case ViewTools::kToolZoomArea: {
            const POINT corner = RubberBandDots(p);
            // An unchanged corner draws nothing, which spares redrawing when several moves fall on
            // the same dot or grid point.
            if (corner.x == zoomAreaRect.right && corner.y == zoomAreaRect.bottom)
                break;
            // Needs the corner of the previous move, so it must come before the two assignments.
            // Going from corner (50,40) to (60,45), this call gets the first and the last call the
            // second.
            if (RubberBandRectHasExtent(zoomAreaRect))
                view_.zoomScroll.DrawZoomAreaRect(dc, *doc, zoomAreaRect);
            zoomAreaRect.right = corner.x;
            zoomAreaRect.bottom = corner.y;
            view_.zoomScroll.DrawZoomAreaRect(dc, *doc, zoomAreaRect);
            break;
        }
        // Other tool modes track nothing while the mouse moves.
        default: break;
        }
    }
}
