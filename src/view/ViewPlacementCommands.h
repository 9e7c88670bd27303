#pragma once

// Placement commands of the design view: the position of a tied text or
// data box in its container and the grid that picks it, ties, Reduce to
// Fit, and the ribbon's image scale (ViewPlacementCommandsPositionGrid.cpp, ViewPlacementCommandsAttach.cpp,
// ViewPlacementCommandsReduceToFit.cpp, ViewPlacementCommandsImages.cpp).

#include <cstdint>

#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CObject;

template <class T>
class MessageMapOf;

class ViewPlacementCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewPlacementCommands(CDravikView& view) : view_(view) {}
    ViewPlacementCommands(const ViewPlacementCommands&) = delete;
    ViewPlacementCommands& operator=(const ViewPlacementCommands&) = delete;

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

    // The 3 x 3 position grid over a box (internal units, page-relative):
    // mode 1 draws the nine cells, the four edge-centre ones moved outward
    // by `inset` dots; other modes draw the grid lines. Both through the
    // design rotation.
    void DrawPositionGrid(CDC& dc, CDravikDoc& doc, int mode, const RECT& box, int inset);
    // The cells of the last grid drawn, page dots, in rows from the top left.
    RECT positionGridCells[9] = {};

    // The ribbon's "Scale %:" for the selected image or 2-D barcode, and
    // the Fit to Box state (ViewPlacementCommandsImages.cpp).
    void OnImageScale();
    // The field's number: a percentage for images, a whole scale for barcodes.
    void ApplyImageScale(double value);
    void OnUpdateImageScale(CCmdUI& cmdUI);
    void OnUpdateFitToBox(CCmdUI& cmdUI);

private:
    CDravikView& view_;
};
