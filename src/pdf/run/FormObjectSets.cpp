#include "pdf/run/FormObjectSets.h"

#include <new>
#include <type_traits>

#include "model/DocColorSlots.h"
#include "core/StringHelpers.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DocumentServices.h"
#include "model/FormObjectKind.h"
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

    bool Tinted(ColorReference colour) const
    {
        return !options.monochrome && GetDocColorTint(working, colour.slot) >= 1;
    }

    // The copy goes into the set, or is deleted when no set takes it.
    template <typename T>
    void Place(const T& source, int32_t kind, int set)
    {
        if (set == kNoObjectSet)
            return;
        auto copy = std::make_unique<T>(source);
        if (options.halfTurnPage && (kind == KindText || kind == KindDataBox || kind == KindOmr))
            TurnObjectHalfTurn(working, {copy.get(), kind}, options.halfTurnPage->first, options.halfTurnPage->second);
        if (AddIfNotDuplicate(working, {copy.get(), kind}, record.sets[set], true)) {
            const T* placed = copy.release();
            if constexpr (std::is_same_v<T, CFormDataBox>)
                record.dataBoxSources.emplace_back(placed, &source);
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

    // Lines, boxes, circles and paths.
    template <typename T>
    void Shape(const T& shape, int32_t kind, int16_t stroke, bool filled, ColorReference strokeColour,
               ColorReference fillColour)
    {
        const bool variable = shape.hasConditions != 0;
        if (!(stroke >= 1 || filled || variable) || (shape.suppressed && !variable))
            return;
        const bool tinted = Tinted(strokeColour) || (filled && Tinted(fillColour));
        Place(shape, kind, tinted ? ObjectSet::Tinted : StaticOrVariable(variable));
    }

    void Image(const CFormImage& image)
    {
        // Conditions, a data field, a link or a name merged with the record.
        const bool variable = image.IsDataDependent();
        if (image.inBackground && image.fileName.empty() && !variable)
            return;
        if (image.inBackground) {
            const bool shown = !options.viewPlanes || (*options.viewPlanes & kObjectSetBackgroundPlane) != 0;
            Place(image, KindImage, shown ? ObjectSet::BackgroundImages : kNoObjectSet);
            return;
        }
        Place(image, KindImage, StaticOrVariable(variable));
    }

    void Walk()
    {
        for (const CFormLine* line : working.ListOf<CFormLine>().Objects())
            Shape(*line, KindLine, line->width, false, line->colour, line->colour);
        for (const CFormBox* box : working.ListOf<CFormBox>().Objects())
            Shape(*box, KindBox, box->borderWidth, box->filled != 0, box->lineColour, box->fillColour);
        for (const CFormCircle* circle : working.ListOf<CFormCircle>().Objects())
            Shape(*circle, KindCircle, circle->width, circle->filled != 0, circle->penColour, circle->fillColour);
        for (const CFormPath* path : working.ListOf<CFormPath>().Objects())
            Shape(*path, KindPath, path->width, path->filled != 0, path->penColour, path->fillColour);
        for (const CFormImage* image : working.ListOf<CFormImage>().Objects())
            Image(*image);
        // Logos, texts and OMR marks are never hidden and keep no group
        // numbers or continuation texts; the fonts the variable objects use
        // come with the page composition.
        for (const CFormLogo* logo : working.ListOf<CFormLogo>().Objects())
            Place(*logo, KindLogo, ObjectSet::Static);
        for (const CFormText* text : working.ListOf<CFormText>().Objects())
            Place(*text, KindText, ObjectSet::Static);
        for (const CFormOMR* mark : working.ListOf<CFormOMR>().Objects())
            Place(*mark, KindOmr, ObjectSet::Static);
        for (const CFormDataBox* box : working.ListOf<CFormDataBox>().Objects())
            Place(*box, KindDataBox, options.staticOnly ? kNoObjectSet : ObjectSet::Variable);
        for (const CFormDDGraph* graph : working.ListOf<CFormDDGraph>().Objects())
            Place(*graph, KindDDGraph, options.staticOnly ? kNoObjectSet : ObjectSet::Variable);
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
        ObjectSetSorter{working, options, *record, hasTinted}.Walk();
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
