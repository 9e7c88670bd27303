#include "view/ViewDrawLists.h"

#include <algorithm>

#include "model/DocColorSlots.h"
#include "model/FieldReferences.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ShownRuns.h"

namespace {

// A text that names a field changes with the record.
bool ViewDrawListsHasFieldReferences(const CDravikDoc& doc, const CFormText& text)
{
    CString joined;
    for (const text_data_record& run : text.runs)
        joined += run.text;
    return IsFieldReference(doc.DataState.fields, joined);
}

bool HasTint(const CDravikDoc& doc, const ColorReference& colour)
{
    return GetDocColorTint(doc, colour.slot) > 0;
}

// The shapes share the rules of the table: lines, boxes, circles and paths.
template <class Shape>
ViewDrawList& ShapeList(const Shape& shape, bool tinted, DrawListSet& lists)
{
    const bool conditional = shape.hasConditions != 0;
    if (shape.backgroundPlane && !conditional)
        return lists.backgroundList;
    if (tinted)
        return lists.tintList;
    if (conditional || shape.drawingOrder >= 0) {
        if (shape.backgroundPlane && shape.conditions.GetSize() > 0)
            return lists.backgroundList;
        return lists.variableList;
    }
    return lists.staticList;
}

bool IsGroupMember(const CDravikDoc& doc, const CObject* object, const DrawListOptions& options)
{
    return !options.showZeroLines && doc.FindInSelection(object) >= 0;
}

bool IsCulled(const RECT& rect, const DrawListOptions& options)
{
    return options.culled && !options.drawingSheetCell && options.culled(rect);
}

template <class Shape>
bool AreaShapeVisible(const CDravikDoc& doc, const Shape& shape, int16_t pen, const DrawListOptions& options)
{
    return pen > 0 || shape.filled || options.showZeroLines || shape.hasConditions
           || IsGroupMember(doc, &shape, options);
}

void SortLines(CDravikDoc& doc, const DrawListOptions& options, DrawListSet& lists)
{
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects()) {
        const bool visible = line->width > 0 || options.showZeroLines || line->hasConditions
                             || IsGroupMember(doc, line, options);
        if (!visible || IsCulled(line->displayRect, options))
            continue;
        ShapeList(*line, HasTint(doc, line->colour), lists).Add(line, KindLine, line->stackingNumber);
    }
}

template <class Shape>
void SortAreaShapes(CDravikDoc& doc, const std::vector<Shape*>& shapes, int kind, const DrawListOptions& options,
                    DrawListSet& lists, int16_t Shape::*pen, ColorReference Shape::*penColour)
{
    for (Shape* shape : shapes) {
        if (!AreaShapeVisible(doc, *shape, shape->*pen, options) || IsCulled(shape->displayRect, options))
            continue;
        const bool tinted = HasTint(doc, shape->*penColour) || (shape->filled && HasTint(doc, shape->fillColour));
        ShapeList(*shape, tinted, lists).Add(shape, kind, shape->stackingNumber);
    }
}

bool FirstRunTinted(const CDravikDoc& doc, const CFormText& text)
{
    const OCArray<text_data_record>& runs = ShownRuns(doc, text);
    return !runs.IsEmpty() && runs[0].SetsColour() && GetDocColorTint(doc, runs[0].ColourSlot()) > 0;
}

}  // namespace

bool ViewDrawList::Add(CObject* object, int kind, int stacking)
{
    const auto same = [&](const s_FormArrayElements& e) { return e.object == object && e.kind == kind; };
    if (std::any_of(elements_.begin(), elements_.end(), same))
        return false;
    const auto place = std::upper_bound(stacking_.begin(), stacking_.end(), stacking);
    const auto index = place - stacking_.begin();
    stacking_.insert(place, stacking);
    elements_.insert(elements_.begin() + index, {object, kind});
    return true;
}

void SortObjectsIntoLists(CDravikDoc& doc, const DrawListOptions& options, DrawListSet& lists)
{
    SortLines(doc, options, lists);
    SortAreaShapes(doc, doc.ListOf<CFormBox>().Objects(), KindBox, options, lists, &CFormBox::borderWidth,
                   &CFormBox::lineColour);
    SortAreaShapes(doc, doc.ListOf<CFormCircle>().Objects(), KindCircle, options, lists, &CFormCircle::width,
                   &CFormCircle::penColour);
    SortAreaShapes(doc, doc.ListOf<CFormPath>().Objects(), KindPath, options, lists, &CFormPath::width,
                   &CFormPath::penColour);
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        if (IsCulled(image->displayRect, options))
            continue;
        ViewDrawList& list = image->inBackground     ? lists.backgroundList
                             : image->IsDataDependent() ? lists.variableList
                                                        : lists.staticList;
        list.Add(image, KindImage, image->stackingNumber);
    }
    for (CFormLogo* logo : doc.ListOf<CFormLogo>().Objects()) {
        if (IsCulled(logo->displayRect, options))
            continue;
        (logo->inBackground ? lists.backgroundList : lists.staticList).Add(logo, KindLogo, logo->stackingNumber);
    }
    for (CFormText* text : doc.ListOf<CFormText>().Objects()) {
        if (IsCulled(text->displayRect, options))
            continue;
        // A text keeps no background flag; one named after a data box goes
        // with the variable objects, never the tinted ones.
        ViewDrawList& list = FirstRunTinted(doc, *text) && !(!text->name.empty() && doc.HasDataBoxNamed(text->name))
                                 ? lists.tintList
                             : ViewDrawListsHasFieldReferences(doc, *text) ? lists.variableList
                                                                           : lists.staticList;
        list.Add(text, KindText, text->stackingNumber);
    }
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (IsCulled(box->displayRect, options))
            continue;
        (FirstRunTinted(doc, *box) ? lists.tintList : lists.variableList).Add(box, KindDataBox, box->stackingNumber);
    }
}
