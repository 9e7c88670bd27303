#pragma once

// The press sheet of placement mode: ups, creases and Y-perforations
// (ViewPlacementSheet.cpp, ViewPlacementSheetMode.cpp).

#include <cstdint>
#include <memory>
#include <vector>

#include "imposition/ImpositionSheet.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CVplJob;

template <class T>
class MessageMapOf;

class ViewPlacementSheet {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewPlacementSheet(CDravikView& view) : view_(view) {}
    ViewPlacementSheet(const ViewPlacementSheet&) = delete;
    ViewPlacementSheet& operator=(const ViewPlacementSheet&) = delete;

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
    // The selected up put down at the move position (ViewPlacementSheetMode.cpp).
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

private:
    CDravikView& view_;
};
