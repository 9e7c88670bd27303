#pragma once

// Page-cell placement and Tie Object (ViewPageCells.cpp), and Fit to
// Box (ViewPageCellsFitToBox.cpp).

#include <cstdint>

class CDC;
class CDravikDoc;
class CDravikView;
struct CellArea;
class CFormImage;
class CFormText;
class CObject;

template <class T>
class MessageMapOf;

class ViewPageCells {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewPageCells(CDravikView& view) : view_(view) {}
    ViewPageCells(const ViewPageCells&) = delete;
    ViewPageCells& operator=(const ViewPageCells&) = delete;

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
    // and fitted to it, or set loose (ViewPageCellsFitToBox.cpp). TieImageToBox finds the
    // box, or makes one when the user agrees; false when none.
    void OnScaleToBox();
    bool TieImageToBox(CDC& dc, CDravikDoc& doc, CFormImage& image);

private:
    CDravikView& view_;
};
