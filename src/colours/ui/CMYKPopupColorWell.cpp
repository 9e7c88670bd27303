/*
 * Connects a colour well with the single colour dialog that the main frame keeps open.
 * ShowColorDialog records the owner on the frame, fills the dialog from the well and creates it
 * modelessly, so the call returns before anything is chosen. The result is read back through
 * CurrentColourWellChoice, which looks at the live dialog, so TakeChosenColour gets the dialog's
 * CMYK values only while that dialog is still registered with the frame.
 */
#include "colours/ui/CMYKPopupColorWell.h"

#include <memory>
#include <new>

#include "app/CMainFrame.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "model/DocumentServices.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kCmykWellSelector = 1u << 19;  // option word 1: "CMYK Color Selector"
constexpr uint32_t kCmykWellDefault = 1u << 18;   // option word 2: "CMYK Default"

}  // namespace

void CMYKPopupColorWell::ShowColorDialog()
{
    CMainFrame* frame = GetMainFrame();
    if (!m_Owner || !frame)
        return;
    // A dialog already open keeps its first owner, since the owner fields are set only past this
    // point.
    if (frame->m_OpenColorDialog) {
        frame->m_OpenColorDialog->SetFocus();
        return;
    }
    frame->m_ColorDialogOwner = m_Owner->GetSafeHwnd();
    frame->m_ColorDialogOwnerId = m_ControlId;
    try {
        auto dialog = std::make_unique<CFOColorDialog>();
        dialog->m_Modeless = true;
        dialog->m_CmykMode = m_IsCmyk != 0;
        if (m_IsCmyk)
            dialog->SetCurrentColor(m_CmykColor, CFOColorDialog::kFormCmyk);
        else
            dialog->SetCurrentColor(m_Color, CFOColorDialog::kFormRgb);
        // Values outside 0 to 100 become 0 rather than the nearest limit, so 120 gives 0, and the
        // well itself is changed too.
        if (m_FifthColorPercent < 0 || m_FifthColorPercent > 100)
            m_FifthColorPercent = 0;
        dialog->m_FifthColorPercent = m_FifthColorPercent;
        frame->m_OpenColorDialog = dialog.get();
        // The dialog deletes itself once its window is gone.
        CFOColorDialog* shown = dialog.release();
        if (!shown->Create(frame)) {
            // Without this the next call would focus the deleted dialog instead of making a new
            // one.
            frame->m_OpenColorDialog = nullptr;
            delete shown;
        }
    } catch (const std::bad_alloc&) {
        frame->m_OpenColorDialog = nullptr;
        ReportOutOfMemory(u"CMYK Shade");
    }
}

void CMYKPopupColorWell::TakeChosenColour(uint32_t colour)
{
    if (const std::optional<ColourWellChoice> choice = CurrentColourWellChoice()) {
        m_IsCmyk = choice->isCmyk ? 1 : 0;
        m_CmykColor = choice->cmykColor;
        m_FifthColorPercent = choice->fifthColorPercent;
    } else if (m_IsCmyk) {
        // An RGB well keeps its old CMYK value when no dialog is open.
        m_CmykColor = RgbToCmyk(colour);
    }
    m_Color = colour;
}

std::optional<ColourWellChoice> CurrentColourWellChoice()
{
    const CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->m_OpenColorDialog)
        return std::nullopt;
    const CFOColorDialog& dialog = *frame->m_OpenColorDialog;
    const auto& ink = dialog.m_Cmyk;
    return ColourWellChoice{dialog.m_CmykMode, PackCmyk(ink[0], ink[1], ink[2], ink[3]), dialog.m_FifthColorPercent};
}

std::unique_ptr<CMYKPopupColorWell> MakeCmykColourWell(CWnd* owner, UINT controlId, uint32_t colour)
{
    const Workspace* frame = GetWorkspace();
    if (!frame || (frame->m_Preferences.OptionWords[1] & kCmykWellSelector) == 0)
        return nullptr;
    auto well = std::make_unique<CMYKPopupColorWell>(owner, controlId);
    well->m_IsCmyk = (frame->m_Preferences.OptionWords[2] & kCmykWellDefault) != 0 ? 1 : 0;
    // The open dialog supplies the ink and the percentage but not the mode, which stays as the
    // preference set it.
    if (const std::optional<ColourWellChoice> choice = CurrentColourWellChoice()) {
        well->m_CmykColor = choice->cmykColor;
        well->m_FifthColorPercent = choice->fifthColorPercent;
    } else if (well->m_IsCmyk) {
        // Without a choice to take over, a CMYK well opens on its own colour
        // rather than on no ink at all.
        well->m_CmykColor = RgbToCmyk(colour);
    }
    well->m_Color = colour;
    return well;
}
