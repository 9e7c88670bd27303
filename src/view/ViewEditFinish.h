#pragma once

// Finishing an edit on the design view: the edited object set in order or
// converted, deleting objects, attached objects following their container,
// handle drags, and objects pulled back onto the page.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormBox;
class CFormLine;
class CFormPath;
class CObject;

class ViewEditFinish {
public:
    explicit ViewEditFinish(CDravikView& view) : view_(view) {}
    ViewEditFinish(const ViewEditFinish&) = delete;
    ViewEditFinish& operator=(const ViewEditFinish&) = delete;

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
    // True when some text, data box or image of the document sits in a cell,
    // or a logo or graph is tied to something.
    bool HasAttachedObjects(CDravikDoc& doc) const;
    // After a drag: an object partly off the page is pulled back onto it.
    void PullObjectIntoPage(CDC& dc, CDravikDoc& doc, CObject* object, int kind);
    // The display rectangle of the selection when it was selected
    // (SelectObjectWithFeedback records it).
    RECT selectionTimeRect{};
    // The view's selection sub-state word, cleared with the selection.
    int selectionSubState = 0;
    // One step of a handle drag of the selection (`pointer` in internal
    // units); `final` on the release.
    void ApplyHandleDrag(CDC& dc, CDravikDoc& doc, POINT pointer, POINT anchor, bool final, int handle);
    // The selection's rectangle when its handle drag began (page dots).
    RECT rectBeforeResize{};

private:
    CDravikView& view_;
};
