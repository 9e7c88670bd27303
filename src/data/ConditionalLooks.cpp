#include "data/ConditionalLooks.h"

#include "model/ShownRuns.h"

#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/RecordFields.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"

namespace {

ElementLook LookOf(const CFormLine& o) { return {o.width, o.lineStyle, o.colour.slot, 0, 0, 0, 0}; }
void SetLook(CFormLine& o, const ElementLook& l)
{
    o.width = l.width;
    o.lineStyle = l.lineStyle;
    o.colour.slot = l.penSlot;
}

// A box's fill pattern and shade are those of its four sides alike.
ElementLook LookOf(const CFormBox& o)
{
    return {o.borderWidth, o.lineStyle, o.lineColour.slot, o.filled, o.fillColour.slot, o.fills[0].pattern,
            o.fills[0].percent};
}
void SetLook(CFormBox& o, const ElementLook& l)
{
    o.borderWidth = l.width;
    o.lineStyle = l.lineStyle;
    o.lineColour.slot = l.penSlot;
    o.filled = l.filled;
    o.fillColour.slot = l.fillSlot;
    for (area_fill& fill : o.fills) {
        fill.pattern = l.fillPattern;
        fill.percent = l.shadePercent;
    }
}

ElementLook LookOf(const CFormCircle& o)
{
    return {o.width, o.lineStyle, o.penColour.slot, o.filled, o.fillColour.slot, o.fills[0].pattern,
            o.fills[0].percent};
}
void SetLook(CFormCircle& o, const ElementLook& l)
{
    o.width = l.width;
    o.lineStyle = l.lineStyle;
    o.penColour.slot = l.penSlot;
    o.filled = l.filled;
    o.fillColour.slot = l.fillSlot;
    for (area_fill& fill : o.fills) {
        fill.pattern = l.fillPattern;
        fill.percent = l.shadePercent;
    }
}

ElementLook LookOf(const CFormPath& o)
{
    return {o.width, o.lineStyle, o.penColour.slot, o.filled, o.fillColour.slot, o.fillPattern, o.shadePercent};
}
void SetLook(CFormPath& o, const ElementLook& l)
{
    o.width = l.width;
    o.lineStyle = l.lineStyle;
    o.penColour.slot = l.penSlot;
    o.filled = l.filled;
    o.fillColour.slot = l.fillSlot;
    o.fillPattern = l.fillPattern;
    o.shadePercent = l.shadePercent;
}

// The object shows the chosen look, or its own again; its own look is kept
// aside while another shows, so a saved form keeps what was designed.
template <class Object>
bool RefreshLook(ConditionEvaluator& conditions, Object& object, bool fieldsByColumn)
{
    if (!object.hasConditions || object.conditions.GetSize() == 0)
        return false;
    const ElementLook own = object.ownLook ? *object.ownLook : LookOf(object);
    const std::optional<ElementLook> chosen = ChooseConditionalLook(conditions, object.conditions, fieldsByColumn, own);
    const ElementLook before = LookOf(object);
    SetLook(object, chosen ? *chosen : own);
    const bool changed = !(before == LookOf(object));
    if (chosen)
        object.ownLook = own;
    else
        object.ownLook.reset();
    return changed;
}

template <class List>
int RefreshLooks(ConditionEvaluator& conditions, List& list, bool fieldsByColumn)
{
    int changed = 0;
    for (auto* object : list.Objects())
        changed += RefreshLook(conditions, *object, fieldsByColumn) ? 1 : 0;
    return changed;
}

}  // namespace

std::optional<ElementLook> ChooseConditionalLook(ConditionEvaluator& conditions, OCArray<cfe_condition>& tree,
                                                 bool fieldsByColumn, const ElementLook& own)
{
    OCArray<cfe_condition>* found = nullptr;
    const int i = conditions.EvaluateElementConditions(&tree, &found, false, fieldsByColumn, false);
    if (i < 0 || !found)
        return std::nullopt;
    const cfe_condition& node = (*found)[i];
    ElementLook look = own;
    if (!node.element_visible) {
        // Not shown: no pen and no fill.
        look.width = 0;
        look.filled = 0;
        return look;
    }
    look.width = node.line_thickness;
    look.lineStyle = node.line_style;
    look.penSlot = node.line_colour;
    look.filled = node.fill_flag;
    look.fillSlot = node.fill_colour;
    look.fillPattern = node.fill_type;
    look.shadePercent = node.shading;
    return look;
}

int RefreshConditionalElements(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc)
{
    const bool fieldsByColumn = PlacesFieldsByColumn(fields.Doc()) != 0;
    int changed = RefreshLooks(conditions, doc.ListOf<CFormLine>(), fieldsByColumn);
    changed += RefreshLooks(conditions, doc.ListOf<CFormBox>(), fieldsByColumn);
    changed += RefreshLooks(conditions, doc.ListOf<CFormCircle>(), fieldsByColumn);
    changed += RefreshLooks(conditions, doc.ListOf<CFormPath>(), fieldsByColumn);
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (!box->conditionalText)
            continue;
        MergeDataIntoDataBox(fields, conditions, doc.Merged, *box, false);
        box->RebuildReferenceText(ShownRuns(doc, *box));
    }
    return changed;
}
