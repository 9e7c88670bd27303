/*
 * Translates between a field row's flag word and the choices of an editor, and builds comparison
 * texts. ReadVariableTransforms unpacks case, bar code, removal and trimming into a
 * VariableTransforms, and WriteVariableTransforms packs them back; each may also adjust the side
 * it reads from. ApplyVariableKind replaces the kind first and then runs the same write.
 * ComposeFieldCondition touches no row and only joins its arguments.
 */
#include "conditions/ui/VariableSettings.h"

#include "model/DataFieldTable.h"
#include "model/dataTable.h"

namespace {

constexpr uint32_t kVariableSettingsKindBits = kRowCalculation | kRowFieldBased | kRowDelimitedLineField | kRowTextForm |
                                               kRowConcatenated | kRowAddColumn | kRowConditionalVariable |
                                               kRowConditionalField | kRowSetByCondition;
constexpr uint32_t kVariableSettingsRemovalBits = 3u << 24 | 3u << 27;

// The index is split over two bit pairs, with bit 26 between them left alone: 4 is stored as 1 <<
// 27 with both low bits 0, and reads back as 1 << 2.
int VariableSettingsRemoval(uint32_t flags) { return static_cast<int>((flags >> 24 & 3) | (flags >> 27 & 3) << 2); }

}  // namespace

VariableTransforms ReadVariableTransforms(dataTable& row)
{
    VariableTransforms t;
    t.caseChoice = static_cast<int>(row.flags & kRowCaseMask);
    t.barcodeCode = static_cast<int>((row.flags & kRowBarcodeMask) >> 3);
    t.characterRemoval = VariableSettingsRemoval(row.flags);
    // The 1 exists only in the returned struct: until WriteVariableTransforms stores it, a second
    // read of the row gives 0.
    if (t.characterRemoval == 0 && (row.flags & kRowTrimExtraction)) {
        t.characterRemoval = 1;
        row.flags &= ~kRowTrimExtraction;
    }
    t.removeSpaces = (row.flags & kRowTrimExtraction) != 0;
    return t;
}

void WriteVariableTransforms(dataTable& row, VariableTransforms& t)
{
    bool trim = false;
    if (t.removeSpaces) {
        if (t.characterRemoval == 0) {
            t.characterRemoval = 1;
            t.removeSpaces = false;
        } else {
            trim = true;
        }
    }
    const auto removal = static_cast<uint32_t>(t.characterRemoval);
    // Cleared before the OR, since the new value would otherwise mix with bits of the old one; the
    // masks below keep an oversized choice out of its neighbours.
    row.flags &= ~(kRowCaseMask | kRowBarcodeMask | kRowTrimExtraction | kRowSecondsAsTime | kVariableSettingsRemovalBits);
    row.flags |= (static_cast<uint32_t>(t.caseChoice) & kRowCaseMask) |
                 (static_cast<uint32_t>(t.barcodeCode) << 3 & kRowBarcodeMask) | (trim ? kRowTrimExtraction : 0) |
                 (removal & 3) << 24 | (removal >> 2 & 3) << 27;
}

void ApplyVariableKind(dataTable& row, int kind, VariableTransforms& transforms)
{
    row.flags &= ~kVariableSettingsKindBits;
    row.isDataField = 0;
    row.isSearchArea = 0;
    row.isVariable = 0;
    switch (kind) {
    case FieldKindConcatenated: row.flags |= kRowConcatenated; row.isVariable = 1; break;
    // No kind bit is set here: isVariable alone tells this kind from a plain field.
    case FieldKindIncrementing: row.isVariable = 1; break;
    case FieldKindVariable: row.flags |= kRowFieldBased; row.isVariable = 1; break;
    case FieldKindCalculation: row.flags |= kRowCalculation; row.isVariable = 1; break;
    default: break;  // a plain field (in line data it reads back as a Data Area)
    }
    WriteVariableTransforms(row, transforms);
}

CString ComposeFieldCondition(std::u16string_view name, std::u16string_view op, std::u16string_view value,
                              bool ignoreCase)
{
    CString text(name);
    if (op == u"CN") {
        // Contains with ignore case keeps the brackets after "CN ", which
        // the reader takes as ignore case too.
        text.append(u" CN ");
        if (ignoreCase)
            text.append(u"[").append(value).append(u"]");
        else
            text.append(value);
        return text;
    }
    // Qty, >= and 5 give "Qty>=5", or "Qty>=[5]" with ignore case.
    text.append(op);
    if (ignoreCase)
        text.append(u"[").append(value).append(u"]");
    else
        text.append(value);
    return text;
}
