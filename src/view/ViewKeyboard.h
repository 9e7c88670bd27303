#pragma once

// The keyboard on the design view: the key messages, keyboard moves and
// resizes of the selection, the group and the sheet's cut lines, the checks
// after a keyboard edit, the marquee and group drags, and Select All with
// the selection queries.

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CFormBox;
class CFormCircle;
class CFormGroup;
class CFormLine;
class CFormPath;
class CObject;

template <class T>
class MessageMapOf;

class ViewKeyboard {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewKeyboard(CDravikView& view) : view_(view) {}
    ViewKeyboard(const ViewKeyboard&) = delete;
    ViewKeyboard& operator=(const ViewKeyboard&) = delete;

    // The key messages: the virtual key and the repeat count (0 counts as 1).
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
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
    // One keyboard step of the view's selected crease (else perforation) on
    // the sheet.
    void MoveCutLineByKey(CDravikDoc& doc, UINT key, UINT repeat);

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

    // Select All and the selection queries (ViewKeyboardSelectAll.cpp).
    // Its update handler is the selection tool's (OnUpdateSelectCommand).
    void OnSelectAll();
    bool HasSelection() const;
    // a: data boxes and image frames count; b: the shown planes are ignored;
    // c: every object counts.
    bool HasVisibleObjects(bool includeData, bool ignorePlanes, bool countAll);
    bool HasEditableTexts();
    bool HasEditableDataBoxes();

private:
    CDravikView& view_;
};
