#include "data/ConditionalLooks.h"

#include <functional>

#include "model/ShownRuns.h"

#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/RecordFields.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectLists.h"

namespace {

// The object shows the chosen look, or its own again; its own look is kept
// aside while another shows, so a saved form keeps what was designed.
bool RefreshLook(ConditionEvaluator& conditions, const FormObjectBehaviour& behaviour, CObject& object,
                 bool fieldsByColumn)
{
    OCArray<cfe_condition>* tree = behaviour.ElementConditions(object);
    if (!tree || tree->GetSize() == 0)
        return false;
    std::optional<ElementLook>* kept = behaviour.OwnLook(object);
    const std::optional<ElementLook> before = behaviour.LookOf(object);
    if (!kept || !before)
        return false;
    const ElementLook own = *kept ? **kept : *before;
    const std::optional<ElementLook> chosen = ChooseConditionalLook(conditions, *tree, fieldsByColumn, own);
    behaviour.SetLook(object, chosen ? *chosen : own);
    const bool changed = !(*before == behaviour.LookOf(object));
    if (chosen)
        *kept = own;
    else
        kept->reset();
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

int RefreshConditionalElements(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc,
                               MergedRecord& merged)
{
    const bool fieldsByColumn = PlacesFieldsByColumn(fields.Doc()) != 0;
    // Once a record in a run: the walk makes no list of the objects, and its
    // visit holds one pointer, which needs no room of its own.
    struct Walk {
        ConditionEvaluator& conditions;
        const bool fieldsByColumn;
        const FormObjectBehaviour* behaviour = nullptr;
        int changed = 0;
    } walk{conditions, fieldsByColumn};
    const std::function<void(CObject&)> refresh = [walk = &walk](CObject& object) {
        walk->changed += RefreshLook(walk->conditions, *walk->behaviour, object, walk->fieldsByColumn) ? 1 : 0;
    };
    doc.ObjectLists.ForEachList([&](const FormObjectLists::KindList& kind) {
        walk.behaviour = &kind.behaviour;
        kind.list.ForEachAnyObject(refresh);
    });
    doc.ListOf<CFormDataBox>().ForEach([&](CFormDataBox& box) {
        if (!box.conditionalText)
            return;
        MergeDataIntoDataBox(fields, conditions, merged, box, false);
        box.RebuildReferenceText(ShownRuns(merged, box));
    });
    return walk.changed;
}
