#pragma once

// Planes, grids and guides of the design view: the plane commands and
// their settings, moving objects to and from the background plane, the
// grids of objects, the alignment guides and the nine-cell grid of
// "Position Object".

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "view/AlignmentGuides.h"
#include "view/ViewPlanes.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CMainFrame;
class CObject;

namespace platform {
class ProfileStore;
}

template <class T>
class MessageMapOf;

class ViewPlanesAndGrids {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewPlanesAndGrids(CDravikView& view) : view_(view) {}
    ViewPlanesAndGrids(const ViewPlanesAndGrids&) = delete;
    ViewPlanesAndGrids& operator=(const ViewPlanesAndGrids&) = delete;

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
    // Hiding the background plane drops a selection that was on it.
    void OnToggleBackgroundPlane();
    // "Toggle in/out of Background Plane": the selection or the group moves
    // between the background plane and the static form.
    void OnMoveToBackgroundPlane();
    void OnUpdateMoveToBackgroundPlane(CCmdUI& cmdUI);
    // Asked once per command: the object's new background state (the old
    // one for No); once asked, the decision so far.
    bool AskMoveToBackground(CDravikDoc& doc, bool inBackground, bool& asked, bool decision);
    // Background-plane editing on and off, and the PDF shown as data.
    void OnEditBackground();
    void OnUpdateEditBackground(CCmdUI& cmdUI);
    void OnShowPdfAsData();

    // The current grid's origin marker, and its dots when the cells show;
    // mode 2 draws only the dots inside `repaint` (device units).
    void DrawGrid(CDC& dc, int mode = 0, const RECT* repaint = nullptr);
    // The object moves to grid n (measurements in cells follow it) and the
    // grid becomes current; an OMR mark only takes the number.
    void SetObjectGrid(CDravikDoc& doc, int kind, CObject* object, int grid);
    // The grid whose description is the text (grid 0 when none is) goes to
    // the selection or the group, else becomes current.
    void SetCurrentGridByDescription(CDravikDoc& doc, const CString& description);

    // Guides where the rectangle (page dots) lines up with other objects,
    // shown while a rubber band is tracked.
    void ShowAlignmentGuides(CDC& dc, CDravikDoc& doc, const RECT& rect);
    // Draws the guides again where they are gone (which: 0 horizontal, 1
    // vertical, 2 both), selecting the guide pen into `pen` on first need;
    // the caller puts the context back with RestoreAlignmentGuidePen.
    void EraseAlignmentGuides(CDravikDoc& doc, CDC& dc, bool found, int which, AlignmentGuidePen& pen);
    // Both guides off the screen, the context as it was.
    void EraseAlignmentGuides(CDravikDoc& doc, CDC& dc);
    static void RestoreAlignmentGuidePen(CDC& dc, AlignmentGuidePen& pen);
    AlignmentGuideLine horizontalGuide;
    AlignmentGuideLine verticalGuide;

    // The nine-cell grid of "Position Object" over the selection's
    // container, while the view waits for the pick.
    void DrawPositionModeFeedback(CDC& dc, CDravikDoc& doc);
    // The cell of the position grid under the pointer (page dots) is shown
    // inverted; -1 none.
    void HighlightPositionCell(CDC& dc, CDravikDoc& doc, POINT pointer);
    // Ends the position pick: the lit cell's code (else the object's own)
    // goes to the selected attached object.
    void ApplyPositionClick(CDravikDoc& doc, CMainFrame* frame, CDC& dc);
    int16_t highlightedPositionCell = -1;

private:
    CDravikView& view_;
};
