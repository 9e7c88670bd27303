// Repaint services of the design view and its small commands: redraw,
// background-plane editing, PDF shown as data, the character map and
// fitting an image to the page.

#include <cmath>
#include <string>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "platform/profile/ProfileStore.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"

namespace {

constexpr platform::StringRow kViewRepaintStringsRows[] = {
    {15031, u"Program %s was not found.\nPlease have it installed and named in the settings."},
};
const platform::StringTableRows kViewRepaintStrings(kViewRepaintStringsRows);

// Option word 3's "Show Imposition PDF-as-Data".
constexpr uint32_t kViewRepaintPdfAsData = 8;
// The shown-planes bit of background-plane editing.
constexpr int kViewRepaintBackgroundEditing = 0x08;
// The settings value naming the character map program: an absolute path.
constexpr const char16_t* kViewRepaintCharMapSetting = u"Character Map";
constexpr const char16_t* kViewRepaintCharMapName = u"CHARMAP.EXE";

}  // namespace

int32_t CDravikView::ReducedResolution(int32_t value, int32_t divisor)
{
    const int32_t reduced = divisor >= 2 && divisor <= 8 ? value / divisor : value;
    return reduced == 0 ? 1 : reduced;
}

std::optional<int32_t> CDravikView::FitImageScale(int32_t width, int32_t height, int32_t resolutionX,
                                                   int32_t resolutionY, SIZE page)
{
    // 300-dpi dots per pixel as a fraction: 1.5 at 200 dpi, 0.5 at 600.
    const double fx = resolutionX >= 1 ? 300.0 / resolutionX : 1.0;
    const double fy = resolutionY >= 1 ? 300.0 / resolutionY : 1.0;
    const double w = width * fx;
    const double h = height * fy;
    if (!(w >= 1.0) || !(h >= 1.0) || page.cx <= 0 || page.cy <= 0)
        return std::nullopt;
    const double gx = page.cx / w;
    const double gy = page.cy / h;
    const double scale = gy > gx ? gx * 1000 * fx : gy * 1000 * fy;
    return static_cast<int32_t>(scale);
}

void CDravikView::OnRedraw()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* workspace = GetWorkspace();
    if (doc && workspace && workspace->m_DataRun.currentRecord >= 0
        && (doc->PdfAsData != 0 || !workspace->GetDataFileName(*doc, false, 0).empty()))
        doc->RefreshPageForRecord();
    InvalidateRect(nullptr, true);
}

void CDravikView::OnEditBackground()
{
    if ((viewPlanes & kViewRepaintBackgroundEditing) == 0) {
        viewPlanes |= kViewRepaintBackgroundEditing;
        return;
    }
    viewPlanes &= ~kViewRepaintBackgroundEditing;
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    OnPrepareDC(dc);
    if (!selectedObject && !doc->GroupMembers[0].IsEmpty()) {
        selection.ClearGroupSelection(dc, *doc, true);
        return;
    }
    // Leaving background editing lets go of an object of that plane.
    if (IsObjectOnBackgroundPlane(selectedKind, selectedObject))
        DeselectObject(dc, selectedObject);
}

void CDravikView::OnUpdateEditBackground(CCmdUI& cmdUI)
{
    cmdUI.Enable(!multiUpPlacementMode);
    cmdUI.SetCheck((viewPlanes & kViewRepaintBackgroundEditing) != 0 ? 1 : 0);
}

void CDravikView::OnShowPdfAsData()
{
    if (Workspace* workspace = GetWorkspace())
        workspace->m_Preferences.OptionWords[3] ^= kViewRepaintPdfAsData;
    InvalidateRect(nullptr, true);
}

void CDravikView::OnInsertSymbol()
{
    // The character map is the program the settings name by an absolute
    // path, started without a shell; nothing the environment or the form
    // says chooses the program.
    CString program;
    if (const Workspace* workspace = GetWorkspace(); workspace && workspace->m_SettingsStore)
        program = workspace->m_SettingsStore->GetProfileString(g_SettingsSection, kViewRepaintCharMapSetting, u"");
    const bool started = IsAbsolutePath(program)
                         && platform::StartProgram(platform::Utf16ToUtf8(program), {}, "CHARMAP");
    if (!started)
        ShowOkBox(platform::FormatRuntime(platform::LoadString(15031),
                                          program.empty() ? CString(kViewRepaintCharMapName) : program),
                  u"", platform::MessageIcon::Stop);
}

void CDravikView::OnFitImageToPage()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || selectedKind != KindImage || !selectedObject)
        return;
    auto* image = static_cast<CFormImage*>(selectedObject);
    if (!image->imageHolder)
        return;
    const CImageSuper& holder = *image->imageHolder;
    const std::optional<int32_t> scale = FitImageScale(holder.Width(), holder.Height(), holder.XResolution(),
                                                       holder.YResolution(), DisplayedPageSize(*doc));
    // An image of no size is left where it is, the form unchanged.
    if (!scale || *scale <= 0 || *scale > 0xFFFF)
        return;
    SaveUndoSnapshot(*doc, true, true, false);
    image->xScale = static_cast<uint16_t>(*scale);
    image->yScale = static_cast<uint16_t>(*scale);
    image->customScale = 1;
    // The scales carry the fit; the image keeps no fitted size or flag.
    image->xPos = value_unit::Resolved(0, UnitInch);
    image->yPos = value_unit::Resolved(0, UnitInch);
    image->CalcBounds(*doc);
    image->NormalizeBounds(*doc);
    doc->SetModifiedFlag(true);
    InvalidateRect(nullptr, true);
}

void CDravikView::OnUpdateTextTools(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    const bool hasText = doc && (!doc->Texts.IsEmpty() || !doc->DataBoxes.IsEmpty());
    cmdUI.Enable(hasText && !multiUpPlacementMode);
}

void CDravikView::OnUpdateReplaceImage(CCmdUI& cmdUI)
{
    const auto* image = selectedKind == KindImage ? static_cast<const CFormImage*>(selectedObject) : nullptr;
    cmdUI.Enable(image && !(image->hasConditions && !image->conditions.IsEmpty()));
}
