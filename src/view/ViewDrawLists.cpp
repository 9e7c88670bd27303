/*
 * Sorts the page's objects into the lists that one paint of the design view draws from.
 * SortObjectsIntoLists walks the objects kind by kind and picks a list by plane, tint and
 * dependence on data; ShapeList decides for shapes, a visitor for the other kinds. An object that
 * is culled, or a shape with nothing to show, gets no list and is left out. ViewDrawList::Add then
 * places the object by its stacking number. Nothing here empties a list, so each paint needs a
 * fresh DrawListSet.
 */
#include "view/ViewDrawLists.h"

#include <algorithm>

#include "model/DocColorSlots.h"
#include "model/FieldReferences.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/ShownRuns.h"

namespace {

// A text that names a field changes with the record.
bool ViewDrawListsHasFieldReferences(const CDravikDoc& doc, const CFormText& text)
{
    // The runs are joined before the test, so a reference split over two differently formatted
    // runs is still seen whole.
    CString joined;
    for (const text_data_record& run : text.runs)
        joined += run.text;
    return IsFieldReference(doc.DataState.fields, joined);
}

bool HasTint(const CDravikDoc& doc, const ColorReference* colour)
{
    return colour && GetDocColorTint(doc, colour->slot) > 0;
}

bool IsGroupMember(const CDravikDoc& doc, const CObject* object, const DrawListOptions& options)
{
    // Counts a selected object only while zero lines are hidden. When they are shown, ShapeList
    // lets every shape through anyway and the search is spared.
    return !options.showZeroLines && doc.FindInSelection(object) >= 0;
}

bool IsCulled(const RECT& rect, const DrawListOptions& options)
{
    // While a sheet cell is drawn the culling test is not asked, so objects outside the paint are
    // kept.
    return options.culled && !options.drawingSheetCell && options.culled(rect);
}

// The list of a line, box, circle or path; none when it paints nothing the
// view shows.
ViewDrawList* ShapeList(const CDravikDoc& doc, const FormObjectBehaviour& shape, CObject& object,
                        const DrawListOptions& options, DrawListSet& lists)
{
    // A shape may have no such flag at all; a null pointer counts as not filled.
    const uint8_t* filledFlag = shape.FilledFlag(object);
    const bool filled = filledFlag && *filledFlag != 0;
    const bool conditional = shape.OnDataPlane(object);
    // A shape of width 0 without a fill is still listed when it is selected or on the data plane,
    // so that it can be seen and picked while designing.
    const bool visible = shape.LineWidth(object).value_or(0) > 0 || filled || options.showZeroLines || conditional
                         || IsGroupMember(doc, &object, options);
    if (!visible || IsCulled(shape.DisplayRect(object), options))
        return nullptr;
    // The fill's tint counts only when the shape is filled; a tinted colour left on an unfilled
    // shape has no effect.
    const bool tinted = HasTint(doc, shape.OutlineColour(object)) || (filled && HasTint(doc, shape.FillColour(object)));
    const uint8_t* backgroundFlag = shape.BackgroundPlane(object);
    const bool background = backgroundFlag && *backgroundFlag != 0;
    // The order of these tests decides the list. An unconditional background shape stays in the
    // background even when tinted, while a conditional one that is tinted goes to the tint list.
    if (background && !conditional)
        return &lists.backgroundList;
    if (tinted)
        return &lists.tintList;
    const int16_t* order = shape.DrawingOrder(object);
    // A drawing order of 0 or more puts even an unconditional shape among the variable objects;
    // -1, or no order at all, leaves it static.
    if (conditional || (order && *order >= 0)) {
        // A conditional shape on the background plane stays there when its
        // condition list is not empty.
        if (background && shape.IsConditional(object))
            return &lists.backgroundList;
        return &lists.variableList;
    }
    return &lists.staticList;
}

bool FirstRunTinted(const CDravikDoc& doc, const CFormText& text)
{
    const OCArray<text_data_record>& runs = ShownRuns(doc, text);
    // The first shown run speaks for the whole text: a tint that begins in a later run does not
    // count, and neither does a first run that sets no colour.
    return !runs.IsEmpty() && runs[0].SetsColour() && GetDocColorTint(doc, runs[0].ColourSlot()) > 0;
}

}  // namespace

bool ViewDrawList::Add(CObject* object, int kind, int stacking)
{
    const auto same = [&](const s_FormArrayElements& e) { return e.object == object && e.kind == kind; };
    if (std::any_of(elements_.begin(), elements_.end(), same))
        return false;
    // upper_bound lands behind equal numbers, so ties keep their order of arrival. With 1, 3, 3, 5
    // present, a new 3 goes in at index 3.
    const auto place = std::upper_bound(stacking_.begin(), stacking_.end(), stacking);
    // Taken before the insert, which invalidates the iterator. The same index then keeps elements_
    // and stacking_ in step, entry for entry.
    const auto index = place - stacking_.begin();
    stacking_.insert(place, stacking);
    elements_.insert(elements_.begin() + index, {object, kind});
    return true;
}

void SortObjectsIntoLists(CDravikDoc& doc, const DrawListOptions& options, DrawListSet& lists)
{
    for (const auto& kind : doc.ObjectLists.ListsInOrder(
             {KindLine, KindBox, KindCircle, KindPath, KindImage, KindLogo, KindText, KindDataBox})) {
        const FormObjectBehaviour& behaviour = kind.behaviour;
        for (CObject* object : kind.list.AnyObjects()) {
            ViewDrawList* list = nullptr;
            if (behaviour.IsShape()) {
                list = ShapeList(doc, behaviour, *object, options, lists);
            } else if (!IsCulled(behaviour.DisplayRect(*object), options)) {
                // Graphs and OMR fields are drawn apart from the lists.
                VisitFormObject(
                    behaviour.Kind(), *object,
                    [&](CFormImage& image) {
                        // The background plane outranks data dependence, so an image that changes
                        // with the record still goes to the background list when it lies there.
                        list = image.inBackground       ? &lists.backgroundList
                               : image.IsDataDependent() ? &lists.variableList
                                                         : &lists.staticList;
                    },
                    [&](CFormLogo& logo) { list = logo.inBackground ? &lists.backgroundList : &lists.staticList; },
                    [&](CFormText& text) {
                        // A text keeps no background flag; one named after a data
                        // box goes with the variable objects, never the tinted ones.
                        list = FirstRunTinted(doc, text) && !(!text.name.empty() && doc.HasDataBoxNamed(text.name))
                                   ? &lists.tintList
                               : ViewDrawListsHasFieldReferences(doc, text) ? &lists.variableList
                                                                            : &lists.staticList;
                    },
                    [&](CFormDataBox& box) {
                        // A data box without a tint is always variable; it has no static or
                        // background case.
                        list = FirstRunTinted(doc, box) ? &lists.tintList : &lists.variableList;
                    });
            }
            if (list)
                list->Add(object, behaviour.Kind(), behaviour.StackingNumber(*object));
        }
    }
}
