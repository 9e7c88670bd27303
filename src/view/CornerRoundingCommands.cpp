// The roundness presets and Custom roundness of the context menus, and
// Continue Path from End.

#include <cstdlib>

#include "app/CMainFrame.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/CornerRounding.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CCornerRoundness.h"

namespace {

// A radius is in dots; apply 0 takes the rounding off. The maximum preset passes -1, a negative
// choice that stands for half the smaller side instead of a fixed radius.
struct CornerRoundingPreset {
    UINT id;
    int apply;
    int radius;
};

constexpr CornerRoundingPreset kCornerRoundingPresets[] = {
    {ID_CORNER_SQUARE, 0, 0},
    {ID_CORNER_SMALL, 1, 12},
    {ID_CORNER_MEDIUM, 1, 25},
    {ID_CORNER_LARGE, 1, 37},
    {ID_CORNER_MAXIMUM, 1, -1},
};

// The parse kind of a corner distance.
constexpr int kCornerRoundingParseKind = 27;

}  // namespace

// An id that is not in the table changes nothing.
void CDravikView::OnCornerPreset(UINT id)
{
    for (const CornerRoundingPreset& preset : kCornerRoundingPresets)
        if (preset.id == id)
            SetSelectionCornerRoundness(preset.apply, preset.radius);
}

// Gathers the current radius and the object's size in dots, lets the dialog edit the radius as a
// measurement text, and applies the result through SetSelectionCornerRoundness, as the presets do.
void CDravikView::OnCornerCustom()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || !selectedObject)
        return;
    if (selectedKind != KindBox && selectedKind != KindPath && selectedKind != KindOmr)
        return;
    CMainFrame* frame = GetMainFrame();
    // Lives until the handler returns, so the pause also spans the modal dialog.
    DeferredTimerPause pause(frame);
    int radius = 0;
    int width = 0;
    int height = 0;
    switch (selectedKind) {
    case KindBox: {
        const auto& box = *static_cast<const CFormBox*>(selectedObject);
        // With no corner in the mask the box is square, so 0 is offered whatever radius it still
        // stores.
        radius = box.cornerMask ? box.radius : 0;
        // The absolute value gives a usable size even when the rectangle's sides are in reverse
        // order.
        width = std::abs(box.displayRect.right - box.displayRect.left);
        height = std::abs(box.displayRect.bottom - box.displayRect.top);
        break;
    }
    case KindPath: {
        auto& path = *static_cast<CFormPath*>(selectedObject);
        // The path's own setting is the starting value; a radius that GetSelectionCornerRadius
        // reports replaces it.
        radius = path.cornerSetting1;
        int common = 0;
        if (GetSelectionCornerRadius(editMode, *doc, common))
            radius = common;
        break;
    }
    case KindOmr: {
        const auto& omr = *static_cast<const CFormOMR*>(selectedObject);
        radius = omr.cornerMask ? omr.radius : 0;
        width = ResolveValueUnitDots(*doc, omr.width);
        height = ResolveValueUnitDots(*doc, omr.height);
        break;
    }
    default: break;
    }
    const Workspace* workspace = GetWorkspace();
    // The unit sits in the top four bits of the word. Zero, or no workspace, means inches; any
    // other value means millimetres.
    const uint32_t formUnit = workspace ? workspace->m_Preferences.OptionWords[0] >> 28 : 0;
    const bool metric = formUnit != 0;
    const uint32_t unit = metric ? (UnitCentimetre | kUnitMillimetreFlag) : UnitInch;
    CCornerRoundness dialog(doc, this);
    dialog.m_Metric = metric;
    dialog.m_Unit = unit;
    // The formatter takes thousandths of a dot, so a radius of 25 is passed as 25000.
    dialog.m_DistanceText = FormatMeasurement(*doc, radius * 1000, unit, 0, false, false);
    dialog.m_Preset = radius;
    dialog.m_Width = width;
    dialog.m_Height = height;
    if (dialog.DoModal() != IDOK)
        return;
    // Parsed in the same unit the text was formatted in, then brought back to whole dots. A result
    // of 0 turns the rounding off instead of applying a zero radius.
    const int dots = MilliDotsToDots(ParseMeasurement(*doc, dialog.m_DistanceText, unit, kCornerRoundingParseKind, 0));
    SetSelectionCornerRoundness(dots != 0 ? 1 : 0, dots);
}

// A data box keeps no corners of its own; a group still rounds its boxes.
void CDravikView::OnUpdateCornerRoundness(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    const bool grouped = doc && editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    cmdUI.Enable(grouped || !selectedObject || selectedKind != KindDataBox);
}

// Puts the view back into the state of drawing a path, with the selected path as the one in
// progress.
void CDravikView::OnContinuePath()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || selectedKind != KindPath || !selectedObject)
        return;
    auto& path = *static_cast<CFormPath*>(selectedObject);
    if (path.points.size() < 2)
        return;
    // Taken before any view state or the path changes, so that undo returns to the path as it was.
    SaveUndoSnapshot(*doc, true, true, false);
    SetSelectToolCursor();
    editMode = EditMode::ToolArmed;
    selectedKind = KindPath;
    toolMode = KindPath;
    const path_point& last = path.points.back();
    // The next segment starts at the path's last point. The tracking point begins at the same
    // place, so the segment has no length until the mouse moves.
    pathSegmentStart = {ResolveValueUnitDots(*doc, last.x), ResolveValueUnitDots(*doc, last.y)};
    lastTrackPoint = pathSegmentStart;
    mouseCaptured = true;
    pathInProgress = true;
    pressHandled = true;
    doc->SetModifiedFlag(true);
}

void CDravikView::OnUpdateContinuePath(CCmdUI& cmdUI)
{
    // Only an open path has an end to continue from.
    const bool open = selectedKind == KindPath && selectedObject &&
                      static_cast<const CFormPath*>(selectedObject)->closed == 0;
    cmdUI.Enable(open && ColorTableEnabled());
}
