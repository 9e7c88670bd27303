#pragma once

// Corner rounding and the shape commands of the context menus: fill,
// diagonals, path points and closing, group mode, the border and fill
// colour dialogs (ViewShapeCommandsCornerRounding.cpp, ViewShapeCommandsCornerCommands.cpp,
// ViewShapeCommands.cpp; the dialog colour in ViewSelectionFormatColourCommands.cpp).

#include "model/EditMode.h"
#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewShapeCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewShapeCommands(CDravikView& view) : view_(view) {}
    ViewShapeCommands(const ViewShapeCommands&) = delete;
    ViewShapeCommands& operator=(const ViewShapeCommands&) = delete;

    // Corner rounding (ViewShapeCommandsCornerRounding.cpp). In group state with members the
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

    // Shape commands of the context menus (ViewShapeCommands.cpp).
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

private:
    CDravikView& view_;
};
