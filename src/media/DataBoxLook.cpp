#include "media/DataBoxLook.h"

#include "model/CFormDataBox.h"
#include "model/CFormText.h"

DataBoxLook DataBoxLookOf(const CFormText&)
{
    // TODO(model): line width, corner radius, line and fill colours, fill
    // pattern and shade, solid fill, line style, rounded corners, the
    // empty-frame and fixed-height flags and the order number join when the
    // text and data-box records name the members that hold them; until then
    // a box draws with no line and no fill of its own.
    return {};
}

SymbolPlacementMembers SymbolPlacementMembersOf(const CFormText& box)
{
    SymbolPlacementMembers members;
    // The two flip flags of the text record, the horizontal one first.
    members.mirrorH = box.flagD != 0;
    members.mirrorV = box.flagE != 0;
    // The frame's margins follow its two sizes: left, top, right, bottom.
    members.frameWidth = box.frameWidth;
    members.frameHeight = box.frameHeight;
    members.leftMargin = box.further[0];
    members.topMargin = box.further[1];
    members.rightMargin = box.further[2];
    // TODO(model): the free rotation angle and the fit-square flag of a data
    // box join when the record names the members that hold them.
    return members;
}
