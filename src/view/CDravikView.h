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
#include "view/ViewPlanes.h"
#include "view/ViewRecordDisplay.h"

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
    // change, then measures and bounds it again; a graph or OMR mark takes
    // the font as its one font. True when it changed.
    bool ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object, std::u16string_view face,
                               int changeFlags, int symbolSet);
    bool ApplyFontToSingleFontObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object,
                                     std::u16string_view face, int changeFlags, int symbolSet);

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
    void OnShowBackgroundPlane() { OnToggleBackgroundPlane(); }
    void OnShowTemplateBackground() { TogglePlane(kPlaneTemplateBackground); }
    void OnUpdatePlane(CCmdUI& cmdUI);
    LRESULT OnPaintMessage(WPARAM dc, LPARAM);
    // Ctrl with the wheel zooms; the wheel alone does nothing.
    LRESULT OnMouseWheelMessage(WPARAM keysAndDelta, LPARAM);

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
    // The last three paints of a clock period reach the drawing; the
    // frame's status clock ticks it. A host that draws each paint into a
    // fresh picture (the Qt host) leaves it unset: a dropped paint would
    // show an empty view until the next tick.
    PaintThrottle* paintThrottle = nullptr;

    // --- Page rendering (CDravikViewDraw.cpp)
    // The lists of one paint drawn in plane order.
    void DrawPlaneLists(CDravikDoc& doc, CDC& dc, const PlaneSwitches& planes, const CString& fifthColour,
                        DrawListSet& lists);
    // One page (also each cell of the sheet), and the whole imposed sheet.
    void DrawPage(CDC& dc, CDravikDoc& doc);
    void DrawImposedSheet(CDC& dc, CDravikDoc& doc);
    // The document's OMR tracks on the page as drawn now.
    OmrTrackMarkLayout CurrentOmrTrackLayout(CDravikDoc& doc) const;
    // The nine-cell grid of "Position Object" over the selection's
    // container, while the view waits for the pick.
    void DrawPositionModeFeedback(CDC& dc, CDravikDoc& doc);
    // The current grid's origin marker, and its dots when the cells show;
    // mode 2 draws only the dots inside `repaint` (device units).
    void DrawGrid(CDC& dc, int mode = 0, const RECT* repaint = nullptr);
    // The job's template form behind the page: its objects in plane lists,
    // its colours mapped into the document the first time it is drawn.
    void DrawTemplateBackground(CDC& dc, CDravikDoc& doc, const PlaneSwitches& planes);
    void DrawTemplateForm(CDC& dc, CDravikDoc& doc, _form_record& form, const PlaneSwitches& planes);
    // A picture or PDF page behind the form, placed by its entry; and the
    // form's second picture on the background plane.
    void DrawTemplateBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry);
    void DrawSecondBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry);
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
    // The box or circle "Select Attached Box/Circle" selects (not owned).
    CObject* attachedContainer = nullptr;
    // The box (1) or circle (2) at a page point (dots) becomes the attached
    // container; 18 none. A tied object's tie point is the middle of its cell.
    int FindContainerAtPoint(CDravikDoc& doc, POINT point);
    int FindContainerOfTiedObject(CDravikDoc& doc, const CObject* object, int kind);
    void OnSelectAttachedContainer();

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
    // The armed tool (18: none, the selection) and what the mouse does now.
    int toolMode = KindNone;
    EditMode editMode = EditMode::Selection;

    // --- Repeats (RepeatPlacement.cpp)
    // A click (internal units relative to the grid origin) adds a repeat
    // instance of the selected line, box, circle or path by `repeatMode`.
    void AddRepeatAtPoint(CDravikDoc& doc, POINT point);
    // Whether one more instance for a click there stays on the page.
    bool IsRepeatPointInside(CDravikDoc& doc, POINT point);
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
    // The OMR track layout of a form; without it the document's tracks
    // (DocumentOmrTrackHitLayout) are searched.
    std::function<std::optional<OmrTrackHitLayout>(CDravikDoc&)> omrTrackLayout;
    OmrTrackHitLayout DocumentOmrTrackHitLayout(CDravikDoc& doc) const;

    // --- Which data record the view shows, and how: the walk through the
    // records, the data window and field names (ViewRecordDisplay.cpp)
    ViewRecordDisplay recordDisplay{*this};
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
    // After Cancel took a previewed page back: the form's page shown again.
    void ReshowPageAfterWithdrawnPreview(CDravikDoc& doc, Workspace& frame);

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
    // Save is offered without a form or for a changed one.
    void OnUpdateFileSave(CCmdUI& cmdUI);
    // The rotation the design is shown in (0 normal).
    int designRotation = 0;

    // ===================================================================
    // Interactive editing. Each block below has one home (its .cpp files);
    // the services other blocks call are declared here with their owner.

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

    // --- View set-up, scrolling, zoom, status display and repaint services
    // (owner: zoom; ViewSetup*.cpp, ViewZoom*.cpp, ViewStatus*.cpp)
    void ShowPointerPosition(CDravikDoc& doc, CMainFrame* frame, POINT point);
    void OnMagnify();
    void OnDemagnify();

    // Zoom (ViewZoom.cpp). The zoom tool mode; magnify and demagnify step
    // by this factor.
    static constexpr int kZoomAreaTool = 15;
    static constexpr double kMagnifyFactor = 1.25;
    // The zoom range: 2 % to 3200 %.
    static constexpr double kZoomMinFactor = 0.02;
    static constexpr double kZoomMaxFactor = 32.0;
    // The preset for steps 0..6, `fitPercent` for 7, `customPercent` for 8,
    // else 100.
    static int ZoomStepPercent(int step, int fitPercent, int customPercent);
    // The zoom as a whole percentage (0.749999 reads 75).
    int GetZoomPercent() const;
    // The step of the preset equal to the zoom percent; unchanged otherwise.
    void SyncZoomStep();
    void ResetZoomTo100(CDravikDoc& doc);
    // Step 7 fits; 8 takes `percent` within 10..800; 0..6 take `percent`.
    void SetZoom(CDravikDoc& doc, int percent, int step);
    // The factor changes and the page dot under `pixel` stays under it as
    // far as the scroll range allows.
    void ZoomAroundPoint(double factor, POINT pixel);
    // Where zooms keep the page still: the pointer's last place in the
    // window, else the window's centre.
    POINT ZoomAnchorPixel() const;
    // The page fits the window (zoom mode 3).
    void ZoomToFit();
    // The rectangle (page dots, display orientation) fills the window.
    void ZoomToRect(const RECT& dots);
    void OnZoomPreset(UINT id);
    void OnUpdateZoomPreset(CCmdUI& cmdUI);
    void OnZoomFitToWindow();
    void OnUpdateZoomFitToWindow(CCmdUI& cmdUI);
    void OnZoomNaturalOrFit();
    void OnStepLarger();
    void OnStepSmaller();
    void ToggleZoomAreaTool();
    void OnUpdateZoomArea(CCmdUI& cmdUI);
    void OnUpdateMagnify(CCmdUI& cmdUI);
    void OnUpdateDemagnify(CCmdUI& cmdUI);
    void OnZoomCustom();
    void OnUpdateZoomCustom(CCmdUI& cmdUI);
    void OnUpdateGroupSizeCommand(CCmdUI& cmdUI);
    ZoomMode zoomMode = ZoomMode::Percentage;
    // The zoomed page is larger than the window.
    bool pageOverflow = false;
    // The pointer's last page point (display dots) and whether it is known.
    POINT pointerDots{};
    bool pointerKnown = false;
    // Device pixels per inch of the screen the view is shown on.
    int screenDpi = 96;

    // Set-up, layout and scrolling (ViewSetup.cpp).
    void OnInitialUpdate() override;
    // `object` given and drawn somewhere: only its area is repainted.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object);
    // A minimised view (height 0) keeps its layout.
    void OnSize(UINT type, int width, int height);
    void SetScrollSizesFromPage(CDravikDoc& doc);
    void UpdateScrollSteps();
    // Half the spare height of the window around the zoomed page.
    int GetPageCenteringOffset(CDravikDoc& doc);
    void ReapplyPageLayout(CDravikDoc& doc, CMainFrame* frame, bool loadSavedZoom);
    SIZE ClientSize() const;
    // The page's corner in the window at no scroll: centred when the page
    // and its margins fit, else at the margin.
    POINT PageCornerPixels() const;
    // The largest scroll position on each axis.
    SIZE ScrollRange() const;
    LRESULT OnSizeMessage(WPARAM type, LPARAM size);
    // The document's page size changed (kPageLayoutChangedMessage).
    LRESULT OnPageLayoutChanged(WPARAM, LPARAM);
    LRESULT OnHScrollMessage(WPARAM code, LPARAM);
    LRESULT OnVScrollMessage(WPARAM code, LPARAM);
    // The scroll sizes in page dots, and the steps in device pixels.
    SIZE scrollTotalDots{};
    SIZE scrollPageStep{};
    SIZE scrollLineStep{};
    // Drop of shell files: the drag carries the program's own clipboard
    // format, a file list, or both.
    struct DroppedData {
        bool privateFormat = false;
        bool hasFileList = false;
        std::vector<CString> files;
    };
    static constexpr int kDropEffectNone = 0;
    static constexpr int kDropEffectCopy = 1;
    int OnDragEnter(const DroppedData& data, unsigned keyState, POINT point);
    int OnDragOver(const DroppedData& data, unsigned keyState, POINT point);
    bool OnDrop(const DroppedData& data, int effect, POINT point);
    void OnDragLeave() {}
    bool InsertDroppedFiles(const DroppedData& data);
    // A dropped image larger than the page is cropped to it, centred; false when it fits.
    bool FitDroppedImageToPage(CDravikDoc& doc, CFormImage& image);
    // The dropped paths whose name is not empty, whole whatever their length.
    static std::vector<CString> DroppedFilePaths(const DroppedData& data);

    // Status display (ViewStatus.cpp). "%d.%03u" of value / denominator
    // with the user's decimal character; empty for denominator 0.
    static CString FormatFraction(int32_t value, int32_t denominator, char16_t decimal = u'.');
    // While set the selection's boxes do not change (a group is moved).
    bool geometryDisplaySuppressed = false;
    bool widthShown = false;
    bool heightShown = false;
    // The texts of the pointer panes for a point (internal units).
    std::pair<CString, CString> PointerPositionTexts(CDravikDoc& doc, POINT point) const;
    void ShowPositionAndSize(CDravikDoc& doc, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t columnWidth, int kind, bool widthEditable, bool heightEditable);
    void ClearSelectionStatus();
    // The item type box: the kind's name, "Rounded Box", "Cond. %s" for a
    // conditional selection, "Formula", or "%s of %u" for a group.
    CString ItemTypeText(const CDravikDoc& doc, int kind) const;
    // The ribbon's border and fill colour buttons; null leaves one alone.
    void ShowObjectColours(CDravikDoc& doc, const ColorReference* border, const ColorReference* fill);

    // Repaint services and small view commands (ViewRepaint.cpp).
    // `value` / `divisor` for divisors 2..8, else `value`; never 0.
    static int32_t ReducedResolution(int32_t value, int32_t divisor);
    void OnRedraw();
    void OnEditBackground();
    void OnUpdateEditBackground(CCmdUI& cmdUI);
    void OnShowPdfAsData();
    void OnInsertSymbol();
    void OnFitImageToPage();
    // Spelling, Find and Replace need a text or data box on the form.
    void OnUpdateTextTools(CCmdUI& cmdUI);
    // Replace Image: a selected image without conditions of its own.
    void OnUpdateReplaceImage(CCmdUI& cmdUI);
    // The per-mille scale that fits an image of that many pixels and
    // resolutions (dpi, below 1 taken as 300) into the page; none when the
    // image or the page has no size.
    // The selected object's area (grown by 6 pixels) is repainted.
    void InvalidateSelection();
    // The display rectangle of a line, box, circle, path, text, data box,
    // logo, image or OMR mark; null for other objects.
    static const RECT* ObjectDisplayRect(CObject* object);
    static std::optional<int32_t> FitImageScale(int32_t width, int32_t height, int32_t resolutionX,
                                                int32_t resolutionY, SIZE page);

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
    // --- Object commands: quarter turns and flips, fonts of turned texts,
    // drawing order, Delete and snap (owner: objcmds; ObjectTurns*.cpp,
    // TurnedTextFonts*.cpp, DrawingOrder*.cpp, ObjectPlacement*.cpp)
    // Turns the group or the selected object by n quarter turns clockwise
    // (0: back to normal).
    void RotateSelection(int n);
    void OnRotateNormal() { RotateSelection(0); }
    void OnRotate90() { RotateSelection(1); }
    void OnRotate180() { RotateSelection(2); }
    void OnRotate270() { RotateSelection(3); }
    void OnUpdateRotateDirection(CCmdUI& cmdUI);
    void OnUpdateRotateNormal(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 0); }
    void OnUpdateRotate90(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 1); }
    void OnUpdateRotate180(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 2); }
    void OnUpdateRotate270(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 3); }
    void UpdateRotateEntry(CCmdUI& cmdUI, int turns);
    // `frame` in dots; an empty frame turns the object in place.
    void TurnTextObject(CDC& dc, CDravikDoc& doc, CFormText& text, const RECT& frame, int n, bool keepLayout);
    void TurnDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox& box, const RECT& frame, int n, bool keepLayout);
    // 0 when n is 0, else 1.
    int RotateImageObject(CDC& dc, CDravikDoc& doc, CFormImage& image, int n);
    // Axis 0 horizontal, 1 vertical, 2 none.
    void FlipImageObject(CDC& dc, CFormImage& image, int axis, bool toggle);
    void FlipSelectedImage(int axis);
    void OnFlipHorizontal() { FlipSelectedImage(0); }
    void OnFlipVertical() { FlipSelectedImage(1); }
    void OnUpdateFlipImage(CCmdUI& cmdUI);
    bool IsSelectedImagePdf() const;
    void OnResetRotation();
    void OnUpdateResetRotation(CCmdUI& cmdUI);
    // Every text and data box turned for a change of page orientation.
    void TurnAllTexts(CDravikDoc& doc, int n);
    // Objects whose fonts were remapped while their compaction was left to
    // the caller.
    uint16_t deferredFontCompactions = 0;
    // Set by tests in place of OnRotateFlipDialog, which Reset Rotation
    // falls back on.
    std::function<void()> rotateFlipDialog;

    enum class OrderStep { Front, Back, Forward, Backward };
    // The group members in group state, else the selection.
    std::vector<s_FormArrayElements> OrderTargets(CDravikDoc& doc) const;
    void ChangeDrawingOrder(OrderStep step);
    void OnOrderFront() { ChangeDrawingOrder(OrderStep::Front); }
    void OnOrderBack() { ChangeDrawingOrder(OrderStep::Back); }
    void OnOrderForward() { ChangeDrawingOrder(OrderStep::Forward); }
    void OnOrderBackward() { ChangeDrawingOrder(OrderStep::Backward); }
    void OnUpdateOrderForward(CCmdUI& cmdUI);
    void OnUpdateOrderBackward(CCmdUI& cmdUI);
    void OnUpdateOrderMenu(CCmdUI& cmdUI);
    bool CanDeleteInView(const CDravikDoc& doc) const;
    void OnDelete();
    void OnUpdateDelete(CCmdUI& cmdUI);
    // The marked points of the selected path (`highlightedHandles`) removed.
    void DeletePickedPathVertices(CDravikDoc& doc, CFormPath& path);
    void OnMouseSnap();
    void OnKeyboardSnap();
    // The 3 x 3 position grid over a box (internal units, page-relative):
    // mode 1 draws the nine cells, the four edge-centre ones moved outward
    // by `inset` dots; other modes draw the grid lines. Both through the
    // design rotation.
    void DrawPositionGrid(CDC& dc, CDravikDoc& doc, int mode, const RECT& box, int inset);
    // The cells of the last grid drawn, page dots, in rows from the top left.
    RECT positionGridCells[9] = {};
    // --- Keyboard, keyboard moves, marquee and Select All (owner: keys;
    // ViewKeys*.cpp, ViewKeyMove*.cpp, ViewMarquee*.cpp, ViewSelectAll*.cpp)
    // The key messages: the virtual key and the repeat count (0 counts as 1).
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    LRESULT OnKeyDownMessage(WPARAM key, LPARAM data);
    LRESULT OnKeyUpMessage(WPARAM key, LPARAM data);
    // One keyboard step of the group, or of the selection when it is not
    // locked, after an undo snapshot.
    void NudgeSelection(UINT key, UINT repeat);
    void OnNudgeLeft() { NudgeSelection(kKeyLeft, 1); }
    void OnNudgeRight() { NudgeSelection(kKeyRight, 1); }
    void OnNudgeUp() { NudgeSelection(kKeyUp, 1); }
    void OnNudgeDown() { NudgeSelection(kKeyDown, 1); }
    void OnUpdateNudge(CCmdUI& cmdUI);
    // An arrow key with a selection: drag lock, resize, move or nothing.
    void ArrowKeyOnSelection(CDravikDoc& doc, UINT key, UINT repeat);
    static constexpr UINT kKeyLeft = 37;
    static constexpr UINT kKeyUp = 38;
    static constexpr UINT kKeyRight = 39;
    static constexpr UINT kKeyDown = 40;
    // After a keyboard or geometry edit: bounds, page check and, when the
    // user agrees, removal of an object off the drawing area; 1 when the
    // object was removed. A flat box becomes a line; a text off the page is
    // pushed back onto it.
    int RecheckObjectAfterEdit(CDC& dc, CDravikDoc& doc, CObject* object, int kind, bool allowQuestion);
    int RecheckLineAfterEdit(CFormLine* line, CDC& dc, CDravikDoc& doc);
    int RecheckBoxAfterEdit(CFormBox* box, CDC& dc, CDravikDoc& doc);
    int RecheckCircleAfterEdit(CFormCircle* circle, CDC& dc, CDravikDoc& doc);
    int RecheckPathAfterEdit(CFormPath* path, CDC& dc, CDravikDoc& doc);
    int RecheckDataBoxAfterEdit(CObject* dataBox, CDC& dc, CDravikDoc& doc);
    int RecheckTextAfterEdit(CObject* text, CDC& dc, CDravikDoc& doc, bool allowQuestion);
    int RecheckImageAfterEdit(CObject* image, CDC& dc, CDravikDoc& doc);
    // The step in whole dots on each axis (at least 1), times the repeat.
    SIZE GetKeyboardStep(CDravikDoc& doc, UINT repeat);
    // One move or resize step of an object, or of the first `count` group
    // members; `key` is 37..40.
    void MoveObjectByKey(CDravikDoc& doc, UINT key, int kind, CObject* object, UINT repeat);
    void ResizeObjectByKey(CDravikDoc& doc, UINT key, int kind, CObject* object, UINT repeat);
    void MoveGroupByKey(CDravikDoc& doc, UINT key, int count, UINT repeat);
    void ResizeGroupByKey(CDravikDoc& doc, UINT key, int count, UINT repeat);
    // The first `count` group members moved by dx, dy internal units;
    // attached texts and images are placed in their containers again after
    // the rest. True when a member moved.
    bool MoveGroupBy(CDravikDoc& doc, int32_t dx, int32_t dy, int count);
    // Asked once per keyboard step whether an object off the drawing area goes.
    bool offPageAsked = false;
    // The crease or perforation selected on the imposition sheet; -1 none.
    int16_t selectedCrease = -1;
    int16_t selectedPerforation = -1;
    // One keyboard step of the selected crease (else perforation) on the sheet.
    void MoveCutLineByKey(CDravikDoc& doc, UINT key, UINT repeat);
    // In multi-up placement mode: a virtual page (0 or more), -1 nothing,
    // below -1 a cut line.
    int16_t selectedPlacementItem = kNoImpositionItem;

    // The marquee: the objects inside it (all of them with `selectAll`)
    // become the group selection.
    void SelectObjectsInRect(CDC& dc, CFormGroup* marquee, CDravikDoc& doc, bool selectAll);
    // Without `finish` the group bounds follows the pointer (internal
    // units); with it every member moves and `moved` gets their union.
    void TrackGroupMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, RECT* moved, bool finish,
                        bool enter);
    // The release of a group drag: every member moves by the group's way;
    // a copy drag first leaves a copy of each where it stood.
    void FinishGroupMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool copying);
    void MoveGroupMembers(CDC& dc, CDravikDoc& doc, RECT* moved, SIZE pageExtent, bool enter);
    // The pointer of the group move, and where the drag and the group
    // bounds started, dots; the anchor is (0, 0) between drags.
    POINT groupMoveAnchor{};
    POINT groupMoveStart{};
    RECT groupMoveStartRect{};

    // Select All and the selection queries (ViewSelectAll.cpp).
    // Its update handler is the selection tool's (OnUpdateSelectCommand).
    void OnSelectAll();
    bool HasSelection() const;
    // a: data boxes and image frames count; b: the shown planes are ignored;
    // c: every object counts.
    bool HasVisibleObjects(bool includeData, bool ignorePlanes, bool countAll);
    bool HasEditableTexts();
    bool HasEditableDataBoxes();

    // --- Placement, attachments, image and barcode commands, Rotate/Flip
    // dialogs (owner: place; ObjectPlacement*.cpp, ObjectAttach*.cpp,
    // ImageCommands*.cpp, BarcodeCommands*.cpp, ui/CRotateFlip*, ui/CEditImageFiles*)
    // The screen index (0-8) of the object's position code; 4 without an
    // object or for kinds that keep no code.
    int GetPositionIndex(const CObject* object, int kind) const;
    static int ObjectPlacementMode(const CObject* object, int kind);
    // Places an attached text or data box at position `code` of its container.
    void ApplyPositionCode(CDravikDoc& doc, CObject* object, int kind, int code, int mode);
    // A position chosen on screen (0-8) applied through the drawing rotation.
    void ApplyPositionIndex(int index, int mode);
    void OnPositionChoice(UINT id);
    void OnUpdatePositionChoice(CCmdUI& cmdUI);
    void OnPositionObject();
    void OnUpdatePositionObject(CCmdUI& cmdUI);
    void OnUpdateTieObject(CCmdUI& cmdUI);
    // "Reduce to Fit Tied Object" of an attached data box.
    void OnToggleReduceToFit();
    void OnUpdateReduceToFit(CCmdUI& cmdUI);
    // The nine-cell grid over the container of an attached text or data box.
    void DrawPositionChoices(CDravikDoc& doc, CObject* object, int kind);
    void DrawPositionChoice(CDC& dc, CDravikDoc& doc, CObject* object, int kind);
    // The view's position code while the user picks one; -1 none.
    int16_t positionChoiceCode = -1;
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
    // The Rotate/Flip dialogs (ui/CRotateFlipCommand.cpp): the image one
    // for a selected image, the other for anything else.
    void OnRotateFlipDialog();
    void RotateFlipObjectDialog(CDravikDoc& doc);
    void RotateFlipImageDialog(CDravikDoc& doc, CFormImage& image);
    // The ribbon's "Scale %:" for the selected image or 2-D barcode, and
    // the Fit to Box state (ImageCommands.cpp).
    void OnImageScale();
    // The field's number: a percentage for images, a whole scale for barcodes.
    void ApplyImageScale(double value);
    void OnUpdateImageScale(CCmdUI& cmdUI);
    void OnUpdateFitToBox(CCmdUI& cmdUI);
    // --- Clipboard, context menus, corner rounding and the shape commands
    // of the context menus (owner: clip; ViewClipboard*.cpp, ContextMenu*.cpp,
    // PropertyCommands*.cpp, CornerRounding*.cpp)
    void OnEditCut() { CutOrCopySelection(true); }
    void OnEditCopy() { CutOrCopySelection(false); }
    void OnEditPaste();
    void OnUpdateEditCut(CCmdUI& cmdUI);
    void OnUpdateEditPaste(CCmdUI& cmdUI);
    // The selection (or group) into the frame's object clipboard; Cut then
    // takes it off the form.
    void CutOrCopySelection(bool cut);
    // The clipboard's group becomes the form's group selection.
    void PasteGroup(CDC& dc, CDravikDoc& doc, CMainFrame& frame);
    // Something to cut or copy: a group, or an object with a kind or a tool.
    bool CanCutOrCopy() const;

    // Corner rounding (CornerRounding.cpp). In group state with members the
    // predicates look at the group, else at the selected object.
    bool InGroupState(const CDravikDoc& doc) const;
    bool GetSelectionCornerRadius(EditMode mode, CDravikDoc& doc, int& radius);
    bool CanChangeCornerRoundness(EditMode mode, CDravikDoc& doc);
    int GetMaxCornerRadius(CDravikDoc& doc);
    // Rounds (apply 1) or squares the corners of the selection; radius 0
    // square, -1 the largest the geometry allows, else dots.
    void SetSelectionCornerRoundness(int apply, int radius);
    void OnCornerPreset(UINT id);
    void OnCornerCustom();
    void OnUpdateCornerRoundness(CCmdUI& cmdUI);
    void OnContinuePath();
    void OnUpdateContinuePath(CCmdUI& cmdUI);

    // The object context menu (ContextMenu.cpp): the menu resource for the
    // selection (0 none), the menu with its entries set, and the handler.
    int ChooseContextMenu(CDravikDoc* doc) const;
    std::shared_ptr<CMenu> BuildContextMenu(int resource, CDravikDoc& doc);
    void OnContextMenu(POINT screen);
    LRESULT OnContextMenuMessage(WPARAM window, LPARAM point);
    // Set while the Qt host or a test answers instead of tracking.
    bool contextMenuShown = false;

    // Shape commands of the context menus (PropertyCommands.cpp).
    void OnRemoveFill();
    void OnUpdateRemoveFill(CCmdUI& cmdUI);
    void OnDiagonal(UINT id);
    void OnClosePath();
    void OnUpdateClosePath(CCmdUI& cmdUI);
    void OnAddPathPoint();
    void OnUpdateAddPathPoint(CCmdUI& cmdUI);
    void OnRemovePathPoint();
    void OnUpdateRemovePathPoint(CCmdUI& cmdUI);
    void OnGroupMode();
    void OnUpdateGroupMode(CCmdUI& cmdUI);
    void OnBorderColorDialog();
    void OnUpdateBorderColorDialog(CCmdUI& cmdUI);
    void OnFillColorDialog();
    // The colour dialog started on the selection's border or fill colour;
    // OK applies its colour.
    void ChooseDialogColour(CDravikDoc& doc, bool fill);
    void OnUpdateFillColorDialog(CCmdUI& cmdUI);
    int borderColourToggle = 0;
    // --- Formatting of the selection: colours, colour commands, text
    // formatting, view toggles, geometry edits, borders (owner: format;
    // SelectionColours*.cpp, ColourCommands*.cpp, TextFormatCommands*.cpp,
    // ViewToggles*.cpp, GeometryEdits*.cpp, BorderStyle*.cpp)
    // The CMYK argument of "no CMYK value".
    static constexpr uint32_t kNoCmykValue = 0x80000000u;
    // Whether an object of `kind` takes part when these targets are given;
    // with none every kind does.
    static bool ColourTargetAccepts(int kind, bool textOnly, bool border, bool fill);
    // Stores the colour (RGB, or CMYK with `cmykFlag`, at `tint`) in the
    // colour table and points the selection's slots at it; true when
    // something changed (the table is compacted and the form marked then).
    bool ApplyColourToSelection(CDravikDoc& doc, uint32_t rgb, uint32_t cmyk, bool textOnly, bool border,
                                bool cmykFlag, int tint, bool fill);
    // One object; true when one of its colour slots changed.
    bool ApplyColourToObject(CDravikDoc& doc, int kind, CObject* object, bool cmykFlag, int tint, uint32_t rgb,
                             uint32_t cmyk, bool border, bool fill);
    // The ribbon's text colour to the selection's texts and outlines.
    void OnTextColour();
    // The selection's colour (0 text, 1 border, 2 fill) the colour
    // dialogs start from; `cmyk` tells which form the value has.
    uint32_t GetSelectionColorForDialog(CDravikDoc& doc, int which, bool& cmyk, int* tint);

    // Colour commands (ColourCommands.cpp): the Item Color and Fill Color
    // buttons and the 5th and 6th colour percentage menus.
    enum class ColourFamily { Border, Fill, Text };
    void OnItemColour();
    void OnFillColour();
    void ApplyBorderColor(uint32_t colour);
    void ApplyFillColor(uint32_t colour);
    // The family's ribbon colour again with its current 5th percentage.
    void ApplyFamilyColour(ColourFamily family);
    void ApplyBorderColorPercent() { ApplyFamilyColour(ColourFamily::Border); }
    void ApplyFillColorPercent() { ApplyFamilyColour(ColourFamily::Fill); }
    void ApplyTextColorPercent() { ApplyFamilyColour(ColourFamily::Text); }
    // The current 5th and 6th percentages of a family, then its head.
    void SetFamilyPercents(ColourFamily family, int fifth, int sixth);
    void SetBorderColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Border, fifth, sixth); }
    void SetFillColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Fill, fifth, sixth); }
    void SetTextColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Text, fifth, sixth); }
    // The 5th percentage the family's check marks show.
    int GetFamilyColorPercent(ColourFamily family);
    int GetBorderColorPercent() { return GetFamilyColorPercent(ColourFamily::Border); }
    int GetFillColorPercent() { return GetFamilyColorPercent(ColourFamily::Fill); }
    int GetTextColorPercent() { return GetFamilyColorPercent(ColourFamily::Text); }
    // The colour dialog for the family; `sixth` for the 6th colour entries.
    void ChooseFamilyColour(ColourFamily family, bool sixth);
    void OnColourFamilyHead(UINT id);
    void OnColourPercentEntry(UINT id);
    void OnColourOtherEntry(UINT id);
    void OnUpdateItemColour(CCmdUI& cmdUI);
    void OnUpdateFillColour(CCmdUI& cmdUI);
    void OnUpdateTextColourFamily(CCmdUI& cmdUI);
    void OnUpdateColourPercentMenu(CCmdUI& cmdUI);
    void OnUpdateColourPercentEntry(CCmdUI& cmdUI);
    void OnUpdateBorderStyleMenu(CCmdUI& cmdUI);
    void OnUpdateBorderThicknessMenu(CCmdUI& cmdUI);
    // A box, circle, closed path or data box that is no barcode: whether
    // the selection holds one, and whether its fill is on.
    bool GetSelectionFillState(bool& filled);
    int fillFifthPercent = 0;
    int borderFifthPercent = 0;
    int textFifthPercent = 0;
    int fillSixthPercent = 0;
    int borderSixthPercent = 0;
    int textSixthPercent = 0;
    // The colour each button applied last; -1 none.
    int64_t lastBorderColour = -1;
    int64_t lastFillColour = -1;

    // Text formatting (TextFormatCommands.cpp): the selection tests of the
    // text commands; `barcode` tells whether a text or data box is a barcode.
    bool SelectionCarriesText(bool* barcode) const;
    bool SelectionHasTextKind() const { return SelectionCarriesText(nullptr); }
    bool SelectionHasBorderKind() const;
    bool SelectionCanBeTied() const;
    bool SelectionCanRotate() const;
    bool SelectionIsBarcodeText() const;
    bool GroupHasTextKind() const;
    // Case mode (TextCaseMode) of the group's texts and data boxes, or of
    // the selected one; true when a letter changed.
    bool ChangeCaseOfSelection(int mode);
    void OnUpdateChangeCase(CCmdUI& cmdUI);
    void OnUpdateParagraph(CCmdUI& cmdUI);
    // The "Text Paragraph Settings" of the selected text or data box (ParagraphCommand.cpp).
    void OnParagraph();
    // Spell Checker, Find and Replace over the selection or the page
    // (SpellFindCommands.cpp). The view holds the checker while it runs and
    // keeps the modeless Find and Replace dialogs.
    void OnSpellCheck();
    void OnFind();
    void OnReplace();
    bool spellCheckRunning = false;
    std::shared_ptr<CFindReplaceDlg> findDialog;
    std::shared_ptr<CFindReplaceDlg> replaceDialog;
    void OnUpdateLineSpacingMenu(CCmdUI& cmdUI);
    // The selected text's line height (dots), its spacing (internal units)
    // and the unit it is shown in; 0, -1 and the form unit without one.
    void GetSelectionLineSpacing(int32_t& lineHeight, int32_t& spacing, uint32_t& unit);
    void SetSelectionLineSpacing(bool on, int32_t spacing);
    // Word wrapping of the selected text undone; its marked runs joined.
    void OnRemoveWrapping();
    // Every line end of the selected text becomes a soft one and the text wraps.
    void OnRemoveParagraphMarkers();
    // The quick barcode of the preferences: type 0 a font and size to the
    // selection, types 1-6 a 2-D barcode kind switched on or off.
    void ApplyQuickBarcode(CDravikDoc& doc);
    int quickBarcodeType = 0;
    int quickBarcodeFontSize = 0;
    CString quickBarcodeFont;

    // View toggles (ViewToggles.cpp).
    void OnShowRulers();
    void OnShowGrid();
    void OnShowInvisibleLines();
    void OnUpdateShowRulers(CCmdUI& cmdUI);
    void OnUpdateShowGrid(CCmdUI& cmdUI);
    void OnUpdateShowInvisibleLines(CCmdUI& cmdUI);
    void OnKeepAspect();
    void OnUpdateKeepAspect(CCmdUI& cmdUI);
    // After activation, paste and undo: the palettes of the images again.
    LRESULT OnRealizeImagePalettes(WPARAM changer, LPARAM);

    // Geometry edits from the ribbon's position and size boxes
    // (GeometryEdits.cpp).
    void OnEditPositionX();
    void OnEditPositionY();
    void OnEditWidth();
    void OnEditHeight();
    void OnEditColumnWidth();
    void OnUpdateEditPosition(CCmdUI& cmdUI);
    void OnUpdateEditWidth(CCmdUI& cmdUI);
    void OnUpdateEditHeight(CCmdUI& cmdUI);
    void OnUpdateEditColumnWidth(CCmdUI& cmdUI);
    bool IsFittedFrameImage() const;
    // One ribbon box's value (internal units) to the selection; `vertical`
    // for y and height.
    void EditSelectionPosition(bool vertical);
    void EditSelectionSize(bool vertical);

    // Border style and thickness (BorderStyle.cpp). Style codes: 0 solid,
    // 1 broken, 2 dotted, 3 invisible.
    void SetBorderStyle(int style);
    int GetSelectedBorderStyle() const;
    void SetBorderThickness(int thickness);
    void CountBorderThicknesses(int& hairline, int& normal, int& thick) const;
    void OnBorderStyleCommand(UINT id);
    void OnBorderThicknessCommand(UINT id);
    void OnUpdateBorderStyle(CCmdUI& cmdUI);
    void OnUpdateBorderThickness(CCmdUI& cmdUI);
    // --- Guides, handle-drag finishing, activation, printing, planes and
    // grids (owner: viewsvc; AlignmentGuides*.cpp, HandleDrag*.cpp,
    // CDravikViewPrinting*.cpp, ViewActivation*.cpp, ViewPlanes*,
    // GridDrawing*)
    // Draws the guides again where they are gone (which: 0 horizontal, 1
    // vertical, 2 both), selecting the guide pen into `pen` on first need;
    // the caller puts the context back with RestoreAlignmentGuidePen.
    void EraseAlignmentGuides(CDravikDoc& doc, CDC& dc, bool found, int which, AlignmentGuidePen& pen);
    // Both guides off the screen, the context as it was.
    void EraseAlignmentGuides(CDravikDoc& doc, CDC& dc);
    static void RestoreAlignmentGuidePen(CDC& dc, AlignmentGuidePen& pen);
    AlignmentGuideLine horizontalGuide;
    AlignmentGuideLine verticalGuide;
    // Refits a text or data box whose frame a handle drag resized, against
    // `rectBeforeResize`; true when it was refitted.
    bool FitTextToFrame(CDC& dc, CDravikDoc& doc, CFormText& text, int32_t widthAdjustment, bool keepOverflow,
                        bool skipWrap, bool dataFlag);
    // The rectangle (display dots) in device units, grown by 5 pixels.
    void InvalidateDisplayRect(CDC& dc, const RECT& rect);
    // The cell of the position grid under the pointer (page dots) is shown
    // inverted; -1 none.
    void HighlightPositionCell(CDC& dc, CDravikDoc& doc, POINT pointer);
    // Ends the position pick: the lit cell's code (else the object's own)
    // goes to the selected attached object.
    void ApplyPositionClick(CDravikDoc& doc, CMainFrame* frame, CDC& dc);
    int16_t highlightedPositionCell = -1;
    // The view becomes the active one: the frame's ribbon and data panes
    // follow it, once per change of view and not during batch work.
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    // The view that last handled its activation; not owned.
    static CDravikView* lastActivatedView;
    // The view shows its record display. Its data pane shows the record
    // unless the view shows field names (`fieldNamesShown`).
    bool dataViewShown = false;
    // The frame created the object; it follows the pointer until a click
    // places it. Ignored while something is being placed.
    void BeginPlacingLogo(CMainFrame& frame, CFormLogo* logo);
    void BeginPlacingImage(CMainFrame& frame, CFormImage* image);
    // A text of that size (dots).
    void BeginPlacingText(CMainFrame& frame, CFormText* text, int32_t width, int32_t height);
    // The object moves to grid n (measurements in cells follow it) and the
    // grid becomes current; an OMR mark only takes the number.
    void SetObjectGrid(CDravikDoc& doc, int kind, CObject* object, int grid);
    // The grid whose description is the text (grid 0 when none is) goes to
    // the selection or the group, else becomes current.
    void SetCurrentGridByDescription(CDravikDoc& doc, const CString& description);
    // Hiding the background plane drops a selection that was on it.
    void OnToggleBackgroundPlane();
    // "Toggle in/out of Background Plane": the selection or the group moves
    // between the background plane and the static form.
    void OnMoveToBackgroundPlane();
    void OnUpdateMoveToBackgroundPlane(CCmdUI& cmdUI);
    // Asked once per command: the object's new background state (the old
    // one for No); once asked, the decision so far.
    bool AskMoveToBackground(CDravikDoc& doc, bool inBackground, bool& asked, bool decision);
    // --- In-place text editing, storing edited text, the font of new texts
    // and applying fonts (owner: edit; InPlaceEdit*.cpp, StoreEditedText*.cpp,
    // NewTextFont*.cpp, CDravikViewApplyFont.cpp)
    // The editor's notifications to the view, and its right click code.
    static constexpr UINT kEditorContentChanged = 2731;
    static constexpr UINT kEditorSelectionChanged = 2732;
    static constexpr int kEditorRightClick = 6;
    // Escape in the editor: the text is kept and editing ends.
    static constexpr int kEditorEscape = 7;
    // Edit Text / Edit Data: the selected text or data box opens in the editor.
    void OnEditText();
    // Kind 4 (data box) or 5; the object is loaded into the editor laid over it.
    void StartTextEdit(CDC& dc, CDravikDoc& doc, int kind, CObject* object);
    void StartDataBoxRichEdit(CDC& dc, CDravikDoc& doc, CFormDataBox* box);
    void PaintObjectAreaWhite(CDC& dc, CDravikDoc& doc, CObject* object);
    LRESULT OnEditorContentChanged(WPARAM, LPARAM);
    // The editor grown until its text fits after a font change (as typing grows it).
    void FitInPlaceEditor();
    LRESULT OnEditorSelectionChanged(WPARAM code, LPARAM point);
    // The ribbon's font name (empty clears it) and size (0 clears it).
    void ShowRibbonFont(const CString& name, int hundredths);
    // Stores the editor's text into the edited object and closes the editor;
    // true when a dialog was shown.
    bool EndInPlaceTextEdit(CDC& dc, CDravikDoc& doc);
    int DeleteEditCopy();
    // Low byte 1 when the object is still selected; `editor` gets the editor
    // window (null without one).
    int CommitEditorText(CDC& dc, CDravikDoc& doc, CTer*& editor, bool newObject, bool keepFeedback);
    void SelectDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox* box);
    // The font number of a new text from the ribbon's font; -1 when the font
    // table is full.
    int GetNewTextFontIndex(CDC& dc, CDravikDoc& doc);
    // The editor's typing font for a new text (Courier New for fixed pitch).
    void SetEditorFont(CMainFrame* frame, CDravikDoc& doc, bool fixedPitch);
    // The ribbon's background-form, data-file and delimiter boxes emptied
    // when the document closes.
    void ClearRibbonBoxesOnClose();
    // Weight 10 and above is bold; bit 0 of `italic`.
    bool SetCurrentFontStyle(int weight, int italic);
    void RedrawTextObject(CDC& dc, CDravikDoc& doc, CObject* object);
    // Every linked text and data box of the chain whose number is the high
    // byte of `groupWord` is repainted.
    void InvalidateLinkedGroup(CDC& dc, CDravikDoc& doc, uint16_t groupWord);
    void OnMirrorFont();
    // The open editor's selection, or its typing, takes the face with the
    // frame's size and style.
    bool ApplyFontToEditor(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face);
    // Makes the object the edited one and loads it into an editor laid over
    // it; false (after the message) when it cannot be loaded.
    bool OpenEditorOver(CDC& dc, CDravikDoc& doc, int kind, CFormText& text);
    // The steps after the runs were stored into an object that stays; 0 when
    // the selection was cleared.
    int FinishStoredText(CDC& dc, CDravikDoc& doc, CFormText& text, int kind, bool newObject,
                         uint16_t widthBefore, uint16_t heightBefore);
    // A data box no longer referring to a field becomes a plain text.
    void ConvertEditedDataBoxToText(CDravikDoc& doc, CFormDataBox& box);
    // The editor over the edited object, its origin in client pixels.
    CTer inPlaceEditor;
    CObject* editedObject = nullptr;
    int editedKind = KindNone;
    POINT editorOffset{};
    bool editorWidthFixed = false;
    // A font chosen in the ribbon waits for the next typed text.
    bool pendingRibbonFont = false;
    int caretColourFlags[2] = {};
    bool editorFamilyHasBold = false;
    bool editorFamilyHasItalic = false;
    // The edited text was just placed by the text tool.
    bool newTextEdit = false;
    // --- Bullets, line spacing, replace fonts, the font dialog and «Names»
    // (owner: textcmds; BulletCommands*.cpp, LineSpacingCommands*.cpp,
    // ReplaceFonts*.cpp, FontDialogCommand*.cpp, NamesToFields*.cpp)
    // The bullet toggles: off when on, else in the current style (the
    // numbered list takes the last numbering style first).
    void OnBulletedList();
    void OnNumberedList();
    // A style of the bullet menus: remembered as the last of its kind, then
    // applied to the selection or every text of the group.
    void OnBulletStyle(UINT id);
    void OnBulletsNone();
    void OnUpdateBulletedList(CCmdUI& cmdUI);
    void OnUpdateNumberedList(CCmdUI& cmdUI);
    void OnUpdateBulletStyle(CCmdUI& cmdUI);
    void OnUpdateBulletsNone(CCmdUI& cmdUI);
    // 0-10 for bullets of a selected text, -1 without; with no text
    // selected the last numbering style.
    int GetSelectionBulletStyle() const;
    // Bullets in the current style before every paragraph of the selected
    // text or data box; nothing while editing in place.
    void InsertBullets(CDravikDoc& doc);
    // Existing bullets to the current style.
    void RestyleBullets(CDravikDoc& doc, bool undo);
    // True when a paragraph was examined.
    bool RemoveBulletsFromText(CDravikDoc& doc, bool undo);
    // Restyles or inserts in `style` on the group members or the selection.
    void ApplyBulletStyle(int style);
    // The style of a bullet menu command; -1 for another command.
    static int BulletStyleOfCommand(UINT id);
    // Measures and bounds a text or data box again and repaints it.
    void RemeasureTextObject(CDravikDoc& doc, CFormText& text, bool dataBox);

    // The line spacing commands; the spacing itself is read and set by
    // GetSelectionLineSpacing and SetSelectionLineSpacing above.
    void OnLineSpacingFactor(UINT id);
    void OnCustomLineSpacing();
    void OnUpdateLineSpacingFactor(CCmdUI& cmdUI);
    void OnUpdateCustomLineSpacing(CCmdUI& cmdUI);

    // Exchanges a font of the selection, the group or the page (33252).
    void OnReplaceFonts();

    // "Change Font" for the selection (57696); ApplyFontDialogResult takes
    // the dialog's choices after OK, true when anything changed.
    void OnFontDialog();
    bool ApplyFontDialogResult(CDravikDoc& doc, CMainFrame& frame, CFormatFont& dialog,
                               const OCArray<FormatFontData>& described, bool reverseBefore, bool mirrorBefore);

    // «Names» of the selected text or data box to field references.
    void OnReplaceGuillemetNames();
    void OnUpdateReplaceGuillemetNames(CCmdUI& cmdUI);

private:
    void ToggleBullets();
    void ForEachBulletTarget(CDravikDoc& doc, const std::function<void()>& action);
    void UpdateBulletToggle(CCmdUI& cmdUI, bool symbols);

public:

private:
    void SetDesignRotation(int rotation);
    // Between upright and sideways: the page's extent swaps and is fitted.
    void TurnDisplay(CDravikDoc& doc);

public:
    // --- Data source and variable commands (owner: data; data/ui/)
    void OnImportDataFile();
    void OnImportPdfAsData();
    // The whole choice of a data source; true when one was chosen.
    bool SelectDataFile();
    bool importingData = false;
    bool importingPdfData = false;
    bool dataSourceOptional = false;  // the file dialog allows going on without a file
    bool dataSourceChosen = false;
    // Edit variables (33430).
    void OnEditVariables();
    void OnUpdateEditVariables(CCmdUI& cmdUI);
    void OnCreateVariable();
    void OnUpdateCreateVariable(CCmdUI& cmdUI);
    // View data file (33715): the data view window, open while set.
    void OnViewDataFile();
    void OnUpdateViewDataFile(CCmdUI& cmdUI);
    std::shared_ptr<CDataView> dataViewWindow;
public:
    // --- The press sheet of placement mode: ups, creases and Y-perforations
    // (ImpositionSheetView.cpp, PlacementMode.cpp)
    void OnToggleMultiUpPlacement();
    void OnUpdateToggleMultiUpPlacement(CCmdUI& cmdUI);
    void OnAddMultiUpPage();
    void OnUpdateAddMultiUpPage(CCmdUI& cmdUI);
    void OnRotateMultiUpPage();
    void OnUpdateRotateMultiUpPage(CCmdUI& cmdUI);
    void OnAddCrease();
    void OnAddPerforation();
    void OnUpdateAddCrease(CCmdUI& cmdUI);
    void OnUpdateAddPerforation(CCmdUI& cmdUI);
    void OnMultiUpEditor();
    void OnViewPaperCuts();
    static void ShowCreasePerforationTip();
    // Entering and leaving placement mode, and what keeps the sheet current.
    void EnterPlacementMode(CDravikDoc& doc);
    void LeavePlacementMode(CDravikDoc& doc);
    void SetPageOrientationAndSize(CDravikDoc& doc, int32_t width, int32_t height, uint32_t orientation);
    void SetUpSizeFromDocument(CDravikDoc& doc);
    bool RefreshPlacementSheet(CDravikDoc& doc);
    void FitPlacementSheet(CDravikDoc& doc);
    void CancelPlacementTracking();
    bool IsDrawingQuarterTurnedUp() const { return drawingQuarterTurnedUp; }
    // The sheet with its ups, then the design in every up.
    void DrawPlacementSheet(CDC& dc, CDravikDoc& doc);
    // Returns the count of ups; their anchors (dots) and turns go out.
    int DrawImpositionSheet(CDravikDoc& doc, CDC& dc, std::vector<POINT>* positions,
                            std::vector<uint32_t>* rotations, bool backSide);
    void DrawUpOutline(CDC& dc, int number, uint32_t pageOrientation, POINT anchor, uint32_t rotation) const;
    void DrawTemplateForm(CDravikDoc& doc, CDC& dc, bool backSide);
    ImpositionSheetGeometry ImpositionGeometryOf(CDravikDoc& doc) const;
    ImpositionHit HitTestImposition(CDravikDoc& doc, POINT dots);
    void OnImpositionLButtonDown(CDravikDoc& doc, POINT dots);
    void OnImpositionMouseMove(CDravikDoc& doc, POINT dots);
    void OnImpositionLButtonUp(CDravikDoc& doc);
    void FinishImpositionDrag(CDravikDoc& doc);
    // The selected up put down at the move position (PlacementMode.cpp).
    void FinishPlacementUpMove(CDravikDoc& doc);
    void DeleteSelectedCutLine(CDravikDoc& doc);
    void NudgeImpositionSelection(CDravikDoc& doc, UINT key);
    void ClearImpositionSelection(CDC& dc, CDravikDoc& doc);
    void ResetImpositionSelection();
    // Placement mode's keys; false for a key it leaves to the view.
    bool OnImpositionKeyDown(CDravikDoc& doc, UINT key);
    void DrawCutLineMarker(CDC& dc, const RECT& span) const;
    void DrawSelectedCutLineMarker(CDC& dc, CDravikDoc& doc);
    void DrawSelectedUpMarker(CDC& dc, CDravikDoc& doc, const ImpositionPageLocations* at = nullptr);
    // The job the sheet shows: the document's, else the frame's.
    CVplJob* PlacementJob(CDravikDoc& doc) const;
    // The job's lists the edits change, in the job's own storage.
    std::vector<int32_t>* PlacementCutLines(CDravikDoc& doc, bool creases) const;

    bool placementCreaseArmed = false;
    bool placementPerforationArmed = false;
    int selectedCreasePosition = 0;       // column or row of the selected crease
    int selectedPerforationPosition = 0;
    uint32_t placementSheetOrientation = 0;
    uint32_t placementPageOrientation = 0;
    int32_t placementUpWidth = 0, placementUpHeight = 0;
    int32_t placementSheetWidth = 0, placementSheetHeight = 0;
    int32_t placementDisplayedWidth = 0, placementDisplayedHeight = 0;
    POINT placementMovePosition{};        // the selected up's anchor, dots
    POINT placementLastPoint{};
    bool placementUpMoving = false;
    bool placementTrackingCancelled = false;
    bool drawingQuarterTurnedUp = false;
    CString placementHoverLabel;          // "Crease" or "Y-Perf" under the mouse
    // The cutter's sheet layout drawn under the ups while the mode lasts.
    std::shared_ptr<CDravikDoc> placementTemplateForm;
    CString placementTemplateFormPath;
    std::vector<ImpositionPageLocations> placementUps;
    // What entering the mode put aside.
    int placementSavedRotation = 0;
    SIZE placementSavedPageSize{};
    int placementSavedRecord = -1;
    bool placementHidRulers = false;
    bool placementHidDataWindow = false;

public:
    // --- Calculator and template saving (owner: app; ViewAppCommands.cpp)
    // Calculator (2056): the open calculator gets the focus, else one opens.
    void OnEditCalculator();
    CCalculator* calculatorWindow = nullptr;
    // Stores the job as an imposition template; the frame's not-saved flag
    // tells the caller whether it was.
    void SaveAsTemplate();
    // A chosen data file or PDF imported into the form (SelectDataFile.cpp).
    bool ImportDataSource(const CString& path, bool fromDefinition);
    // --- Data and output settings (data/ui/DataSettingsCommands.cpp)
    // Reopens the data and rewinds; false (reported, data detached) when
    // the file cannot be opened.
    bool ReloadDataSettings(CDravikDoc& doc);
    bool ConfirmRemoveDataFile(CDravikDoc& doc, const CString& name);
    // Data properties of a form without a data file (No-Data parameters).
    void EditNoDataRecords(CDravikDoc& doc, CVplJob* job);
    void OnDataFileBox();
    void OnUpdateDataFileBox(CCmdUI& cmdUI);
    void OnFieldDelimiter();
    void OnUpdateDelimitedDataCommand(CCmdUI& cmdUI);
    void OnTrimFieldSpaces();
    void OnQuotedFields();
    void OnUpdateQuotedFields(CCmdUI& cmdUI);
    void OnAdvanceData();
    void OnUpdateAdvanceData(CCmdUI& cmdUI);
    void OnDuplexChoice(UINT id);
    void OnUpdateDuplexChoice(CCmdUI& cmdUI);
    void OnPaperPreset(UINT id);
    void OnUpdatePaperPreset(CCmdUI& cmdUI);
    void OnA5PaperSize();
    void OnUpdateA5PaperSize(CCmdUI& cmdUI);
    void OnPaperSizeDialog();
    void OnUpdatePaperSizeDialog(CCmdUI& cmdUI);
    void OnUpdatePaperSizeMenu(CCmdUI& cmdUI);
    void OnShowMarginsToggle();
    void OnUpdateShowMarginsToggle(CCmdUI& cmdUI);
    void OnShowMagentaToggle();
    void OnUpdateShowMagentaToggle(CCmdUI& cmdUI);
    void OnConvertDataBoxToStatic();
    void OnViewData();
    void OnUpdateViewData(CCmdUI& cmdUI);
    void OnDataProperties();
    void OnUpdateDataProperties(CCmdUI& cmdUI);
    // The job's and the page's sheet after a paper command changed it.
    void AfterPaperChange(CDravikDoc& doc, CVplJob* job);
    // The rewind-for-import flag: set while a change of the data settings,
    // an import or a design load rewinds the data.
    bool rewindingData = false;

    // --- Rule objects (owner: conditions; RuleObjectCommands.cpp)
    // Edit Data-Driven Image (33439), for a selected data-driven image.
    void OnEditDataDrivenImage();
    void OnUpdateEditDataDrivenImage(CCmdUI& cmdUI);
    // A just-drawn conditional area (KindDataBox or KindImage, selected)
    // gets its rule dialog opening with Add; a cancel removes it.
    void OpenRuleDialogForNewArea(CDC& dc, CDravikDoc& doc, int kind);

public:
    // --- Page-cell placement and Tie Object (owner: commands; PageCellPlacement.cpp)
    // Tie Object (32965): the selection placed into the page cell under it.
    void OnTieObject();
    // The document's position code for new attachments of the kind (9 none).
    static int TieCodeOfKind(const CDravikDoc& doc, int kind);
    // Places the group members (last first) or the selected text, data box
    // or image into their page cells, or takes placed ones out; one undo step.
    void TogglePageCellPlacement(CDravikDoc& doc, int code);
    void PlaceInPageCell(CDC& dc, CDravikDoc& doc, CObject* object, int kind, int code);
    void PlaceTextInPageCell(CDC& dc, CDravikDoc& doc, CFormText& text, int code);
    void PlaceImageInPageCell(CDC& dc, CDravikDoc& doc, CFormImage& image, int code);
    // The cell's area (page dots) widened by the margins.
    void InvalidateCellArea(CDC& dc, const CellArea& area, const uint16_t (&margins)[4]);
    // Fit to Box (33450): the selected image tied to the box it lies on
    // and fitted to it, or set loose (FitToBox.cpp). TieImageToBox finds the
    // box, or makes one when the user agrees; false when none.
    void OnScaleToBox();
    bool TieImageToBox(CDC& dc, CDravikDoc& doc, CFormImage& image);
    // The ribbon's image file name (33327) for the selected image
    // (ImageFileCommand.cpp).
    void OnImageFileName();
    void OnUpdateImageFileName(CCmdUI& cmdUI);
    // Change Image Page Number (33393): the page chooser of the selected
    // image, modeless (ImagePageCommand.cpp).
    void OnChangeImagePage();
    void OnUpdateChangeImagePage(CCmdUI& cmdUI);
    std::shared_ptr<CImageChoose> imagePageChooser;
    bool imagePageChooserClosed = false;
public:
    // --- The ribbon's geometry, colours and font of the selection
    // (ViewSelectionGeometry.cpp, ViewRibbonFont.cpp).
    // Position, size and colours of the object of that kind (drawn, moved,
    // resized or selected); nothing while the display is suppressed.
    void ShowObjectGeometry(CDravikDoc& doc, int kind, CObject* object);
    // The object's grid (1 without one) shown on the ribbon and made the
    // document's current grid.
    void ShowObjectGrid(CDravikDoc& doc, int kind, CObject* object);
    // The inserted logo or image's outline follows the pointer (dots); the
    // final call erases it (ViewPlacementOutline.cpp).
    void TrackPlacementOutline(CDC& dc, CDravikDoc& doc, POINT dots, SIZE page, bool final);
    // The click that ends the placement puts the logo or image there.
    void DropPlacedObject(CDC& dc, CDravikDoc& doc, POINT dots);
    // A new selection's geometry, and a text or data box's font, on the ribbon.
    void ShowSelectionOnRibbon(CDravikDoc& doc, CObject* object);
    void ShowTextStatus(CDravikDoc& doc, CMainFrame& frame, const CFormText& text);
    void ShowDataBoxStatus(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box);
    // The first run's colour that is set (0 without one) as text and border
    // colour; the fill colour when given.
    void ShowTextColours(CDravikDoc& doc, const OCArray<text_data_record>& runs, const ColorReference* fill);
    void ShowTextGeometry(CDravikDoc& doc, const CFormText& text, int kind, int32_t width, int32_t height);
    // Whether the selected text or data box's first run sets a mirrored font
    // (never in group mode).
    bool SelectedTextIsMirrored(const CDravikDoc& doc) const;
    // The reference run's font (the run after a bullet) on the ribbon, with
    // the run's underline, subscript and superscript; false when the run
    // sets no font (the ribbon's font is cleared then).
    bool ShowTextRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                 bool showSize);
    // The same with the first run from there that sets a font.
    bool ShowFirstRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                  bool showSize);
    void ShowFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const font_record& record, int number, bool showName,
                          bool showSize);
    // A text's or data box's format on the ribbon (ViewTextFormat.cpp): the
    // reference run's font name when `sameFont`, its size when `sameSize`;
    // with both clear the font name and size boxes are emptied.
    void ShowTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, int runCount, bool sameFont,
                        bool sameSize);
    void ShowDataBoxTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box, int runCount,
                               bool sameFont, bool sameSize);
    // The group members' common font and size on the ribbon.
    void ShowGroupTextFormat(CDravikDoc& doc, CMainFrame* frame);

    // --- Importing onto the page (owner: commands; ImportTextCommand.cpp,
    // ImageImportCommands.cpp)
    // Import Text (33211): a text or RTF file as a new text that follows the
    // pointer until a click places it.
    void OnImportText();
    // Insert Image and New Image (33210, 33565), New Background Image
    // (33566): the frame asks for the file (ImageImportCommands.cpp).
    void OnImportImage();
    void OnImportBackgroundImage();
    bool PlaceImportedBackground(CDravikDoc& doc, CFormLogo* logo, CFormImage* image);

    // --- What a job tab change asks of the view (ViewTabChange.cpp)
    // The selection goes before the form does: the group selection when the
    // form has delimited records, else the selected object and its
    // feedback; the tool state returns to idle.
    void ClearSelectionForTabChange(CDravikDoc& doc);
    // Ends in-place editing, any drag and the mouse capture.
    void EndViewTracking();
    // The handle dragged and the pending, abandoned and cancelled drag
    // switches cleared.
    void ClearDragState();

    // --- The rewind after a design load and after an import (owner: data;
    // data/ui/RewindAfterDesignLoad.cpp, data/ui/SelectDataFile.cpp)
public:
    // The load flag: set when the design just loaded has field rows
    // (delimited data, or VFU rows); its first rewind clears it.
    bool designLoadFlag = false;
    LRESULT OnRewindAfterDesignLoad(WPARAM setLoadFlag, LPARAM);
    // The page extent kept before an import's rewind, put back with the
    // scroll sizes (data/ui/SelectDataFile.cpp).
    void RestorePageExtent(CDravikDoc& doc, SIZE extent);
    // --- Replace Image and the view's run-time class (ReplaceImageCommand.cpp,
    // CDravikViewRuntimeClass.cpp)
    // Replace Image (32763): the selected image's files, page, rotation and
    // crop through the Edit Image Files dialog.
    void OnReplaceImage();
    // --- Text format commands: underline and its styles, lowered and raised
    // text, paragraph alignment (commands/ViewFormatCommands.cpp)
    void OnUnderlineCommand();
    void OnUpdateUnderlineCommand(CCmdUI& cmdUI);
    void OnUnderlineStyleCommand(UINT id);
    void OnUpdateUnderlineStyleCommand(CCmdUI& cmdUI);
    void OnShiftCommand(UINT id);
    void OnUpdateShiftCommand(CCmdUI& cmdUI);
    void OnAlignmentCommand(UINT id);
    void OnUpdateAlignmentCommand(CCmdUI& cmdUI);
    // Bold and italic toggle the frame's state and apply it; the size
    // commands step a point; Underline Options runs the underline style
    // dialog.
    void OnBoldItalicCommand(UINT id);
    void OnUpdateBoldItalicCommand(CCmdUI& cmdUI);
    void OnFontSizeStepCommand(UINT id);
    void OnUpdateFontSizeStepCommand(CCmdUI& cmdUI);
    void OnUnderlineOptions();
    // Gives the selected text's underline the view's style, or underlines
    // in it when the underline state is off or nothing has a record.
    void ApplyViewUnderlineStyle();
    // The underline style new underlines take: double, line style (0 solid,
    // 1 broken, 2 dotted) and thickness.
    bool underlineDouble = false;
    int underlineLineStyle = 0;
    int underlineThickness = 4;
    // The underline colour chosen in Underline Options (RGB, 0 none) and
    // whether it was chosen as CMYK.
    uint32_t underlineColour = 0;
    bool underlineColourCmyk = false;
    // The alignment chosen while editing, stored with the text (9 none).
    int pendingAlignment = 9;

    // --- Another form of the job shown in this view (ResetJobFormViewState.cpp)
    // Nothing of the form shown before stays selected, tracked or marked;
    // the edit mode becomes FormShown and the status bar's selection panes
    // empty.
    void ResetJobFormViewState();
    // The user's next press or right click after a form was shown: nothing
    // is in hand, so the view is back in selection.
    void EndFormShownState();
    int64_t jobFormShownTime = 0;
    // New Job (ViewNewJob.cpp): the form shown becomes the first form of a
    // new job; with `jobNameFromFrame` the job takes the job window's name
    // and no form record. `newJobBusy` is set while it rewinds the data.
    // With `pendingTemplate` (set by the template finishing, not owned) the
    // template lays the job out; New Job forgets it when done.
    void OnNewJob();
    bool jobNameFromFrame = false;
    bool newJobBusy = false;
    ImportTemplateStructure* pendingTemplate = nullptr;
    DECLARE_DYNCREATE(CDravikView)
};
