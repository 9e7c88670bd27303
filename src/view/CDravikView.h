#pragma once

// The design view of a form: its zoom, scroll, planes and drawing
// transform, the page renderer, the current-font services, the selection,
// the tools, the in-place editor and undo.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "imposition/ImpositionSheet.h"
#include "model/DesignPlacement.h"
#include "model/FormRepeats.h"
#include "model/MultiUpSettings_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/OmrTrackMarkLayout.h"
#include "view/OmrTrackHits.h"
#include "view/AlignmentGuides.h"
#include "model/EditMode.h"
#include "view/ZoomMode.h"
#include "view/PaintThrottle.h"
#include "view/TemplateBackground.h"
#include "view/ViewClipboardCommands.h"
#include "view/ViewContextMenus.h"
#include "view/ViewObjectCommands.h"
#include "view/ViewObjectTurns.h"
#include "view/ViewPlacementCommands.h"
#include "view/ViewAppCommands.h"
#include "view/ViewDataSettings.h"
#include "view/ViewImportCommands.h"
#include "view/ViewJobCommands.h"
#include "view/ViewPageCells.h"
#include "view/ViewPlacementSheet.h"
#include "view/ViewPlanes.h"
#include "view/ViewDesignRotation.h"
#include "view/ViewFileDrop.h"
#include "view/ViewFonts.h"
#include "view/ViewHitTesting.h"
#include "view/ViewInPlaceText.h"
#include "view/ViewKeyboard.h"
#include "view/ViewPageRendering.h"
#include "view/ViewPlacementOutline.h"
#include "view/ViewPlanesAndGrids.h"
#include "view/ViewPrinting.h"
#include "view/ViewRecordDisplay.h"
#include "view/ViewSelection.h"
#include "view/ViewSelectionFormat.h"
#include "view/ViewShapeCommands.h"
#include "view/ViewSmallCommands.h"
#include "view/ViewStatusUpdates.h"
#include "view/ViewTextFormatting.h"
#include "view/ViewZoomScroll.h"
#include "view/ViewRuleObjects.h"

#include "commands/FontChangeFlags.h"
#include "model/FormObjectKind.h"
#include "platform/printer/PagePrinter.h"
#include "platform/text/CString.h"
#include "platform/ui/CView.h"
#include "platform/ui/MessageMap.h"
#include "richtext/CTer.h"

class CCmdUI;
class CDC;
class CDataGlyphPage;
class CDravikDoc;
struct ColorReference;
class CFormBox;
class CFormCircle;
class CFormDataBox;
class CFormImage;
class CFormLogo;
class CFormText;
struct font_record;
struct text_data_record;
class CFormatFont;
class CFindReplaceDlg;
struct FormatFontData;
class CFormGroup;
class CFormLine;
class CFormPath;
class CCalculator;
class CMainFrame;
class Workspace;
class CMenu;
class CObject;
class CVplJob;
struct DrawListSet;
struct _form_record;
struct ImportTemplateStructure;

namespace platform {
class ProfileStore;
}

class CDataView;
struct CellArea;
class CImageChoose;
class CDravikView : public CView {
public:
    // Reads the planes from the settings ("ViewPlanes"); writes them back,
    // without the editable bits, when it goes.
    CDravikView();
    ~CDravikView() override;
    CDravikView(const CDravikView&) = delete;
    CDravikView& operator=(const CDravikView&) = delete;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The form the view shows; null without one.
    CDravikDoc* GetDravikDoc() const;

    // The page on screen; printing draws the same (ViewPageRendering.cpp).
    void OnDraw(CDC& dc);
    // Dots of the page map to the device's pixels at the zoom, shifted by
    // the scroll; printing maps dots to printer pixels unzoomed
    // (ViewZoomScroll.cpp).
    void OnPrepareDC(CDC& dc) const;
    // The drawing state every part reads: the zoom factor (1.0 = 100 %),
    // the scroll position in device pixels, the shown planes and the
    // transform the page renderer hands to every object.
    double zoomFactor = 1.0;
    POINT scrollPosition{0, 0};
    int viewPlanes = kAllPlanesShown;
    DesignPlacement pagePlacement;
    // The multiple-up dialog previews its settings (the press sheet of
    // placement mode is shown).
    bool multiUpPlacementMode = false;
    // An object's area (design coordinates) in `dc`, with a margin for its
    // handles; null: the whole page (ViewRepaintAreas.cpp).
    void InvalidateObjectRect(CDC& dc, const RECT* rect);

    // --- The selection's marks, the group selection and its commands, the
    // attached container and the repeats: ViewSelection (`selection`).
    // What many parts read stays here: the object being tracked, the marked
    // handles and repeat instances, the repeat mode, the armed tool (18:
    // none, the selection) and what the mouse does now.
    CObject* trackedObject = nullptr;
    std::vector<int> highlightedHandles;
    std::vector<uint16_t> selectedRepeats;
    int repeatMode = RepeatNone;
    int toolMode = KindNone;
    EditMode editMode = EditMode::Selection;

    // --- Hit testing: ViewHitTesting (`hitTesting`). The keys held down
    // that hit testing and the tools read:
    bool lineDataMode = false;
    bool shiftDown = false;

    // --- Which data record the view shows, and how: the walk through the
    // records, the data window and field names (ViewRecordDisplay.cpp)
    ViewRecordDisplay recordDisplay{*this};
    ViewDesignRotation rotation{*this};
    ViewFileDrop fileDrop{*this};
    ViewPageRendering rendering{*this};
    ViewPlacementOutline placing{*this};
    ViewPlanesAndGrids planes{*this};
    ViewPrinting printing{*this};
    ViewSmallCommands smallCommands{*this};
    ViewStatusUpdates statusUpdates{*this};
    ViewZoomScroll zoomScroll{*this};
    ViewFonts fonts{*this};
    ViewInPlaceText inPlaceText{*this};
    ViewSelectionFormat selectionFormat{*this};
    ViewTextFormatting textFormatting{*this};
    ViewSelection selection{*this};
    ViewHitTesting hitTesting{*this};
    ViewKeyboard keyboard{*this};
    ViewClipboardCommands clipboard{*this};
    ViewContextMenus contextMenus{*this};
    ViewObjectCommands objectCommands{*this};
    ViewObjectTurns turns{*this};
    ViewPlacementCommands placement{*this};
    ViewShapeCommands shapeCommands{*this};
    ViewPlacementSheet placementSheet{*this};
    ViewDataSettings dataSettings{*this};
    ViewAppCommands appCommands{*this};
    ViewImportCommands importCommands{*this};
    ViewJobCommands jobCommands{*this};
    ViewPageCells pageCells{*this};
    ViewRuleObjects ruleObjects{*this};
    friend class ViewPlacementSheet;  // turns the design for the sheet and back
    // Field names are shown in the data boxes in place of record data.
    bool fieldNamesShown = false;
    // The data window is shown, for delimited data or for line data.
    bool delimitedDataWindowShown = false;
    bool lineDataWindowShown = false;
    // Set while a text is open in the in-place editor.
    bool editingInPlace = false;

    // The selection the font commands apply to; the object lies in the
    // document's lists and is not owned. While a group's bounds are dragged
    // the selected kind is kSelectedGroupKind.
    int selectedKind = KindNone;
    static constexpr int kSelectedGroupKind = 13;
    CObject* selectedObject = nullptr;


    // The rotation the design is shown in (0 normal); `rotation` turns it.
    int designRotation = 0;

    // --- Mouse state (ViewMouse*.cpp)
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
    // The cursor last set, by the program's cursor id; -1 after the arrow
    // or after the window took it.
    int currentCursorId = -1;

    // --- Mouse press, double click, right press, wheel, cursor choice and
    // tools (owner: mouse; ViewMouse*.cpp, ViewTools*.cpp, ViewCursors*.cpp)
    // Keeps a point (internal units) on the page (size in dots) with half
    // `lineWidth` inside; true when it moved it.
    bool KeepPointOnPage(CDravikDoc& doc, POINT& point, int lineWidth, int32_t pageWidth, int32_t pageHeight);
    int UpdateCursor();
    void SetGroupCursor();
    int DeselectObject(CDC& dc, CObject*& slot);
    void ReturnToSelectTool();
    void ResetToolState();
    void FinishPathAndSelect(CDravikDoc& doc, CDC& dc, POINT point);

    // Tool modes beside the kind codes of the objects they draw.
    static constexpr int kToolDataField = 4;
    static constexpr int kToolConditionalText = 9;
    static constexpr int kToolConditionalImage = 10;
    static constexpr int kToolSelectionRect = 13;
    static constexpr int kToolZoomArea = 15;
    static constexpr int kToolBarcode = 19;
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
    void SelectHitObject(CDC& dc, CDravikDoc& doc, CObject* object, int kind);
    // Zeroes the part of a move that a held arrow key locks.
    void ApplyAxisLockToDelta(POINT& delta) const;
    // The deferred-work timer may repeat the hover hit test.
    bool IsIdleForTimer() const;
    // The drawing is turned by a quarter (the sheet or the design).
    bool IsDrawingTurnedQuarter() const;

    // Steps of the left press.
    void PressInSelection(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal);
    void PressOnHandle(CDC& dc, CDravikDoc& doc, int16_t code);
    void EditGroupByShiftClick(CDC& dc, CDravikDoc& doc, CObject* hit, int16_t code, POINT dots);
    void StartMoveDrag(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal, bool grouped);
    // False when the press placed nothing to track.
    bool PressWithTool(CDC& dc, CDravikDoc& doc, POINT internal);
    bool IsResizableBarcode() const;
    // The data field chosen in the frame becomes a data box at the point.
    void PlaceChosenField(CDC& dc, CDravikDoc& doc, POINT dots);

    // --- Cursors (ViewCursors.cpp). Each returns the cursor it set.
    int SetResourceCursor(int id);
    int SetArrowCursor();
    int SetSelectToolCursor();
    // orientation: 0 horizontal, 1 vertical, 2 diagonal.
    void SetLineHoverCursor(int orientation, bool background);
    void SetBoxHoverCursor(bool background);
    void SetCircleHoverCursor(bool background);
    void SetPathHoverCursor(bool background);
    void SetTextHoverCursor(bool linkedContinuation, bool background);
    void SetDataBoxHoverCursor(bool linkedContinuation, bool textRuns);
    void SetImageHoverCursor(bool background, bool frame);
    void SetOMRHoverCursor(bool background);
    void SetHandleCursor(int handle);
    void OnShiftKeyDown();
    void OnShiftKeyUp();
    void OnCtrlKeyDown();
    void OnCtrlKeyUp();
    void OnAltKeyDown() { altDown = true; }
    void OnAltKeyUp() { altDown = false; }
    // The cursor the window shows: a cursor id, 0 before any.
    int ShownCursor() const { return shownCursor; }

    // --- Tools (ViewTools.cpp)
    // Tool n waits for its press; toggling the armed tool returns to the
    // selection.
    void ArmTool(int tool);
    void ToggleTool(int tool);
    void OnLineDraw() { ToggleTool(KindLine); }
    void OnBoxDraw() { ToggleTool(KindBox); }
    void OnCircleDraw() { ToggleTool(KindCircle); }
    void OnPathDraw() { ToggleTool(KindPath); }
    void OnTextDraw() { ArmTool(KindText); }
    void OnInsertConditionalImage();
    void OnInsertConditionalText();
    void OnNewConditionalText();
    void OnNewConditionalImage();
    void OnEditImageConditions();
    void OnEditTextConditions();
    void OnLocateCrease();
    void OnLocatePerforation();
    void OnSelectObject();
    void BeginDataBoxPlacement();
    void OnUpdateDrawTool(CCmdUI& cmdUI);
    void OnUpdateConditionalTool(CCmdUI& cmdUI);
    void OnUpdateSelectCommand(CCmdUI& cmdUI);
    void OnUpdateImportCommand(CCmdUI& cmdUI);
    void OnUpdateImportPdfData(CCmdUI& cmdUI);
    void OnUpdateEditImageConditions(CCmdUI& cmdUI);
    void OnUpdateEditTextConditions(CCmdUI& cmdUI);
    // False when the user cancelled the tip.
    static bool ShowBarcodePlacementTip();
    static bool ShowConditionalPlacementTip();
    // 0 crease, 1 perforation, other: an invalid crease.
    static void ShowCreasePlacementWarning(int which);

    // Arrow keys held (the key handlers set them).
    bool horizontalArrowDown = false;
    bool verticalArrowDown = false;
    // Cursors loaded so far (the slots), and the cursor handed to the window.
    std::vector<int> loadedCursors;
    int currentCursor = 0;
    int shownCursor = 0;
    bool cursorErrorShown = false;
    bool trackingCursorShown = false;
    bool selectCursorShown = false;
    bool groupCursorShown = false;
    // The selected object came from the template overlay.
    bool templateItemSelected = false;
    // The zoom-area tool's rectangle, logical units.
    RECT zoomRect{};
    // The point of the last right press, for the context menu.
    POINT contextPoint{};
    bool contextMenuSuppressed = false;
    // The group bounds at the press, put back on an abandon.
    RECT pressGroupRect{};

    // --- Moves and release, rubber bands, marquee and guides (owner:
    // tracking; ViewMouseMove*.cpp, RubberBand*.cpp)
    // Data boxes and text-area placements; `pointer` in internal units
    // relative to the page. 0 when a handle is refused or nothing moved.
    int TrackTextRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode,
                            bool restrict);
    // The other trackers take the same arguments. Modes: handles 0-7, 8
    // placing (the far corner follows), -1 moving, and for lines -3 the
    // start and -4 the free end of a new line. Outlines are drawn in the
    // not-xor mix, so that drawing one twice takes it away again.
    void TrackLineRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    void TrackBoxRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    void TrackCircleRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    void TrackPathRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    // The segment from the path's last point to `pointerDots` (page dots);
    // the finish completes the path, or removes it with under two points.
    void TrackPathSegment(CDC& dc, CDravikDoc& doc, POINT pointerDots, bool finish);
    // Takes the segment of the path being drawn off the screen.
    void ErasePathSegment(CDC& dc, CDravikDoc& doc);
    // The line turns about its fixed end towards the pointer, keeping its length.
    void TrackLineSwivel(CDC& dc, CDravikDoc& doc, POINT pointer, bool finish);
    // 1 when the geometry changed, 0 for a move by nothing.
    int TrackTextFrameRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    // 0 when nothing is tracked; `handleResize` lets the finish take new scales.
    int TrackImageRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode,
                             bool handleResize);
    // A move of the selection (its grab offset taken off the pointer) by
    // the tracker of its kind; false when a text or data box did not move.
    bool TrackSelectionMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish);
    // Corners and points in page dots.
    void DrawBoxOutline(CDC& dc, const CDravikDoc& doc, const RECT& corners, int cornerMask, int radius, int diagonals);
    void DrawCircleOutline(CDC& dc, const CDravikDoc& doc, POINT centre, int radius, int quadrants, int diagonals);
    void DrawRubberBandRect(CDC& dc, const CDravikDoc& doc, const RECT& rect);
    // The arrow-key lock: the held arrow keeps one coordinate at the anchor.
    POINT ApplyAxisLock(POINT position, POINT anchorCandidate);
    // The marquee of the selection-rectangle tool (ViewMarquee.cpp).
    void TrackMarqueeRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode);
    // Guides where the rectangle (page dots) lines up with other objects.
    void ShowAlignmentGuides(CDC& dc, CDravikDoc& doc, const RECT& rect);

    // The mouse moves and the left button's release (ViewMouseMove.cpp,
    // ViewMouseRelease.cpp); `point` in client device units.
    void OnMouseMove(CDC& dc, UINT keyFlags, POINT point);
    void OnLButtonUp(CDC& dc, UINT keyFlags, POINT point);
    LRESULT OnMouseMoveMessage(WPARAM keyFlags, LPARAM point);
    LRESULT OnLButtonUpMessage(WPARAM keyFlags, LPARAM point);
    // The client context the handlers draw into, prepared by OnPrepareDC;
    // the host gives the factory (a context that draws nothing without one).
    std::function<std::unique_ptr<CDC>()> clientDCFactory;
    std::unique_ptr<CDC> OpenClientDC();
    // Device point to page point in internal units (design rotation undone,
    // grid origin taken off).
    POINT DevicePointToPage(CDC& dc, const CDravikDoc& doc, POINT device) const;
    // Page extent in dots the trackers keep objects within.
    SIZE TrackingPageExtent(const CDravikDoc& doc) const;

    // The release's steps by what it ends.
    void FinishEditedSelection(CDC& dc, CDravikDoc& doc);
    void FinishSelectionMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent);
    void FinishPlacement(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent);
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

    // --- Finishing edits, deleting, attachments, handle drags, page
    // fix-ups and compaction (owner: finishing; EditFinish*.cpp,
    // AttachedFollow*.cpp, HandleDrag*.cpp, PageFixUps.cpp, Compaction*.cpp)
    // 0 in order, 1 degenerate, 2 a box side under 5 dots, 3 off the page.
    int NormalizeEditedObject(CDC& dc, CDravikDoc& doc, CObject* object, RECT& rect, int kind, bool enter);
    // The object's lock byte: 0 when it was deleted.
    int DeleteObjectOfKind(CDravikDoc& doc, CObject* object, int kind, bool erase, int copyArgument, bool invalidate);
    int FollowEditedGeometry(CDravikDoc& doc, int kind, CObject* edited);
    // The old place (`selectionTimeRect`) and the new one painted white and
    // invalidated.
    void EraseEditedArea(CDravikDoc& doc, CDC& dc, const RECT& newRect);
    // The OR of the members' lock bytes; locked members stay.
    int DeleteGroupObjects(CDravikDoc& doc);
    // A box with one side under 5 dots becomes a line on its edge; null when
    // the line cannot be made (the box stays as it was).
    CFormLine* ConvertBoxToLine(CDravikDoc& doc, CDC& dc, CFormBox* box);
    // The line's path becomes the selection; the caller removes the line.
    CFormPath* ConvertLineToPath(CDravikDoc& doc, CDC& dc, CFormLine* line);
    // True when some text, data box or image of the document is attached.
    // Not buildable for logos and graphs: their records name no attached word.
    bool HasAttachedObjects(CDravikDoc& doc) const;
    // After a drag: an object partly off the page is pulled back onto it.
    void PullObjectIntoPage(CDC& dc, CDravikDoc& doc, CObject* object, int kind);
    // The display rectangle of the selection when it was selected
    // (SelectObjectWithFeedback records it).
    RECT selectionTimeRect{};
    // The view's selection sub-state word, cleared with the selection.
    int selectionSubState = 0;

    // --- Undo and redo, scratch copies and copy records (owner: undo;
    // UndoRing*.cpp, UndoSnapshot*.cpp, ScratchCopies*.cpp)
    // Every editing command calls it with (doc, true, true, false) before
    // it changes anything; true when a ring slot was filled.
    bool SaveUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo);
    // The selection into the document's scratch object of its kind.
    void SaveDragStartCopy(CDravikDoc& doc);
    // The snapshot behind SaveUndoSnapshot; `mayMerge` lets a ring snapshot
    // within a second of the previous one fold into it.
    bool TakeUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo, bool mayMerge);
    // Puts the page back to a snapshot: its objects, tables and the view's
    // state; the selection is the restored copy of the selected object, or
    // none.
    void RestoreUndoSnapshot(CDravikDoc& doc, OCArray<s_FormArrayElements>& objects, SnapshotEntry& record);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI& cmdUI);
    void OnUpdateEditRedo(CCmdUI& cmdUI);
    // Milliseconds the ring stamps its snapshots with: the steady clock
    // unless a test sets its own.
    std::function<uint32_t()> undoClock;
    uint32_t UndoClockNow() const;

    // --- View set-up (ViewSetup.cpp)
    void OnInitialUpdate() override;
    // `object` given and drawn somewhere: only its area is repainted.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object);
    // Device pixels per inch of the screen the view is shown on.
    int screenDpi = 96;

    // --- Seams between the editing blocks (owner: seams; the services live
    // in their owners' files: HandleDrag.cpp, ScratchCopies.cpp, ViewZoom.cpp)
    // One step of a handle drag of the selection (`pointer` in internal
    // units); `final` on the release.
    void ApplyHandleDrag(CDC& dc, CDravikDoc& doc, POINT pointer, POINT anchor, bool final, int handle);
    // The selection's rectangle when its handle drag began (page dots).
    RECT rectBeforeResize{};
    // The zoom-area tool's dotted rubber band (page dots); drawn twice it
    // is gone.
    void DrawZoomAreaRect(CDC& dc, const CDravikDoc& doc, const RECT& rect);
    // The release of the zoom-area tool: the view zooms to the rectangle
    // and the tool before it comes back.
    void FinishZoomArea(CDC& dc, CDravikDoc& doc);
    // A copy of the kind's scratch object added to the form; null when
    // there is none or it cannot be made.
    CObject* DuplicateScratchObject(CDravikDoc& doc, int kind);
    // A paint draws the selection's handles again over the page unless a
    // drag, the in-place editor or a placement draws its own, or another
    // view is the active one.
    bool SelectionFeedbackOwedByPaint() const;
    void RedrawSelectionAfterPaint(CDC& dc, CDravikDoc& doc);
    // The object takes back the state its scratch copy kept at the press.
    void RestoreFromScratchCopy(CDravikDoc& doc, int kind, CObject* object);
    // A new object of the form that copies `source` (lines, boxes, circles,
    // paths, data boxes, texts and images; null for the other kinds or when
    // it cannot be made). Only an image with `modify` marks the form.
    static CObject* CopyObjectOfKind(CDravikDoc& doc, int kind, const CObject& source, bool modify);
    // The copy drag of a group: every member gets a copy where it stands,
    // set loose from its box or circle; true when a copy was set loose.
    bool DuplicateGroupMembers(CDravikDoc& doc);
    // Copies of the members, the marked texts, data boxes and images first
    // (IsFirstPassCopyMember), then the others in order; logos, graphs and
    // OMR marks get none. Each copy is paired with its member's kind.
    static std::vector<s_FormArrayElements> CopyGroupMembers(CDravikDoc& doc,
                                                             const OCArray<s_FormGroupElements>& members);
    LRESULT OnKeyDownMessage(WPARAM key, LPARAM data);
    LRESULT OnKeyUpMessage(WPARAM key, LPARAM data);
    // The crease or perforation selected on the imposition sheet; -1 none.
    int16_t selectedCrease = -1;
    int16_t selectedPerforation = -1;
    // In multi-up placement mode: a virtual page (0 or more), -1 nothing,
    // below -1 a cut line.
    int16_t selectedPlacementItem = kNoImpositionItem;


    // --- Insert Barcode commands (BarcodeCommands*.cpp)
    // Insert Barcode and its symbology menu; the 2-D barcode properties.
    void OnInsertBarcode();
    void OnUpdateInsertBarcode(CCmdUI& cmdUI);
    void OnBarcodeSymbology(UINT id);
    void OnUpdateBarcodeSymbology(CCmdUI& cmdUI);
    // Tool mode 19 until the placement tip is cancelled.
    void TakeUpBarcodeTool();
    void OnBarcodeProperties();
    void OnUpdateBarcodeProperties(CCmdUI& cmdUI);
    // The dialog's results to the selected text or data box.
    void ApplyBarcodeSettings(CDataGlyphPage& dialog, CDravikDoc& doc, bool isDataBox);
    // One run per row, the first with the old first run's font and colour.
    static void RebuildBarcodeRuns(CFormText& text, const CStringArray& rows);
    // The 1-D symbology the barcode tool places.
    int barcodeToolSymbology = 0;



    // --- Activation (ViewActivation.cpp)
    // The view becomes the active one: the frame's ribbon and data panes
    // follow it, once per change of view and not during batch work.
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    // The view that last handled its activation; not owned.
    static CDravikView* lastActivatedView;

public:






    // The view's run-time class (CDravikViewRuntimeClass.cpp).
    DECLARE_DYNCREATE(CDravikView)
};
