#pragma once

// The selection's marks on the design view (handles, outlines, the group
// marquee), the group selection and its commands (Keep Only, group and
// ungroup, alignment, same size and turning), the attached container, and
// the repeats placed by clicks.

#include <cstdint>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"
#include "platform/gdi/Geometry.h"
#include "view/QuarterTurn.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CFormBox;
class CFormCircle;
class CFormLine;
class CFormPath;
class CObject;

template <class T>
class MessageMapOf;

class ViewSelection {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewSelection(CDravikView& view) : view_(view) {}
    ViewSelection(const ViewSelection&) = delete;
    ViewSelection& operator=(const ViewSelection&) = delete;

    // Selection feedback (ViewSelectionFeedback.cpp, ViewSelectionGroupFeedback.cpp)
    // Selects the object (of `selectedKind`, set by the caller) and marks
    // it: handles, outline in the selection colour. Null, or a form that may
    // not be edited, clears the selection.
    void SelectObjectWithFeedback(CDC& dc, CDravikDoc& doc, CObject* object);
    // Takes the marks of the object away again.
    void RedrawSelectionFeedback(CDC& dc, CDravikDoc& doc, CObject* object, bool keep);
    // The eight handles of a rectangle (four when it is small), and of a
    // circle, drawn so that drawing them again removes them; `record` keeps
    // them in the hit testing's `handleRects`.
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

    // The group selection (ViewSelectionGroup.cpp)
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

    // Group alignment, size and turning (ViewSelectionGroupAlignment.cpp,
    // ViewSelectionGroupSameSize.cpp, ViewSelectionTurnGroup.cpp)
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
    using SameSize = SizeMatch;
    void MakeGroupSameSize(SameSize which);
    void OnSameWidth() { MakeGroupSameSize(SameSize::Width); }
    void OnSameHeight() { MakeGroupSameSize(SameSize::Height); }
    void OnSameSize() { MakeGroupSameSize(SameSize::Both); }
    // Quarter or half turns of the first `count` members within
    // `GroupRect`.
    void TurnGroupMembers(CDC& dc, CDravikDoc& doc, QuarterTurn mode, int count);
    void TurnLineInRect(CDravikDoc& doc, CFormLine& line, const RECT& rect, QuarterTurn mode);
    void TurnBoxInRect(CDravikDoc& doc, CFormBox& box, const RECT& rect, QuarterTurn mode);
    void TurnCircleInRect(CDravikDoc& doc, CFormCircle& circle, const RECT& rect, QuarterTurn mode);
    void TurnPathInRect(CDC& dc, CDravikDoc& doc, CFormPath& path, RECT rect, QuarterTurn mode);

    // Repeats (ViewSelectionRepeats.cpp)
    // A click (internal units relative to the grid origin) adds a repeat
    // instance of the selected line, box, circle or path by the view's
    // `repeatMode`.
    void AddRepeatAtPoint(CDravikDoc& doc, POINT point);
    // Whether one more instance for a click there stays on the page.
    bool IsRepeatPointInside(CDravikDoc& doc, POINT point);
    // Removes the instances in the view's `selectedRepeats` (0xFFFF the
    // object itself); 1 when there were any.
    int DeleteSelectedRepeats(CDravikDoc& doc, CObject* object, int kind);
    int repeatDirection = 0;  // 0 across, 1 down, 2 both

private:
    CDravikView& view_;
};
