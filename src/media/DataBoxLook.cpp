#include "media/DataBoxLook.h"

#include "model/CFormDataBox.h"
#include "model/CFormText.h"

DataBoxLook DataBoxLookOf(const CFormText&)
{
    // A data box keeps no line, fill, corners, frame flags or order number
    // of its own: the design file holds none, so it draws with none.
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
    // A data box keeps no free angle or fit-square flag: its symbol stands
    // upright in the frame.
    return members;
}
