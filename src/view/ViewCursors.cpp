// The design view's cursors: which cursor tells what a click will do, and
// the modifier keys that switch between their variants.

#include <algorithm>

#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "view/CDravikView.h"
#include "view/ViewCursorIds.h"

namespace {

constexpr uint32_t kViewCursorsMissingCursor = 61206;
constexpr uint32_t kViewCursorsMissingArrow = 61207;

// A linear search of the resource table. The standard arrow's 32512 is not in it, so the arrow has
// to come through SetArrowCursor and not through SetResourceCursor.
bool ViewCursorsIsResource(int id)
{
    return std::find(std::begin(view_cursor::kResourceCursors), std::end(view_cursor::kResourceCursors), id) !=
           std::end(view_cursor::kResourceCursors);
}

// The message goes to the form's own box when there is a form.
void ViewCursorsReport(CDravikDoc* doc, uint32_t id, const platform::FormatArg& arg)
{
    // With no form there is nothing to report to, so the same text and severity go into a plain
    // message box.
    if (doc) {
        ReportMessageV(*doc, SeverityError, id, std::span<const platform::FormatArg>(&arg, 1));
        return;
    }
    platform::ShowMessageBox(FormatMessageText(id, std::span<const platform::FormatArg>(&arg, 1)),
                             SeverityName(SeverityError), MB_OK | MB_ICONSTOP);
}

}  // namespace

// Makes id the current cursor and returns what the window should show. An id the program lacks
// leaves currentCursor as it was: with the box cursor 273 current, asking for 999 still returns
// 273.
int ViewCursors::SetResourceCursor(int id)
{
    // Asking for the id already recorded skips the lookup, which keeps repeated calls during mouse
    // moves cheap.
    if (id != currentCursorId) {
        const bool loaded = std::find(loadedCursors.begin(), loadedCursors.end(), id) != loadedCursors.end();
        if (loaded || ViewCursorsIsResource(id)) {
            if (!loaded)
                loadedCursors.push_back(id);
            currentCursor = id;
        } else if (!cursorErrorShown) {
            // Set before the message is shown and not cleared here, so later missing ids pass in
            // silence instead of raising a box at each mouse move.
            cursorErrorShown = true;
            ViewCursorsReport(view_.GetDravikDoc(), kViewCursorsMissingCursor, platform::FormatArg(id));
        }
        // Recorded even when the lookup failed, so the same missing id is not searched for again
        // on the next call.
        currentCursorId = id;
    }
    // Cleared on every call, even for an unchanged id. A caller that wants one of these flags must
    // therefore set it after this call.
    trackingCursorShown = selectCursorShown = groupCursorShown = false;
    return currentCursor;
}

int ViewCursors::SetArrowCursor()
{
    // The standard arrow always loads; 61207 stays for a host without one.
    (void)kViewCursorsMissingArrow;
    currentCursor = view_cursor::kArrow;
    // No resource has the id -1, so the next SetResourceCursor call cannot mistake its id for the
    // current one and leave the arrow standing.
    currentCursorId = -1;
    trackingCursorShown = selectCursorShown = groupCursorShown = false;
    return currentCursor;
}

int ViewCursors::SetSelectToolCursor()
{
    // The vertical key wins here when both arrow keys are down; SetGroupCursor tests the
    // horizontal one first.
    if (view_.mouseTracking.verticalArrowDown)
        SetResourceCursor(view_cursor::kSelectVerticalArrow);
    else if (view_.mouseTracking.horizontalArrowDown)
        SetResourceCursor(view_cursor::kSelectHorizontalArrow);
    else
        SetResourceCursor(view_cursor::kSelect);
    // The window keeps the plain select cursor; the arrow variants show
    // while the key is held.
    if (std::find(loadedCursors.begin(), loadedCursors.end(), view_cursor::kSelect) == loadedCursors.end())
        loadedCursors.push_back(view_cursor::kSelect);
    // Overrides what SetResourceCursor chose, while currentCursorId keeps the variant's id. With
    // the vertical key held the two are 175 and 429.
    currentCursor = view_cursor::kSelect;
    // Has to follow the SetResourceCursor calls above, which clear it. UpdateCursor reads it to
    // leave a select cursor that is already up alone.
    selectCursorShown = true;
    return currentCursor;
}

// Chooses among six cursors from the Ctrl and arrow keys as they are now, so the key handlers
// update their flag first and then call this. With the horizontal key down it gives 427, and 430
// once Ctrl is held too.
void ViewCursors::SetGroupCursor()
{
    int id = 0;
    if (view_.mouseTracking.ctrlDown)
        id = view_.mouseTracking.horizontalArrowDown ? view_cursor::kGroupCopyHorizontalArrow
             : view_.mouseTracking.verticalArrowDown ? view_cursor::kGroupCopyVerticalArrow
                                                     : view_cursor::kGroupCopy;
    else
        id = view_.mouseTracking.horizontalArrowDown ? view_cursor::kGroupHorizontalArrow
             : view_.mouseTracking.verticalArrowDown ? view_cursor::kGroupVerticalArrow
                                                     : view_cursor::kGroup;
    SetResourceCursor(id);
    // Set last because SetResourceCursor has just cleared it. The Shift and Ctrl handlers rely on
    // it to know that a group cursor is up.
    groupCursorShown = true;
}

void ViewCursors::SetLineHoverCursor(int orientation, bool background)
{
    // A quarter turn shows a horizontal line upright.
    if (view_.mouseTracking.IsDrawingTurnedQuarter() && orientation < 2)
        orientation = 1 - orientation;
    static constexpr int kPlain[] = {view_cursor::kLineHorizontal, view_cursor::kLineVertical,
                                     view_cursor::kLineDiagonal};
    static constexpr int kBackground[] = {view_cursor::kLineHorizontalBackground,
                                          view_cursor::kLineVerticalBackground,
                                          view_cursor::kLineDiagonalBackground};
    // Keeps the index inside the three-entry tables: 5 reads the diagonal. On a turned drawing 0
    // has become 1 by now, so a horizontal line gets 366, while a diagonal stays 2.
    const int index = std::clamp(orientation, 0, 2);
    SetResourceCursor(background ? kBackground[index] : kPlain[index]);
}

void ViewCursors::SetBoxHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kBoxBackground : view_cursor::kBox);
}

void ViewCursors::SetCircleHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kCircleBackground : view_cursor::kCircle);
}

void ViewCursors::SetPathHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kPathBackground : view_cursor::kPath);
}

void ViewCursors::SetTextHoverCursor(bool linkedContinuation, bool background)
{
    // A linked continuation outranks the background plane, so its cursor is the same on either
    // plane.
    SetResourceCursor(linkedContinuation ? view_cursor::kLinkedContinuation
                      : background       ? view_cursor::kTextBackground
                                         : view_cursor::kText);
}

void ViewCursors::SetDataBoxHoverCursor(bool linkedContinuation, bool textRuns)
{
    SetResourceCursor(linkedContinuation ? view_cursor::kLinkedContinuation
                      : textRuns         ? view_cursor::kDataBoxTextRuns
                                         : view_cursor::kDataBox);
}

void ViewCursors::SetImageHoverCursor(bool background, bool frame)
{
    // The frame is tested first, so an image frame on the background plane still shows the frame
    // cursor.
    SetResourceCursor(frame ? view_cursor::kImageFrame : background ? view_cursor::kImageBackground
                                                                    : view_cursor::kImage);
}

void ViewCursors::SetOMRHoverCursor(bool background)
{
    SetResourceCursor(background ? view_cursor::kOmrBackground : view_cursor::kOmr);
}

void ViewCursors::SetHandleCursor(int handle)
{
    // Handle 8 leaves the cursor and its flags untouched.
    if (handle == 8)
        return;
    const bool turned = view_.mouseTracking.IsDrawingTurnedQuarter();
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    // Shift is tested before the pull, so the mark cursor replaces every direction. A selected
    // kind without a behaviour is treated as one that marks its handles.
    if (view_.shiftDown && (!behaviour || behaviour->MarksHandlesWithShift())) {
        SetResourceCursor(view_cursor::kMarkHandle);
        return;
    }
    // The behaviour may judge by the object itself; without one the handle number alone decides.
    const HandlePull pull =
        behaviour ? behaviour->HandlePullOf(view_.selectedObject, handle) : HandlePullByNumber(handle);
    switch (pull) {
    case HandlePull::Across:
        // The pull is in page directions but the cursor is seen on the display, so a quarter turn
        // swaps the pair: a pull across shows 263 instead of 262.
        SetResourceCursor(turned ? view_cursor::kHandleTopBottom : view_cursor::kHandleLeftRight);
        break;
    case HandlePull::Down:
        SetResourceCursor(turned ? view_cursor::kHandleLeftRight : view_cursor::kHandleTopBottom);
        break;
    case HandlePull::Falling:
        // A quarter turn mirrors the diagonals as well, so falling and rising trade cursors.
        SetResourceCursor(turned ? view_cursor::kHandleTopRight : view_cursor::kHandleTopLeft);
        break;
    case HandlePull::Rising:
        SetResourceCursor(turned ? view_cursor::kHandleTopLeft : view_cursor::kHandleTopRight);
        break;
    case HandlePull::Point:
        SetResourceCursor(view_cursor::kHandlePoint);
        break;
    }
}

int ViewCursors::UpdateCursor()
{
    if (view_.editMode != EditMode::ToolArmed) {
        if (trackingCursorShown) {
            if (view_.mouseTracking.creasePlacing || view_.mouseTracking.perforationPlacing)
                currentCursor = SetResourceCursor(view_cursor::kMarkHandle);
        } else {
            // Any SetResourceCursor call, such as a hover setter's, clears trackingCursorShown, so
            // the next update comes back to the arrow.
            currentCursor = SetArrowCursor();
            trackingCursorShown = true;
        }
    } else if (view_.toolMode == ViewTools::kToolZoomArea) {
        // Set on each call, which costs little for an unchanged id. It also clears
        // selectCursorShown, so the first update after leaving this tool sets the select cursor.
        currentCursor = SetResourceCursor(view_cursor::kZoomArea);
    } else if (!selectCursorShown) {
        currentCursor = SetSelectToolCursor();
    }
    return currentCursor;
}

void ViewCursors::OnShiftKeyDown()
{
    // Recorded in every edit mode, because SetHandleCursor reads it. Only selection mode chooses
    // its cursor again at once.
    view_.shiftDown = true;
    if (view_.editMode == EditMode::Selection) {
        if (groupCursorShown)
            SetGroupCursor();
        else
            SetSelectToolCursor();
    }
}

void ViewCursors::OnShiftKeyUp()
{
    view_.shiftDown = false;
    if (view_.editMode == EditMode::Selection) {
        if (groupCursorShown)
            SetGroupCursor();
        else
            SetSelectToolCursor();
    }
}

void ViewCursors::OnCtrlKeyDown()
{
    view_.mouseTracking.ctrlDown = true;
    // The Ctrl variants exist for the group cursor alone, so any other cursor stays as it is.
    if (view_.selectedObject && view_.editMode == EditMode::Selection && groupCursorShown)
        SetGroupCursor();
}

void ViewCursors::OnCtrlKeyUp()
{
    // A release whose press was not recorded changes nothing.
    if (!view_.mouseTracking.ctrlDown)
        return;
    // Must be cleared before SetGroupCursor reads it, or the copy cursor 354 would stay up in
    // place of 353.
    view_.mouseTracking.ctrlDown = false;
    if (view_.selectedObject && view_.editMode == EditMode::Selection && groupCursorShown)
        SetGroupCursor();
}

void ViewCursors::OnAltKeyDown()
{
    view_.mouseTracking.altDown = true;
}

void ViewCursors::OnAltKeyUp()
{
    view_.mouseTracking.altDown = false;
}
