/*
 * Looks up what a text was put on, a round container or a crossing of lines, and stores the
 * resulting frame in the text. The lookups work on page coordinates, while the stored offsets are
 * relative to the current grid origin. Size, insets and position code are stored even when neither
 * lookup matches.
 */
#include "view/AttachTextToBox.h"

#include "units/value_unit.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FindRoundedBoxEntryAt.h"
#include "core/MilliDotsToDots.h"
#include "model/AttachedTextFit.h"

namespace {

void AttachTextOffsets(CFormText& text, int32_t x, int32_t y)
{
    text.frameX = value_unit::Resolved(x, text.frameX.Unit());
    text.frameY = value_unit::Resolved(y, text.frameY.Unit());
}

}  // namespace

bool AttachTextToBox(CDravikDoc& doc, CFormText& text, int32_t& x, int32_t& y, bool checkFit,
                     const AttachBoxSettings& box)
{
    // The inherited attach flag and the crossing's attribute have no bytes in
    // the text's record, so a text comes here without them.
    text.frameKind = 0;
    const int32_t originX = doc.GridOriginX;
    const int32_t originY = doc.GridOriginY;
    const int32_t pageX = x + originX;
    const int32_t pageY = y + originY;

    bool rounded = false;
    // A failed container lookup falls through to the crossing test, so the mode sets an order and
    // excludes nothing.
    if (box.roundedBoxMode && FindRoundedBoxEntryAt(doc, pageY, pageX, text.stackingNumber)) {
        // The point is the container's centre; the text hangs from its top-left.
        text.frameKind = kAttachAtRoundedBox;
        // With x at 50000 and a width of 20000 the stored offset is 40000.
        AttachTextOffsets(text, pageX - box.width / 2 - originX, pageY - box.height / 2 - originY);
    } else if (doc.Geometry.FindLineCrossing(pageY, pageX, text.stackingNumber, rounded)) {
        text.frameKind = rounded ? kAttachAtRoundedCrossing : kAttachAtCrossing;
        AttachTextOffsets(text, pageX - originX, pageY - originY);
    }

    text.frameWidth = static_cast<uint16_t>(MilliDotsToDots(box.width));
    text.frameHeight = static_cast<uint16_t>(MilliDotsToDots(box.height));
    for (int i = 0; i < 4; ++i)
        text.further[i] = box.insets[i];
    // The fit check needs the frame size stored above; its outcome does not change the return
    // value.
    if (checkFit)
        CheckAttachedTextFit(doc, text.measuredWidth, text.measuredHeight, text.frameWidth, text.frameHeight,
                             text.direction == 1 ? u"Vertical text" : u"Horizontal text", text.rotation, false,
                             nullptr);
    text.value79 = box.positionCode;
    return text.frameKind != 0;
}
