// The custom zoom command and its dialog.

#include <algorithm>
#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/CZoomCustom.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

// These limits match the range named in the dialog's label and the limits SetZoom applies to a
// custom percentage; the three change together.
constexpr int32_t kZoomCustomLowest = 10;
constexpr int32_t kZoomCustomHighest = 800;

const platform::DialogTemplate& ZoomCustomTemplate()
{
    // The row chosen in the preset list is handed on as the zoom step, so the first seven entries
    // must keep the order of the steps, 0 for 15% up to 6 for 300%.
    static const platform::DialogTemplate kZoomCustomTemplate{CZoomCustom::IDD, u"Custom Zoom Level", {0, 0, 147, 66}, {
        {ControlKind::Static, 0, u"&Custom level (10-800):", {7, 9, 80, 19}},
        {ControlKind::Edit, CZoomCustom::kLevelId, u"", {82, 7, 118, 21}},
        {ControlKind::Spin, CZoomCustom::kLevelSpinId, u"", {118, 7, 126, 21}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"%", {128, 9, 140, 19}},
        {ControlKind::Static, 0, u"Preset levels:", {7, 27, 80, 37}},
        {ControlKind::ComboBox, CZoomCustom::kPresetListId, u"", {82, 25, 140, 100}, ctl::DropList,
         {u"15%", u"25%", u"50%", u"75%", u"100%", u"200%", u"300%", u"Fit to window", u"Custom"}},
        {ControlKind::PushButton, IDOK, u"OK", {30, 45, 80, 59}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {90, 45, 140, 59}},
    }};
    return kZoomCustomTemplate;
}

}  // namespace

CZoomCustom::CZoomCustom(CDravikView* view)
    : CDialog(ZoomCustomTemplate(), view), m_View(view), m_Document(view ? view->GetDravikDoc() : nullptr)
{
}

void CZoomCustom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kLevelId, m_CustomLevel);
    DDX_CBIndex(pDX, kPresetListId, m_PresetIndex);
}

void CZoomCustom::OnOK()
{
    // A failed exchange leaves the dialog open with nothing taken over.
    if (!UpdateData(true))
        return;
    // The level is checked whichever preset is chosen. An entry of 900 becomes 800 and needs a
    // second OK, which then finds the level in range.
    const int32_t level = std::clamp(m_CustomLevel, kZoomCustomLowest, kZoomCustomHighest);
    if (level != m_CustomLevel) {
        // Out of range: the edit shows the limit and the dialog stays.
        m_CustomLevel = level;
        SetDlgItemInt(kLevelId, level);
        return;
    }
    EndDialog(IDOK);
}

void ViewZoomScroll::OnZoomCustom()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CZoomCustom dialog(&view_);
    DeferredTimerPause pause(GetMainFrame());
    // The percentage a fit would give, learnt without changing the zoom.
    int fitPercent = GetZoomPercent();
    // In fit mode the current percentage is already the answer. Otherwise the fit is really
    // applied, read off and taken back, so whatever it changes has to be saved here first.
    if (zoomMode != ZoomMode::FitToWindow) {
        const double factor = view_.zoomFactor;
        const int step = zoomStep;
        const int16_t level = zoomLevel;
        const POINT scroll = view_.scrollPosition;
        SetZoomStep(kZoomFitPage);
        fitPercent = GetZoomPercent();
        // The factor goes back before the scroll position, because that position is in pixels at
        // the old zoom.
        view_.zoomFactor = factor;
        zoomStep = step;
        zoomLevel = level;
        ScrollTo(scroll);
    }
    dialog.m_FitPercent = fitPercent;
    dialog.m_PresetIndex = zoomStep;
    // The edit starts with the percentage now in force: 100 for step 4, the fit's result for a
    // fitted page, the stored level for a custom zoom.
    const int initial = ZoomStepPercent(zoomStep, fitPercent, zoomLevel);
    dialog.m_CustomLevel = initial;
    if (dialog.DoModal() == IDOK)
        SetZoom(*doc, dialog.m_CustomLevel, dialog.m_PresetIndex);
    else
        SetZoom(*doc, initial, dialog.m_PresetIndex);
}
