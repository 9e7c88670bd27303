#include "pdf/run/FormObjectSets.h"

#include <algorithm>
#include <new>

#include "model/DocColorSlots.h"
#include "core/StringHelpers.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/DocumentServices.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectLists.h"
#include "model/FormObjectVisitor.h"
#include "model/MergedRecord.h"
#include "pdf/run/ObjectHalfTurn.h"
#include "pdf/run/OutputDuplicates.h"
#include "pdf/run/RunStop.h"

namespace {

using ObjectSet = IsolatedFormElements::Set;
constexpr int kNoObjectSet = -1;

struct ObjectSetSorter {
    CDravikDoc& working;
    const FormObjectSetOptions& options;
    IsolatedFormElements& record;
    bool& hasTinted;
    MergedRecord unmerged;

    // The copy goes into the set, or is deleted when no set takes it.
    void Place(const FormObjectBehaviour& behaviour, const CObject& source, int set)
    {
        if (set == kNoObjectSet)
            return;
        std::unique_ptr<CObject> copy = behaviour.ExactCopy(source);
        const s_FormArrayElements entry{copy.get(), behaviour.Kind()};
        // The half turn takes texts, data boxes and OMR marks; other kinds
        // stay. A copy is new: no record has merged it, and it turns as designed.
        if (options.halfTurnPage)
            TurnObjectHalfTurn(working, unmerged, entry, options.halfTurnPage->first, options.halfTurnPage->second);
        if (AddIfNotDuplicate(working, entry, record.sets[set], true)) {
            CObject* placed = copy.release();
            VisitFormObject(entry.kind, *placed, [&](CFormDataBox& box) {
                record.dataBoxSources.emplace_back(&box, &static_cast<const CFormDataBox&>(source));
            });
            if (set == ObjectSet::Tinted)
                hasTinted = true;
        }
    }

    // Fixed objects are static; those that change with the data are
    // variable, unless only the static content is wanted.
    int StaticOrVariable(bool variable) const
    {
        if (!variable)
            return ObjectSet::Static;
        return options.staticOnly ? kNoObjectSet : ObjectSet::Variable;
    }

    int SetOf(const OutputSetLook& look) const
    {
        if (look.backgroundPicture) {
            const bool shown = !options.viewPlanes || (*options.viewPlanes & kObjectSetBackgroundPlane) != 0;
            return shown ? ObjectSet::BackgroundImages : kNoObjectSet;
        }
        const bool tinted = std::any_of(look.inkSlots.begin(), look.inkSlots.end(), [this](uint8_t slot) {
            return !options.monochrome && GetDocColorTint(working, slot) >= 1;
        });
        return tinted ? ObjectSet::Tinted : StaticOrVariable(look.variable);
    }

    // Texts, logos and OMR marks are never hidden; the fonts the variable
    // objects use come with the page composition.
    void Walk()
    {
        const auto kinds = working.ObjectLists.ListsInOrder(
            {KindLine, KindBox, KindCircle, KindPath, KindImage, KindLogo, KindText, KindOmr, KindDataBox, KindDDGraph});
        for (const auto& kind : kinds) {
            for (const CObject* object : kind.list.AnyObjects()) {
                const OutputSetLook look = kind.behaviour.OutputSetLookOf(*object);
                if (!look.paintsNothing)
                    Place(kind.behaviour, *object, SetOf(look));
            }
        }
    }
};

void EmptyObjectSet(OCArray<s_FormArrayElements>& set)
{
    DeleteArrayObjects(set);
    set.RemoveAll();
}

}  // namespace

IsolatedFormElements::IsolatedFormElements() = default;

IsolatedFormElements::~IsolatedFormElements()
{
    for (auto& set : sets)
        DeleteArrayObjects(set);
}

const CFormDataBox* IsolatedFormElements::SourceOf(const CFormDataBox& copy) const
{
    for (const auto& [placed, source] : dataBoxSources)
        if (placed == &copy)
            return source;
    return nullptr;
}

std::unique_ptr<IsolatedFormElements> BuildFormObjectSets(CDravikDoc& working, const FormObjectSetOptions& options,
                                                          bool& hasTinted)
{
    auto record = std::make_unique<IsolatedFormElements>();
    if (IsNoneText(options.formName, false))
        return record;
    try {
        ObjectSetSorter{working, options, *record, hasTinted, {}}.Walk();
    } catch (const std::bad_alloc&) {
        // The record and every copy made so far go; the run stops.
        record.reset();
        ReportOutOfMemory(u"PDF creation");
        throw RunStop{-4};
    }
    if (options.viewPlanes) {
        if ((*options.viewPlanes & kObjectSetFormPlane) == 0)
            EmptyObjectSet(record->sets[ObjectSet::Static]);
        if ((*options.viewPlanes & kObjectSetDataPlane) == 0)
            EmptyObjectSet(record->sets[ObjectSet::Variable]);
    }
    record->formPath = working.DocumentPath;
    return record;
}
