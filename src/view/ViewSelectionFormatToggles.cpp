// Display switches of the user preferences (rulers, grid, zero-thickness
// lines), the aspect lock of an image and the image palettes.

#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Word 1: the horizontal ruler at the bottom (bit 0), the vertical one at
// the right (bit 1).
constexpr uint32_t kViewTogglesRulerBottom = 1u << 0;
constexpr uint32_t kViewTogglesRulerRight = 1u << 1;

bool ViewTogglesFlip(uint32_t bit)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return false;
    workspace->m_Preferences.OptionWords[0] ^= bit;
    return (workspace->m_Preferences.OptionWords[0] & bit) != 0;
}

bool ViewTogglesIsOn(uint32_t bit)
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[0] & bit) != 0;
}

}  // namespace

void ViewSelectionFormat::OnShowRulers()
{
    // While a text is edited in place the editor's own ruler toggles and
    // the preference stays.
    bool on = false;
    if (view_.editingInPlace) {
        if (view_.inPlaceText.inPlaceEditor.IsWindow())
            view_.inPlaceText.inPlaceEditor.RunCommand(platform::kRichCommandRuler);
        on = ViewTogglesIsOn(Preferences_record::kShowRuler);
    } else {
        on = ViewTogglesFlip(Preferences_record::kShowRuler);
    }
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const uint32_t sides = frame->m_Workspace.m_Preferences.OptionWords[1];
    if (on) {
        frame->m_HorizontalRuler.visible = true;
        frame->m_VerticalRuler.visible = true;
        if (sides & kViewTogglesRulerRight)
            frame->m_VerticalRuler.side = DockRight;
    } else {
        // Each ruler goes back to its configured side before it hides.
        if (frame->m_HorizontalRuler.visible)
            frame->m_HorizontalRuler.side = (sides & kViewTogglesRulerBottom) ? DockBottom : DockTop;
        if (frame->m_VerticalRuler.visible)
            frame->m_VerticalRuler.side = (sides & kViewTogglesRulerRight) ? DockRight : DockLeft;
        frame->m_HorizontalRuler.visible = false;
        frame->m_VerticalRuler.visible = false;
    }
    frame->m_HorizontalRuler.needsRedraw = true;
    frame->m_VerticalRuler.needsRedraw = true;
}

void ViewSelectionFormat::OnShowGrid()
{
    ViewTogglesFlip(Preferences_record::kShowGrid);
    view_.rendering.InvalidateRects(nullptr, nullptr);
}

void ViewSelectionFormat::OnShowInvisibleLines()
{
    ViewTogglesFlip(Preferences_record::kShowZeroLines);
    view_.rendering.InvalidateRects(nullptr, nullptr);
}

void ViewSelectionFormat::OnUpdateShowRulers(CCmdUI& cmdUI) { cmdUI.SetCheck(ViewTogglesIsOn(Preferences_record::kShowRuler)); }
void ViewSelectionFormat::OnUpdateShowGrid(CCmdUI& cmdUI) { cmdUI.SetCheck(ViewTogglesIsOn(Preferences_record::kShowGrid)); }
void ViewSelectionFormat::OnUpdateShowInvisibleLines(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(ViewTogglesIsOn(Preferences_record::kShowZeroLines));
}

void ViewSelectionFormat::OnKeepAspect()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return;
    auto& image = *static_cast<CFormImage*>(view_.selectedObject);
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    doc->SetModifiedFlag(true);
    image.keepAspect = image.keepAspect ? 0 : 1;
    if (!image.keepAspect)
        return;
    const RECT before = image.displayRect;
    image.yScale = image.xScale;
    image.CalcBounds(*doc);
    image.NormalizeBounds(*doc);
    // The repaint draws the image and its feedback again.
    view_.rendering.InvalidateRects(&before, &image.displayRect);
}

void ViewSelectionFormat::OnUpdateKeepAspect(CCmdUI& cmdUI)
{
    const auto* image = IsPictureKind(view_.selectedKind) ? static_cast<const CFormImage*>(view_.selectedObject) : nullptr;
    // An image fitted to its frame keeps the frame's proportions.
    cmdUI.Enable(image && !image->fitToFrame);
    cmdUI.SetCheck(image && image->keepAspect ? 1 : 0);
}

LRESULT ViewSelectionFormat::OnRealizeImagePalettes(WPARAM, LPARAM)
{
    // The drawing layer works in true colour: realising an image's palette
    // changes no entry of a device, so no image needs repainting.
    return 0;
}
