#pragma once

// What the mouse does on the design view: the state of a press, a drag and
// its release, the press, double click, right press and wheel handlers,
// the moves and the release with their steps by what they end, and the
// tracking state the rubber bands share.

#include <cstdint>

#include "model/EditMode.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/WinTypes.h"
#include "view/ViewHit.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormPath;
class CObject;
class FormObjectBehaviour;

template <class T>
class MessageMapOf;

class ViewMouseTracking {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewMouseTracking(CDravikView& view) : view_(view) {}
    ViewMouseTracking(const ViewMouseTracking&) = delete;
    ViewMouseTracking& operator=(const ViewMouseTracking&) = delete;

    EditMode previousEditMode = EditMode::Selection;
    int previousToolMode = KindNone;
    int draggedHandle = 0;
    bool handleDragging = false;
    bool lineSwivelling = false;
    bool pressHandled = false;
    bool lockedPress = false;
    bool dragAbandoned = false;
    bool dragCancelled = false;
    bool mouseCaptured = false;
    // Set while the path tool draws; `PathInProgress` says whether it still can.
    bool pathInProgress = false;
    bool copyDragging = false;
    bool objectMoved = false;
    bool ctrlDown = false;
    bool altDown = false;
    bool hitTestBusy = false;
    POINT pressPoint{};
    POINT lastTrackPoint{};    // page dots; (0, 0) when none
    POINT grabOffset{};        // dots
    bool dragPending = false;
    bool snappedDrag = false;
    POINT snappedOrigin{};
    int16_t positionCode = 0;  // 0-8, attached object in its container
    RECT lastPlacementOutline{};
    RECT placementOutline{};
    bool creasePlacing = false;
    bool perforationPlacing = false;
    bool barcodePlacing = false;
    bool newRuleObject = false;
    bool ruleDialogCancelled = false;
    bool rememberedModified = false;
    // Shape settings remembered for the selection (the undo ring keeps them).
    int currentDiagonal = 0;
    int currentQuadrants = 15;
    int currentCorners = 0;
    // Keeps a point (internal units) on the page (size in dots) with half
    // `lineWidth` inside; true when it moved it.
    bool KeepPointOnPage(CDravikDoc& doc, POINT& point, int lineWidth, int32_t pageWidth, int32_t pageHeight);
    int DeselectObject(CDC& dc, CObject*& slot);
    void FinishPathAndSelect(CDravikDoc& doc, CDC& dc, POINT point);
    // The handlers of the mouse messages (flags: MK_ key bits; point in
    // client pixels).
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    // Ctrl with the wheel zooms by a quarter; always true.
    bool OnMouseWheel(UINT flags, int16_t delta, POINT point);
    // In the client area the current cursor is shown again; false elsewhere.
    bool OnSetCursor(UINT hitTest);
    LRESULT OnLButtonDownMessage(WPARAM flags, LPARAM point);
    LRESULT OnLButtonDblClkMessage(WPARAM flags, LPARAM point);
    LRESULT OnRButtonDownMessage(WPARAM flags, LPARAM point);
    LRESULT OnSetCursorMessage(WPARAM window, LPARAM hitTest);
    // A client pixel as a page point in dots, the design rotation undone.
    POINT ClientToPageDots(CDC& dc, CDravikDoc& doc, POINT client) const;
    // The same for a point in dots.
    bool KeepPointOnPageDots(CDravikDoc& doc, POINT& dots, int lineWidth, int32_t pageWidth, int32_t pageHeight);
    // A point in internal units rounded down to the grid step, in dots.
    POINT RoundToGridStep(const CDravikDoc& doc, int kind, POINT point) const;
    // Sets the grab offset of a move drag from the press point (dots).
    void ComputeGrabOffset(CDC& dc, CDravikDoc& doc, POINT pressDots);
    // Makes a hit object the selection, with its feedback and shape mirrors.
    void SelectHitObject(CDC& dc, CDravikDoc& doc, const ViewHit& hit);
    // Zeroes the part of a move that a held arrow key locks.
    void ApplyAxisLockToDelta(POINT& delta) const;
    // The deferred-work timer may repeat the hover hit test.
    bool IsIdleForTimer() const;
    // The drawing is turned by a quarter (the sheet or the design).
    bool IsDrawingTurnedQuarter() const;
    // Steps of the left press.
    void PressInSelection(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal);
    void SelectUnderRightPress(CDC& dc, CDravikDoc& doc, POINT dots);
    void PressOnHandle(CDC& dc, CDravikDoc& doc, const ViewHit& hit);
    void EditGroupByShiftClick(CDC& dc, CDravikDoc& doc, const ViewHit& hit, POINT dots);
    void StartMoveDrag(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal, bool grouped);
    // The path the path tool is drawing: the tracked object while the
    // document still holds it as a path. Anything else (a select all, an
    // undo, a reload) ended the drawing, and the flag is cleared.
    CFormPath* PathInProgress(const CDravikDoc& doc);
    // False when the press placed nothing to track.
    bool PressWithTool(CDC& dc, CDravikDoc& doc, POINT internal);
    // The object the kind's tool makes at the press; false when none.
    bool StartObjectWithTool(CDravikDoc& doc, const FormObjectBehaviour& behaviour, POINT dots);
    bool IsResizableBarcode() const;
    // The data field chosen in the frame becomes a data box at the point.
    void PlaceChosenField(CDC& dc, CDravikDoc& doc, POINT dots);
    // Arrow keys held (the key handlers set them).
    bool horizontalArrowDown = false;
    bool verticalArrowDown = false;
    // The selected object came from the template overlay.
    bool templateItemSelected = false;
    // The zoom-area tool's rectangle, logical units.
    RECT zoomRect{};
    // The point of the last right press, for the context menu.
    POINT contextPoint{};
    bool contextMenuSuppressed = false;
    // The group bounds at the press, put back on an abandon.
    RECT pressGroupRect{};
    // The mouse moves and the left button's release (ViewMouseTrackingMove.cpp,
    // ViewMouseTrackingRelease.cpp); `point` in client device units.
    void OnMouseMove(CDC& dc, UINT keyFlags, POINT point);
    void OnLButtonUp(CDC& dc, UINT keyFlags, POINT point);
    LRESULT OnMouseMoveMessage(WPARAM keyFlags, LPARAM point);
    LRESULT OnLButtonUpMessage(WPARAM keyFlags, LPARAM point);
    // Device point to page point in internal units (design rotation undone,
    // grid origin taken off).
    POINT DevicePointToPage(CDC& dc, const CDravikDoc& doc, POINT device) const;
    // Page extent in dots the trackers keep objects within.
    SIZE TrackingPageExtent(const CDravikDoc& doc) const;
    // The release's steps by what it ends.
    void FinishEditedSelection(CDC& dc, CDravikDoc& doc);
    void FinishSelectionMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent);
    void FinishPlacement(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent);
    // Whether the form still holds the object the armed tool is placing.
    bool TrackedObjectHeld(const CDravikDoc& doc) const;
    void DropTrackedObject();
    void FinishTextPlacement(CDC& dc, CDravikDoc& doc, SIZE pageExtent);
    // Tracking state.
    bool arrowHeld = false;             // an arrow key went down during the drag
    POINT axisAnchor{};                 // internal units
    POINT savedLineExtent{};            // internal units; (0, 0) when none
    bool skipNextErase = false;         // the grabbed handle's outline is on screen
    POINT rawPointer{};                 // internal units, before snapping
    bool dataRefreshPending = false;    // the data pane is refreshed at the next move
    RECT zoomAreaRect{};                // page dots
    POINT marqueeCorner{};              // page dots, the pressed corner
    POINT pathSegmentStart{};           // page dots, where the drawn segment starts

private:
    CDravikView& view_;
};
