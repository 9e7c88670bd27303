#pragma once

// The tools of the design view: arming a drawing or placing tool, the
// conditional text and image tools, crease and perforation placement, the
// return to the selection, and their command states.

#include <cstdint>

#include "model/FormObjectKind.h"

class CCmdUI;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewTools {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewTools(CDravikView& view) : view_(view) {}
    ViewTools(const ViewTools&) = delete;
    ViewTools& operator=(const ViewTools&) = delete;

    void ReturnToSelectTool();
    void ResetToolState();
    // Tool modes beside the kind codes of the objects they draw.
    static constexpr int kToolDataField = 4;
    static constexpr int kToolConditionalText = 9;
    static constexpr int kToolConditionalImage = 10;
    static constexpr int kToolSelectionRect = 13;
    static constexpr int kToolZoomArea = 15;
    static constexpr int kToolBarcode = 19;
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

private:
    CDravikView& view_;
};
