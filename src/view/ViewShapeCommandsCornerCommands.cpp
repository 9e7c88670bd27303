// The roundness presets and Custom roundness of the context menus, and
// Continue Path from End.

#include <cstdlib>

#include "app/CMainFrame.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "core/MilliDotsToDots.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/CornerRounding.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CCornerRoundness.h"
#include "units/Length.h"

namespace {

// Turns menu choices into calls of SetSelectionCornerRoundness and hands an existing path back to
// the drawing tool. A preset looks up its apply flag and radius in a table, while the custom
// command reads the present radius, shows it in a dialog and converts the typed distance back to
// dots. Continuing a path draws nothing itself: it leaves the view's mode, tracking points and
// tracked object as the path tool needs them for the next segment.
struct CornerRoundingPreset {
    UINT id;
    int apply;
    int radius;
};

// A radius of -1 asks for the largest rounding each object allows, so a box of 200 by 80 dots gets
// 40. Apply 0 squares the corners whatever the radius says.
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

void ViewShapeCommands::OnCornerPreset(UINT id)
{
    for (const CornerRoundingPreset& preset : kCornerRoundingPresets)
        if (preset.id == id)
            SetSelectionCornerRoundness(preset.apply, preset.radius);
}

void ViewShapeCommands::OnCornerCustom()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject)
        return;
    if (!KindHasRoundableCorners(view_.selectedKind))
        return;
    CMainFrame* frame = GetMainFrame();
    // The pause lives until the function returns, so it spans the modal dialog and the change that
    // follows.
    DeferredTimerPause pause(frame);
    int radius = 0;
    int width = 0;
    int height = 0;
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    // Without a behaviour or a start value, radius and size stay 0 and the dialog still opens.
    if (const auto start = behaviour ? behaviour->CornerRoundingStart(*doc, *view_.selectedObject) : std::nullopt) {
        radius = start->radius;
        width = start->width;
        height = start->height;
    }
    // A path starts from the radius its selected corners share.
    int common = 0;
    // Corners that differ return false, and the radius from the behaviour is then kept.
    if (IsPathKind(view_.selectedKind) && GetSelectionCornerRadius(view_.editMode, *doc, common))
        radius = common;
    const Workspace* workspace = GetWorkspace();
    // Bits 28 and up of the first option word hold the unit: zero gives inches, anything else
    // centimetres with the millimetre flag.
    const uint32_t formUnit = workspace ? workspace->m_Preferences.OptionWords[0] >> 28 : 0;
    const bool metric = formUnit != 0;
    const uint32_t unit = metric ? (UnitCentimetre | kUnitMillimetreFlag) : UnitInch;
    CCornerRoundness dialog(doc, &view_);
    dialog.m_Metric = metric;
    dialog.m_Unit = unit;
    dialog.m_DistanceText = FormatMeasurement(*doc, Length::FromDots(radius).MilliDots(), unit, 0, false, false);
    dialog.m_Preset = radius;
    dialog.m_Width = width;
    dialog.m_Height = height;
    if (dialog.DoModal() != IDOK)
        return;
    // The text is parsed in the unit it was formatted in, so an untouched entry is read on the
    // same scale. A result of 0 dots passes apply 0 and squares the corners.
    const int dots = MilliDotsToDots(ParseMeasurement(*doc, dialog.m_DistanceText, unit, kCornerRoundingParseKind, 0));
    SetSelectionCornerRoundness(dots != 0 ? 1 : 0, dots);
}

// A data box keeps no corners of its own; a group still rounds its boxes.
void ViewShapeCommands::OnUpdateCornerRoundness(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const bool grouped = doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    cmdUI.Enable(grouped || !view_.selectedObject || !IsDataBoxKind(view_.selectedKind));
}

void ViewShapeCommands::OnContinuePath()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !IsPathKind(view_.selectedKind) || !view_.selectedObject)
        return;
    auto& path = *static_cast<CFormPath*>(view_.selectedObject);
    if (path.points.size() < 2)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    view_.cursors.SetSelectToolCursor();
    view_.editMode = EditMode::ToolArmed;
    view_.selectedKind = KindPath;
    view_.toolMode = KindPath;
    const path_point& last = path.points.back();
    // Both tracking points start at the path's last point, so the next segment joins on there and
    // has no length until the pointer moves.
    view_.mouseTracking.pathSegmentStart = {ResolveValueUnitDots(*doc, last.x), ResolveValueUnitDots(*doc, last.y)};
    view_.mouseTracking.lastTrackPoint = view_.mouseTracking.pathSegmentStart;
    view_.mouseTracking.mouseCaptured = true;
    view_.trackedObject = &path;  // the path the tool goes on drawing
    view_.mouseTracking.pathInProgress = true;
    view_.mouseTracking.pressHandled = true;
    doc->SetModifiedFlag(true);
}

void ViewShapeCommands::OnUpdateContinuePath(CCmdUI& cmdUI)
{
    const bool open = IsPathKind(view_.selectedKind) && view_.selectedObject &&
                      static_cast<const CFormPath*>(view_.selectedObject)->closed == 0;
    cmdUI.Enable(open && ColorTableEnabled());
}
