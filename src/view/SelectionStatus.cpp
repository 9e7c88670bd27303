/*
 * Builds the status texts of the current selection and hands them to the workspace's windows. A
 * kind number is looked up as a behaviour, which supplies the placement and the name marks;
 * SelectionKindText turns the marks into the pane's wording. ShowSelectionStatus then formats the
 * position and size in the preferred form unit, so the numbers in a SelectionStatus stay in
 * internal units and the texts beside them carry the chosen unit.
 */
#include "view/SelectionStatus.h"

#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/Symbology.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"

namespace {

// Indexed by selection kind, so the order is fixed: SelectionKindText relies on entry 12 being
// "Formula", and kGroupKind on entry 13 being "Group".
constexpr const char16_t* kSelectionKindNames[] = {
    u"Line", u"Box", u"Circle", u"Path", u"Data", u"Static Text", u"Logo",
    u"Image", u"Graph", u"Cond. Text", u"Cond. Image", u"OMR", u"Formula", u"Group",
};
// Codes 4 to 9 are the barcode symbologies, named by their table.
constexpr const char16_t* kImageKindNames[] = {
    u"", u"Static Image", u"Cond. Image", u"Data Driven Image", u"", u"", u"", u"", u"", u"", u"Logo",
};
constexpr const char16_t* kTextDirectionNames[] = {
    u"Horizontal text", u"Vertical text", u"Random direction", u"Undefined direction",
};

template <size_t N>
CString NameAt(const char16_t* const (&names)[N], int index)
{
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge number.
    return index >= 0 && static_cast<size_t>(index) < N ? CString(names[index]) : CString();
}

constexpr int kGroupKind = 13;

}  // namespace

CString SelectionKindName(int kind) { return NameAt(kSelectionKindNames, kind); }
CString ImageKindStatusName(int code)
{
    // The symbology table is asked first; a code it doesn't hold falls through to the array, whose
    // blank entries yield an empty name.
    for (const Symbology& symbology : Symbologies())
        if (symbology.statusCode == code)
            return CString(symbology.name);
    return NameAt(kImageKindNames, code);
}
CString TextDirectionName(int direction) { return NameAt(kTextDirectionNames, direction); }

CString SelectionKindText(int kind, bool conditional, bool rounded, bool formula, unsigned members)
{
    const CString name = SelectionKindName(kind);
    // The member count matters in this branch only; kind 13 with 3 members reads "Group of 3".
    if (kind == kGroupKind)
        return platform::Format(u"%s of %u", name, members);
    // Conditional outranks rounded: a box with both marks skips this line and ends as "Cond. Box".
    if (IsBoxKind(kind) && rounded && !conditional)
        return u"Rounded Box";
    if (IsDataBoxKind(kind) && formula)
        return SelectionKindName(12);
    const bool shape = IsShapeKind(kind) || IsGraphKind(kind);
    if (shape && conditional)
        return platform::Format(u"Cond. %s", name);
    return name;
}

CString FlipCodeText(int flipCode)
{
    switch (flipCode) {
    case 0: return u", H-Flip";
    case 1: return u", V-Flip";
    default: return {};
    }
}

std::optional<SelectionStatus> SelectionStatusOf(CDravikDoc& doc, CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return std::nullopt;
    const std::optional<StatusPlacement> placed = behaviour->StatusPlacementOf(doc, *object);
    if (!placed)
        return std::nullopt;
    SelectionStatus status;
    status.x = placed->x;
    status.y = placed->y;
    status.width = placed->width;
    status.height = placed->height;
    status.widthEditable = placed->widthEditable;
    status.heightEditable = placed->heightEditable;
    const KindNameMarks marks = behaviour->NameMarks(*object);
    status.kindText = SelectionKindText(kind, marks.conditional, marks.rounded, false, 0);
    return status;
}

void ShowSelectionStatus(CDravikDoc& doc, CObject* object, int kind)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    // No object clears the panes by sending nullopt, whereas an object without a status returns
    // further down and leaves the panes as they are.
    if (!object) {
        workspace->Windows().ShowSelectionStatus(std::nullopt);
        return;
    }
    std::optional<SelectionStatus> status = SelectionStatusOf(doc, object, kind);
    if (!status)
        return;
    // In the unit the Position boxes use: across values as columns, down as rows.
    const auto unit = static_cast<uint32_t>(workspace->m_Preferences.FormUnit());
    status->positionText = FormatMeasurement(doc, status->x, unit, 0, false, false) + u", "
                           + FormatMeasurement(doc, status->y, unit, 1, false, false);
    status->sizeText = FormatMeasurement(doc, status->width, unit, 0, false, false) + u" x "
                       + FormatMeasurement(doc, status->height, unit, 1, false, false);
    workspace->Windows().ShowSelectionStatus(status);
}
