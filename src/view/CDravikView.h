#pragma once

// The design view of a form: its zoom, scroll, planes and drawing
// transform, the page renderer and the current-font services.
// TODO(view): selection, tools, the in-place editor and undo join later.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "model/DesignPlacement.h"
#include "model/FormRepeats.h"
#include "model/MultiUpSettings_record.h"
#include "model/OrvexDoc_struct.h"
#include "view/OmrTrackHits.h"
#include "view/PaintThrottle.h"
#include "view/ViewPlanes.h"

#include "commands/FontChangeFlags.h"
#include "model/FormObjectKind.h"
#include "platform/printer/PagePrinter.h"
#include "platform/text/CString.h"
#include "platform/ui/CView.h"
#include "platform/ui/MessageMap.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CFormBox;
class CFormCircle;
class CFormLine;
class CFormPath;
class CMainFrame;
class CObject;
class CVplJob;
struct DrawListSet;
struct _form_record;

namespace platform {
class ProfileStore;
}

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

    // Stores the size (hundredths of a point) as the frame's current size
    // and shows it in the ribbon; true when it differed. False without a
    // main frame.
    bool SetCurrentFontSize(int32_t hundredths);
    // The frame's part of it, for callers without a view.
    static bool SetFrameFontSize(int32_t hundredths);

    // Makes the face the frame's current font (a new face clears bold and
    // italic); with `apply` the font goes to what is being edited. True when
    // an object or the editor changed.
    bool SetCurrentFont(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face, bool apply, int changeFlags,
                        int symbolSet);

    // Rewrites the fonts of a text or data box for the attributes the flags
    // change, then measures and bounds it again; true when it changed.
    bool ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object, std::u16string_view face,
                               int changeFlags, int symbolSet);

    // --- Printing (CDravikViewPrinting.cpp)
    // The paper of the form's page setup: its orientation and, when the page
    // gives the paper, the page's paper.
    static platform::PrintPaper PrintPaperFor(const MultiUpSettings_record& setup);
    // Prints the form's page on the printer without asking, as the print
    // command line does; false when the printer refused the job or a page.
    bool PrintDirect(platform::PagePrinter& printer);
    // The printing flag of the form is set between these two.
    void OnBeginPrinting();
    void OnEndPrinting();
    // The page on the printer's context: the same drawing as on screen.
    void OnPrint(CDC& dc);
    void OnDraw(CDC& dc);

    // --- Zoom, scroll and planes (CDravikViewState.cpp)
    // Zoom steps 0..6 in percent; 7 fits the page, 8 is a custom factor.
    static constexpr int kZoomSteps[] = {15, 25, 50, 75, 100, 200, 300};
    static constexpr int kZoomFitPage = 7;
    static constexpr int kZoomCustom = 8;
    // Device pixels between the window's corner and the page's at no scroll.
    static constexpr int kPageMarginPixels = 16;
    // Steps 0..6 take their percentage; 7 fits the page into `client`.
    void SetZoomStep(int step, SIZE client = {});
    // Any factor (1.0 = 100 %); the step becomes custom.
    void SetZoomFactor(double factor);
    double GetZoomFactor() const { return zoomFactor; }
    // Scroll position in device pixels, kept within the zoomed page.
    void ScrollTo(POINT position);
    POINT GetScrollPosition() const { return scrollPosition; }
    // The page's size in device pixels at the zoom, for `dpi`.
    SIZE ZoomedPageSize(int dpi) const;
    // Dots of the page map to the device's pixels at the zoom, shifted by
    // the scroll; printing maps dots to printer pixels unzoomed.
    void OnPrepareDC(CDC& dc) const;
    // "Zoom Level", "Zoom Mode" and "Zoom Position" of the settings.
    void LoadZoomSettings(const platform::ProfileStore& store);
    void SaveZoomSettings(platform::ProfileStore& store) const;
    void LoadViewPlanes(const platform::ProfileStore& store);
    void SaveViewPlanes(platform::ProfileStore& store) const;
    // The plane commands: one plane on or off, or every plane shown.
    void TogglePlane(int bit);
    void OnShowPlanes();
    void OnShowStaticPlane() { TogglePlane(kPlaneStatic); }
    void OnShowDataPlane() { TogglePlane(kPlaneData); }
    void OnShowBackgroundPlane() { TogglePlane(kPlaneBackground); }
    void OnShowTemplateBackground() { TogglePlane(kPlaneTemplateBackground); }
    void OnUpdatePlane(CCmdUI& cmdUI);
    LRESULT OnPaintMessage(WPARAM dc, LPARAM);
    // The wheel scrolls the page down and up, across with Shift held.
    LRESULT OnMouseWheelMessage(WPARAM keysAndDelta, LPARAM);
    static constexpr int kWheelStepPixels = 48;

    int zoomStep = 7;
    int16_t zoomLevel = 0;
    double zoomFactor = 1.0;
    POINT scrollPosition{0, 0};
    int viewPlanes = kAllPlanesShown;
    // The drawing transform the page renderer hands to every object.
    DesignPlacement pagePlacement;
    // The imposed sheet is shown; set while its cells are drawn.
    bool sheetViewMode = false;
    bool drawingSheetPage = false;
    bool cropMarksShown = true;
    // The multiple-up dialog previews its settings with this copy.
    bool multiUpPlacementMode = false;
    MultiUpSettings_record savedMultiUp;
    // The last three paints of a clock period reach the drawing.
    // TODO(app): the frame owns one, hands it to its views and ticks it with
    // its status clock; without one every paint draws.
    PaintThrottle* paintThrottle = nullptr;

    // --- Page rendering (CDravikViewDraw.cpp)
    // The lists of one paint drawn in plane order.
    void DrawPlaneLists(CDravikDoc& doc, CDC& dc, const PlaneSwitches& planes, const CString& fifthColour,
                        DrawListSet& lists);
    // One page (also each cell of the sheet), and the whole imposed sheet.
    void DrawPage(CDC& dc, CDravikDoc& doc);
    void DrawImposedSheet(CDC& dc, CDravikDoc& doc);
    // The current grid's origin marker, and its dots when the cells show;
    // mode 2 draws only the dots inside `repaint` (device units).
    void DrawGrid(CDC& dc, int mode = 0, const RECT* repaint = nullptr);
    // The job's template form behind the page: its objects in plane lists,
    // its colours mapped into the document the first time it is drawn.
    void DrawTemplateBackground(CDC& dc, CDravikDoc& doc, const PlaneSwitches& planes);
    void DrawTemplateForm(CDC& dc, CDravikDoc& doc, _form_record& form, const PlaneSwitches& planes);
    // The template form whose colours went into the document already.
    const _form_record* mappedTemplate = nullptr;
    // The fifth colour as the job or the preferences name it, lower case.
    static CString FifthColourName(const CVplJob* job);

    // --- Repainting (CDravikViewInvalidate.cpp)
    // An object's area (design coordinates) in `dc`, with a margin for its
    // handles; null: the whole page.
    void InvalidateObjectRect(CDC& dc, const RECT* rect);
    // `a`, or the union of both when `b` is given too.
    void InvalidateRects(const RECT* a, const RECT* b);

    // --- Selection feedback (SelectionFeedback.cpp, GroupFeedback.cpp)
    // Selects the object (of `selectedKind`, set by the caller) and marks
    // it: handles, outline in the selection colour. Null, or a form that may
    // not be edited, clears the selection.
    void SelectObjectWithFeedback(CDC& dc, CDravikDoc& doc, CObject* object);
    // Takes the marks of the object away again.
    void RedrawSelectionFeedback(CDC& dc, CDravikDoc& doc, CObject* object, bool keep);
    // The eight handles of a rectangle (four when it is small), and of a
    // circle, drawn so that drawing them again removes them; `record` keeps
    // them in `handleRects`.
    void DrawRectHandles(CDC& dc, POINT topLeft, POINT bottomRight, bool record, bool frame, bool fill);
    void DrawCircleHandles(CDC& dc, POINT centre, int radius, bool record, bool fill);
    void DrawHandle(CDC& dc, const RECT& rect, int index) const;
    // The marks of one object of each kind, drawn (`select`) or removed.
    void DrawKindFeedback(CDC& dc, CDravikDoc& doc, CObject* object, int kind, bool select);
    // The path's point handles; `lastOnly` draws the last point's alone.
    void DrawPathHandles(CDC& dc, CDravikDoc& doc, const CFormPath& path, bool select, bool lastOnly);
    // A handle's mark or a repeat instance's mark on and off again; both
    // lists stay ascending.
    void ToggleHighlightedHandle(CDC& dc, CDravikDoc& doc, int handle);
    void ToggleSelectedRepeat(CDC& dc, CDravikDoc& doc, uint16_t index);
    // The group: marquee and handles around `GroupRect`.
    void DrawGroupMarquee(CDC& dc, CDravikDoc& doc);
    void EraseGroupMarquee(CDC& dc, CDravikDoc& doc);
    void DrawGroupHandles(CDC& dc, CDravikDoc& doc, bool record);
    // With `recompute` the rectangle becomes the union of the members'.
    void DrawGroupSelectionFeedback(CDC& dc, CDravikDoc& doc, bool recompute, bool record);
    void ClearGroupSelection(CDC& dc, CDravikDoc& doc, bool empty);
    // Member `index` becomes member 0, the reference of alignment and size.
    void MakeGroupKeyMember(CDC& dc, CDravikDoc& doc, int index);

    CObject* trackedObject = nullptr;
    std::vector<int> highlightedHandles;
    std::vector<uint16_t> selectedRepeats;
    int savedGridNumber = 0;
    bool repaintOnDeselect = false;
    int attachedKind = KindNone;

    // --- The group selection (GroupSelection.cpp)
    // Every object of kept group `number` joins the group selection; the
    // click point is in internal units.
    void SelectKeptGroup(CDC& dc, CDravikDoc& doc, POINT click, int number);
    // The group selection becomes `members` around `area` (display dots);
    // one member left becomes the single selection.
    void ReplaceGroupMembers(CDC& dc, CDravikDoc& doc, const OCArray<s_FormGroupElements>& members,
                             const RECT& area);
    void CollapseSingleMemberGroup(CDC& dc, CDravikDoc& doc);
    // Keep Only: the members of the kinds in `kindMask` (bit per kind code),
    // with a non-empty condition list when `conditionalOnly`.
    void KeepOnlyMembers(unsigned kindMask, bool conditionalOnly);
    void OnKeepOnlyLines() { KeepOnlyMembers(1u << KindLine, false); }
    void OnKeepOnlyBoxes() { KeepOnlyMembers(1u << KindBox, false); }
    void OnKeepOnlyCircles() { KeepOnlyMembers(1u << KindCircle, false); }
    void OnKeepOnlyPaths() { KeepOnlyMembers(1u << KindPath, false); }
    void OnKeepOnlyText() { KeepOnlyMembers(1u << KindText, false); }
    void OnKeepOnlyImages() { KeepOnlyMembers(1u << KindImage, false); }
    void OnKeepOnlyData() { KeepOnlyMembers(1u << KindDataBox, false); }
    void OnKeepOnlyDataConditions() { KeepOnlyMembers(1u << KindDataBox, true); }
    void OnKeepOnlyImageConditions() { KeepOnlyMembers(1u << KindImage, true); }
    void OnKeepOnlyConditionalLineItems() { KeepOnlyMembers(0x0F, true); }
    // Group gives the members one new group number; Ungroup takes member
    // 0's number from every object.
    void OnFormatKeepGroup();
    void OnFormatUngroup();
    void OnUpdateDataBoxGroupCommand(CCmdUI& cmdUI);

    // --- Group alignment, size and turning (GroupAlignment.cpp,
    // GroupSameSize.cpp, TurnGroupMembers.cpp)
    enum class GroupEdge { Left, Right, Center, Top, Bottom, Middle };
    // The members lined up on member 0's edge; a placed page turned on the
    // sheet aligns the edge that shows there.
    void AlignGroup(GroupEdge edge);
    void OnAlignLeft() { AlignGroup(GroupEdge::Left); }
    void OnAlignRight() { AlignGroup(GroupEdge::Right); }
    void OnAlignHCenter() { AlignGroup(GroupEdge::Center); }
    void OnAlignTop() { AlignGroup(GroupEdge::Top); }
    void OnAlignBottom() { AlignGroup(GroupEdge::Bottom); }
    void OnAlignVCenter() { AlignGroup(GroupEdge::Middle); }
    void OnUpdateAlignGroup(CCmdUI& cmdUI);
    enum class SameSize { Width, Height, Both };
    void MakeGroupSameSize(SameSize which);
    void OnSameWidth() { MakeGroupSameSize(SameSize::Width); }
    void OnSameHeight() { MakeGroupSameSize(SameSize::Height); }
    void OnSameSize() { MakeGroupSameSize(SameSize::Both); }
    // Quarter turns (1 clockwise, 2 half, 3 counter-clockwise) of the first
    // `count` members within `GroupRect`.
    void TurnGroupMembers(CDC& dc, CDravikDoc& doc, int mode, int count);
    void TurnLineInRect(CDravikDoc& doc, CFormLine& line, const RECT& rect, int mode);
    void TurnBoxInRect(CDravikDoc& doc, CFormBox& box, const RECT& rect, int mode);
    void TurnCircleInRect(CDravikDoc& doc, CFormCircle& circle, const RECT& rect, int mode);
    void TurnPathInRect(CDC& dc, CDravikDoc& doc, CFormPath& path, RECT rect, int mode);
    // The armed tool (18: none, the selection) and what the mouse does now:
    // 0 a tool waits for its press, 1 copy drag, 2 move drag, 3 selection,
    // 5 an inserted logo or image follows the pointer, 6 a position pick.
    int toolMode = KindNone;
    int editMode = 3;

    // --- Repeats (RepeatPlacement.cpp)
    // A click (internal units relative to the grid origin) adds a repeat
    // instance of the selected line, box, circle or path by `repeatMode`.
    void AddRepeatAtPoint(CDravikDoc& doc, POINT point);
    // Removes the instances in `selectedRepeats` (0xFFFF the object itself);
    // 1 when there were any.
    int DeleteSelectedRepeats(CDravikDoc& doc, CObject* object, int kind);
    int repeatMode = RepeatNone;
    int repeatDirection = 0;  // 0 across, 1 down, 2 both

    // --- Hit testing (ViewHitTest.cpp)
    // Result codes besides the kind codes 0..8 and 11.
    static constexpr int16_t kHitGroupRect = 13;
    static constexpr int16_t kHitGroupedObject = 14;
    static constexpr int16_t kHitOmrEdgeCell = 16;
    static constexpr int16_t kHitOmrPitchCell = 17;
    static constexpr int16_t kHitNothing = 18;
    static constexpr int16_t kHitTemplateImage = 20;
    static constexpr int16_t kHitMemberMark = -5000;  // less the member index
    // What lies under `point` (display dots): a kind code with the object,
    // a group or OMR cell code, a member mark, or the complement of a
    // handle number. Repeated searches at one spot walk down through the
    // objects stacked there.
    int16_t FindObjectAtPoint(CDC& dc, CDravikDoc& doc, POINT point, CObject*& object, int16_t& cell,
                              bool selectedFirst, RECT* cellRect);
    // Not among the objects recent searches found.
    bool IsNewHitCandidate(const CObject* object) const;
    // The selected object's handle that drawn handle i stands for.
    int MapHandleForRotation(int handle) const;
    // The mappings of the design rotation, as values.
    POINT DisplayedPoint(const CDravikDoc& doc, POINT point) const;
    RECT DisplayedRect(const CDravikDoc& doc, const RECT& rect, bool ordered) const;

    OCArray<s_FormArrayElements> hitCandidates;
    // The handles the last selection feedback drew, display dots.
    std::vector<RECT> handleRects;
    int16_t hitRepeatIndex = -1;
    POINT hitOffset{};
    POINT lastHitPoint{};
    int64_t lastHitMoveTime = 0;
    int16_t hitGroupNumber = 0;
    int16_t hitMarkDensity = 0;
    bool lineDataMode = false;
    bool shiftDown = false;
    // Calendar seconds; the time of day when not set.
    std::function<int64_t()> hitClock;
    // The OMR track layout of a form; the tracks are not searched without it.
    // TODO(view): filled from the form's OMR layout once the tracks are kept.
    std::function<std::optional<OmrTrackHitLayout>(CDravikDoc&)> omrTrackLayout;

    // --- Data display commands (CDravikViewDataCommands.cpp)
    void OnViewDataWindow();
    void OnUpdateViewDataWindow(CCmdUI& cmdUI);
    void OnViewFieldNames();
    void OnUpdateViewFieldNames(CCmdUI& cmdUI);

    // Field names are shown in the data boxes in place of record data.
    bool fieldNamesShown = false;
    // The data window is shown, for delimited data or for line data.
    bool delimitedDataWindowShown = false;
    bool lineDataWindowShown = false;
    // TODO(richtext): the in-place editor sets it while it is open.
    bool editingInPlace = false;

    // The selection the font commands apply to; the object lies in the
    // document's lists and is not owned.
    int selectedKind = KindNone;
    CObject* selectedObject = nullptr;

    // --- Text case commands (CDravikViewTextCase.cpp)
    // The selected text or data box in the case of the mode (TextCaseMode);
    // true when a letter changed.
    bool ApplyTextCaseToSelection(int mode);
    void OnTextLowerCase();
    void OnTextUpperCase();
    void OnTextTitleCase();
    void OnTextSentenceCase();

    // --- The job's commands (CDravikViewJobCommands.cpp)
    void OnMultiUpSettings();
    void OnUpdateMultiUpSettings(CCmdUI& cmdUI);

    // --- Walking through the data records (CDravikViewRecordCommands.cpp)
    void OnDataRewind();
    void OnDataBack();
    void OnDataForward();
    void OnDataGoTo();
    void OnDataFind();
    void OnDataLast();
    void OnUpdateDataRewind(CCmdUI& cmdUI);
    void OnUpdateDataBack(CCmdUI& cmdUI);
    void OnUpdateDataForward(CCmdUI& cmdUI);
    void OnUpdateDataLast(CCmdUI& cmdUI);
    // Goes to the 0-based record (page by page in job mode); `doc` becomes
    // the document the walk ends in. False when the record lies beyond a
    // fully indexed file.
    bool GoToRecord(CDravikDoc*& doc, CMainFrame& frame, int record);
    bool CanGoForwardInJob(CDravikDoc& doc, CMainFrame& frame);

    // --- Design rotation (CDravikViewDesignRotation.cpp)
    // 1 turns the design 90 degrees clockwise, 2 by 180, 3 counter-clockwise;
    // other numbers do nothing.
    void ApplyDesignRotation(int rotation);
    // Page dots to the turned display and back, in place; nothing unturned.
    void DesignXYToDisplay(const CDravikDoc& doc, int32_t& x, int32_t& y) const;
    void DesignPointToDisplay(const CDravikDoc& doc, POINT& point) const;
    void DesignPointToPage(const CDravikDoc& doc, POINT& point) const;
    // Both corners mapped, then ordered: the first has the smaller x and y.
    void DesignRectToDisplay(const CDravikDoc& doc, POINT& first, POINT& second) const;
    void DesignRectToDisplayOrdered(const CDravikDoc& doc, RECT& rect) const;
    void OnDesignRotationNormal();
    void OnDesignRotation180();
    void OnDesignRotation90CW();
    void OnDesignRotation90CCW();
    void OnUpdateDesignRotation(CCmdUI& cmdUI);
    // The rotation the design is shown in (0 normal).
    int designRotation = 0;
    // The last search of the find command: field names and their texts.
    CStringArray lastFindNames;
    CStringArray lastFindTexts;

    // ===================================================================
    // Interactive editing. Each block below has one home (its .cpp files);
    // the services other blocks call are declared here with their owner.

    // --- Mouse state (ViewMouse*.cpp)
    int previousEditMode = 3;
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
    // The cursor shown, by the program's cursor id; -1 after the window
    // took it, 0 the standard arrow.
    int currentCursorId = -1;

    // --- Mouse press, double click, right press, wheel, cursor choice and
    // tools (owner: mouse; ViewMouse*.cpp, ViewTools*.cpp, ViewCursors*.cpp)
    // Keeps a point (internal units) on the page with half `lineWidth`
    // inside; true when it moved it.
    bool KeepPointOnPage(CDravikDoc& doc, POINT& point, int lineWidth, int32_t pageWidth, int32_t pageHeight);
    int UpdateCursor();
    void SetGroupCursor();
    int DeselectObject(CDC& dc, CObject*& slot);
    void ReturnToSelectTool();
    void ResetToolState();
    void FinishPathAndSelect(CDravikDoc& doc, CDC& dc, POINT point);

    // --- Moves and release, rubber bands, marquee and guides (owner:
    // tracking; ViewMouseMove*.cpp, RubberBand*.cpp)
    // Data boxes and text-area placements; `pointer` in internal units
    // relative to the page. 0 when a handle is refused or nothing moved.
    int TrackTextRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode,
                            bool restrict);

    // --- Finishing edits, deleting, attachments, handle drags, page
    // fix-ups and compaction (owner: finishing; EditFinish*.cpp,
    // AttachedFollow*.cpp, HandleDrag*.cpp, PageFixUps.cpp, Compaction*.cpp)
    // 0 in order, 1 degenerate, 2 a box side under 5 dots, 3 off the page.
    int NormalizeEditedObject(CDC& dc, CDravikDoc& doc, CObject* object, RECT& rect, int kind, bool enter);
    // The object's lock byte: 0 when it was deleted.
    int DeleteObjectOfKind(CDravikDoc& doc, CObject* object, int kind, bool erase, int copyArgument, bool invalidate);
    int FollowEditedGeometry(CDravikDoc& doc, int kind, CObject* edited);

    // --- Undo and redo, scratch copies and copy records (owner: undo;
    // UndoRing*.cpp, ScratchCopies*.cpp)
    // Every editing command calls it with (doc, true, true, false) before
    // it changes anything; true when a ring slot was filled.
    bool SaveUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo);
    // The selection into the document's scratch object of its kind.
    void SaveDragStartCopy(CDravikDoc& doc);

    // --- View set-up, scrolling, zoom, status display and repaint services
    // (owner: zoom; ViewSetup*.cpp, ViewZoom*.cpp, ViewStatus*.cpp)
    void ShowPointerPosition(CDravikDoc& doc, CMainFrame* frame, POINT point);
    void OnMagnify();
    void OnDemagnify();

private:
    void SetDesignRotation(int rotation);
    // Between upright and sideways: the page's extent swaps and is fitted.
    void TurnDisplay(CDravikDoc& doc);
};
