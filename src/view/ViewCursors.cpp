// The design view's cursors: which cursor tells what a click will do, the
// modifier keys that switch between their variants, and the operations that
// end a tool and drop the selection.

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "view/CDravikView.h"
#include "view/ViewCursorIds.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kViewCursorsMissingCursor = 61206;
constexpr uint32_t kViewCursorsMissingArrow = 61207;
constexpr uint32_t kViewCursorsReady = 57345;
// "Select After Draw": option word 3, bit 19.
constexpr uint32_t kViewCursorsSelectAfterDraw = 1u << 19;

bool ViewCursorsIsResource(int id)
{
    return std::find(std::begin(view_cursor::kResourceCursors), std::end(view_cursor::kResourceCursors), id) !=
           std::end(view_cursor::kResourceCursors);
}

// The message goes to the form's own box when there is a form.
void ViewCursorsReport(CDravikDoc* doc, uint32_t id, const platform::FormatArg& arg)
{
    if (doc) {
        ReportMessageV(*doc, SeverityError, id, std::span<const platform::FormatArg>(&arg, 1));
        return;
    }
    platform::ShowMessageBox(FormatMessageText(id, std::span<const platform::FormatArg>(&arg, 1)),
                             SeverityName(SeverityError), MB_OK | MB_ICONSTOP);
}

}  // namespace

int CDravikView::SetResourceCursor(int id)
{
    if (id != currentCursorId) {
        const bool loaded = std::find(loadedCursors.begin(), loadedCursors.end(), id) != loadedCursors.end();
        if (loaded || ViewCursorsIsResource(id)) {
            if (!loaded)
                loadedCursors.push_back(id);
            currentCursor = id;
        } else if (!cursorErrorShown) {
            cursorErrorShown = true;
            ViewCursorsReport(GetDravikDoc(), kViewCursorsMissingCursor, platform::FormatArg(id));
        }
        currentCursorId = id;
    }
    trackingCursorShown = selectCursorShown = groupCursorShown = false;
    return currentCursor;
}

int CDravikView::SetArrowCursor()
{
    // The standard arrow always loads; 61207 stays for a host without one.
    (void)kViewCursorsMissingArrow;
    currentCursor = view_cursor::kArrow;
    currentCursorId = -1;
    trackingCursorShown = selectCursorShown = groupCursorShown = false;
    return currentCursor;
}

int CDravikView::SetSelectToolCursor()
{
    if (verticalArrowDown)
        SetResourceCursor(view_cursor::kSelectVerticalArrow);
    else if (horizontalArrowDown)
        SetResourceCursor(view_cursor::kSelectHorizontalArrow);
    else
        SetResourceCursor(view_cursor::kSelect);
    // The window keeps the plain select cursor; the arrow variants show
    // while the key is held.
    if (std::find(loadedCursors.begin(), loadedCursors.end(), view_cursor::kSelect) == loadedCursors.end())
        loadedCursors.push_back(view_cursor::kSelect);
    currentCursor = view_cursor::kSelect;
    selectCursorShown = true;
    return currentCursor;
}

void CDravikView::SetGroupCursor()
{
    int id = 0;
    if (ctrlDown)
        id = horizontalArrowDown ? view_cursor::kGroupCopyHorizontalArrow
             : verticalArrowDown ? view_cursor::kGroupCopyVerticalArrow
                                 : view_cursor::kGroupCopy;
    else
        id = horizontalArrowDown ? view_cursor::kGroupHorizontalArrow
             : verticalArrowDown ? view_cursor::kGroupVerticalArrow
                                 : view_cursor::kGroup;
    SetResourceCursor(id);
    groupCursorShown = true;
}

bool CDravikView::IsDrawingTurnedQuarter() const
{
    return pagePlacement.active && (pagePlacement.rotation == 1 || pagePlacement.rotation == 3);
}

void CDravikView::SetLineHoverCursor(int orientation, bool background)
{
    // A quarter turn shows a horizontal line upright.
    if (IsDrawingTurnedQuarter() && orientation < 2)
        orientation = 1 - orientation;
    static constexpr int kPlain[] = {view_cursor::kLineHorizontal, view_cursor::kLineVertical,
                                     view_cursor::kLineDiagonal};
    static constexpr int kBackground[] = {view_cursor::kLineHorizontalBackground,
                                          view_cursor::kLineVerticalBackground,
                                          view_cursor::kLineDiagonalBackground};
    const int index = std::clamp(orientation, 0, 2);
    SetResourceCursor(background ? kBackground[index] : kPlain[index]);
}

void CDravikView::SetBoxHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kBoxBackground : view_cursor::kBox);
}

void CDravikView::SetCircleHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kCircleBackground : view_cursor::kCircle);
}

void CDravikView::SetPathHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kPathBackground : view_cursor::kPath);
}

void CDravikView::SetTextHoverCursor(bool linkedContinuation, bool background)
{
    SetResourceCursor(linkedContinuation ? view_cursor::kLinkedContinuation
                      : background       ? view_cursor::kTextBackground
                                         : view_cursor::kText);
}

void CDravikView::SetDataBoxHoverCursor(bool linkedContinuation, bool textRuns)
{
    SetResourceCursor(linkedContinuation ? view_cursor::kLinkedContinuation
                      : textRuns         ? view_cursor::kDataBoxTextRuns
                                         : view_cursor::kDataBox);
}

void CDravikView::SetImageHoverCursor(bool background, bool frame)
{
    SetResourceCursor(frame ? view_cursor::kImageFrame : background ? view_cursor::kImageBackground
                                                                    : view_cursor::kImage);
}

void CDravikView::SetOMRHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kOmrBackground : view_cursor::kOmr);
}

void CDravikView::SetHandleCursor(int handle)
{
    if (handle == 8)
        return;
    const bool turned = IsDrawingTurnedQuarter();
    const bool pictured = selectedKind == KindImage || selectedKind == KindLogo;
    if (shiftDown && !pictured) {
        SetResourceCursor(view_cursor::kMarkHandle);
        return;
    }
    const int across = turned ? view_cursor::kHandleTopBottom : view_cursor::kHandleLeftRight;
    const int down = turned ? view_cursor::kHandleLeftRight : view_cursor::kHandleTopBottom;
    const int falling = turned ? view_cursor::kHandleTopRight : view_cursor::kHandleTopLeft;
    const int rising = turned ? view_cursor::kHandleTopLeft : view_cursor::kHandleTopRight;
    if (selectedKind == KindLine && selectedObject && (handle == 0 || handle == 1)) {
        const auto& line = *static_cast<const CFormLine*>(selectedObject);
        if (line.orientation == CFormLine::Horizontal)
            SetResourceCursor(across);
        else if (line.orientation == CFormLine::Vertical)
            SetResourceCursor(down);
        else
            SetResourceCursor((line.startXDots <= line.endXDots && line.startYDots <= line.endYDots) ? falling : rising);
        return;
    }
    if (selectedKind == KindPath || handle > 8) {
        SetResourceCursor(view_cursor::kHandlePoint);
        return;
    }
    switch (handle) {
    case 0:
    case 2:
        SetResourceCursor(across);
        break;
    case 1:
    case 3:
        SetResourceCursor(down);
        break;
    case 4:
    case 6:
        SetResourceCursor(falling);
        break;
    case 5:
    case 7:
        SetResourceCursor(rising);
        break;
    default:
        SetResourceCursor(view_cursor::kHandlePoint);
        break;
    }
}

int CDravikView::UpdateCursor()
{
    if (editMode != EditMode::ToolArmed) {
        if (trackingCursorShown) {
            if (creasePlacing || perforationPlacing)
                currentCursor = SetResourceCursor(view_cursor::kMarkHandle);
        } else {
            currentCursor = SetArrowCursor();
            trackingCursorShown = true;
        }
    } else if (toolMode == kToolZoomArea) {
        currentCursor = SetResourceCursor(view_cursor::kZoomArea);
    } else if (!selectCursorShown) {
        currentCursor = SetSelectToolCursor();
    }
    return currentCursor;
}

void CDravikView::OnShiftKeyDown()
{
    shiftDown = true;
    if (editMode == EditMode::Selection) {
        if (groupCursorShown)
            SetGroupCursor();
        else
            SetSelectToolCursor();
    }
}

void CDravikView::OnShiftKeyUp()
{
    shiftDown = false;
    if (editMode == EditMode::Selection) {
        if (groupCursorShown)
            SetGroupCursor();
        else
            SetSelectToolCursor();
    }
}

void CDravikView::OnCtrlKeyDown()
{
    ctrlDown = true;
    if (selectedObject && editMode == EditMode::Selection && groupCursorShown)
        SetGroupCursor();
}

void CDravikView::OnCtrlKeyUp()
{
    if (!ctrlDown)
        return;
    ctrlDown = false;
    if (selectedObject && editMode == EditMode::Selection && groupCursorShown)
        SetGroupCursor();
}

int CDravikView::DeselectObject(CDC& dc, CObject*& slot)
{
    if (selectedKind == KindNone)
        return 0;
    int result = 0;
    if (CDravikDoc* doc = GetDravikDoc(); doc && slot) {
        selection.RedrawSelectionFeedback(dc, *doc, slot, false);
        result = 1;
    }
    slot = nullptr;
    selectedKind = KindNone;
    return result;
}

void CDravikView::ResetToolState()
{
    if (CDravikDoc* doc = GetDravikDoc()) {
        CDC dc;
        OnPrepareDC(dc);
        if (doc->GroupMembers[0].GetSize() > 0) {
            selection.ClearGroupSelection(dc, *doc, true);
            selectedKind = KindNone;
        } else if (!pathInProgress) {
            DeselectObject(dc, selectedObject);
        }
    }
    currentDiagonal = 0;
    currentQuadrants = 15;
    currentCorners = 0;
    // The handles lose their highlight; the undo ring keeps no handle state.
    highlightedHandles.clear();
    selectedRepeats.clear();
    UpdateCursor();
}

void CDravikView::FinishPathAndSelect(CDravikDoc& doc, CDC& dc, POINT point)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusMessage(kViewCursorsReady);
    pathInProgress = false;
    if (auto* path = static_cast<CFormPath*>(trackedObject)) {
        // The last point is committed (a double click's press already added
        // it), then the tracker closes the path, or drops it when it has no
        // extent.
        path_point vertex;
        vertex.x = value_unit::Resolved(point.x, static_cast<uint32_t>(path->unitCodes[0]));
        vertex.y = value_unit::Resolved(point.y, static_cast<uint32_t>(path->unitCodes[0]));
        const bool repeatsLast = !path->points.empty() && path->points.back().x.value == vertex.x.value &&
                                 path->points.back().y.value == vertex.y.value;
        if (!repeatsLast && !path->points.empty())
            path->points.push_back(vertex);
        TrackPathSegment(dc, doc, {point.x / 1000, point.y / 1000}, true);
    }
    if (trackedObject) {
        selectedObject = trackedObject;
        selectedKind = KindPath;
        selection.SelectObjectWithFeedback(dc, doc, selectedObject);
        const auto* path = static_cast<const CFormPath*>(selectedObject);
        InvalidateObjectRect(dc, &path->displayRect);
    }
    mouseCaptured = false;
    const Workspace* workspace = GetWorkspace();
    if (workspace && (workspace->m_Preferences.OptionWords[3] & kViewCursorsSelectAfterDraw))
        ReturnToSelectTool();
}
