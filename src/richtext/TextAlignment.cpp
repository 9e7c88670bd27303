/*
 * Turns an alignment command into the code stored for an object's rotation, and back.
 * SetTextAlignment first asks MayTakeAlignment, then stores code and direction together, so the
 * two agree. Raising and lowering runs is separate and touches only their flags.
 */
#include "richtext/TextAlignment.h"

#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/text_data_record.h"

namespace {

bool IsVerticalRotation(int rotation) { return rotation == 1 || rotation == 3; }

}  // namespace

TextAlignmentCode AlignmentCodeFor(TextAlign align, int rotation)
{
    const bool vertical = IsVerticalRotation(rotation);
    switch (align) {
    case TextAlign::Left: return {vertical ? (rotation == 1 ? 3 : 4) : 0, vertical};
    // Right is 4 at rotation 1 but 3 at rotation 3, as the two quarter turns face opposite ways.
    case TextAlign::Right: return {vertical ? (rotation == 1 ? 4 : 3) : 1, vertical};
    case TextAlign::Centre: return {2, vertical};
    case TextAlign::Justified: return {5, vertical};
    }
    return {0, vertical};
}

int NormalisedAlignment(int code, int rotation)
{
    // Undoes AlignmentCodeFor: 3 at rotation 3 gives 1, right. At rotations 0 and 2 codes pass
    // unchanged.
    if (rotation == 3 && (code == 3 || code == 4))
        return code == 3 ? 1 : 0;
    if (rotation == 1 && (code == 3 || code == 4))
        return code == 3 ? 0 : 1;
    return code;
}

bool MayTakeAlignment(const CFormText& object, TextAlign align)
{
    if (object.IsBarcode())
        return false;
    if (align == TextAlign::Left || !dynamic_cast<const CFormDataBox*>(&object))
        return true;
    // A data box aligns other than left only in an active column width.
    return object.columns && object.columnWidthOn;
}

bool SetTextAlignment(CDravikDoc& doc, CFormText& object, TextAlign align)
{
    if (!MayTakeAlignment(object, align)) {
        // A barcode is refused without a message; either refusal leaves the object unchanged.
        if (!object.IsBarcode())
            ReportError(doc, 15267);
        return false;
    }
    const TextAlignmentCode code = AlignmentCodeFor(align, object.rotation);
    // Must be compared before the direction is overwritten below.
    const bool verticalChanged = (object.direction == 1) != code.vertical;
    object.alignment = code.code;
    object.direction = code.vertical ? 1 : 0;
    if (verticalChanged && object.columns)
        object.SetColumnWidth(doc, static_cast<int16_t>((doc.GetFontModeFlags() & 1) ? 1950 : 2700), UnitDefault);
    // The alignment goes to this text alone; texts keep no caption group.
    return true;
}

bool SetRunsShifted(CFormText& object, bool raised, bool on)
{
    const uint32_t bit = raised ? text_data_record::kSuperscript : text_data_record::kSubscript;
    bool changed = false;
    for (int i = 0; i < object.runs.GetSize(); ++i) {
        text_data_record& run = object.runs[i];
        // The opposite shift bit is left as it is. A run already in the wanted state does not
        // count as changed.
        const uint32_t flags = on ? (run.flags | bit) : (run.flags & ~bit);
        changed |= flags != run.flags;
        run.flags = flags;
    }
    return changed;
}
