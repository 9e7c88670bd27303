#pragma once

// Objects that point into the field table follow it when it changes: boxes
// and texts that refer to a name just defined are merged (or become data
// boxes), and images and data boxes bind their field indexes again to the
// rows of their names.

#include <string_view>
#include <vector>

class CDravikDoc;
class CFormDataBox;
class CFormImage;
class Workspace;

struct FieldReferenceUpdate {
    bool repaint = false;                 // the whole view is to be repainted
    std::vector<CFormDataBox*> madeBoxes;  // text objects turned into data boxes, to be selected
};

// After the row of `name` was added or changed.
FieldReferenceUpdate UpdateFieldReferences(CDravikDoc& doc, Workspace& frame, std::u16string_view name,
                                           bool withView);

void RebindImageField(CFormImage& image, const CDravikDoc& doc);
void RebindDataBoxField(CFormDataBox& box, const CDravikDoc& doc);
void RebindImageFields(CDravikDoc& doc);
// Also turns text objects holding field references into data boxes (only
// with a view); the boxes made are returned for the view to select.
std::vector<CFormDataBox*> RebindDataBoxFields(CDravikDoc& doc, bool withView);
