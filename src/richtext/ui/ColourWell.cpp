/*
 * Runs the colour selection dialog on the current colour; any ending but OK gives an empty result,
 * so the caller can keep its colour.
 */
#include "richtext/ui/ColourWell.h"

#include "colours/ui/CFOColorDialog.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kColourWellCmykSelector = 1u << 19;  // preferences word 1

}  // namespace

std::optional<uint32_t> PickWellColour(CWnd* parent, uint32_t colour)
{
    CFOColorDialog dialog(parent);
    // Without a workspace the dialog keeps its own default mode.
    if (const Workspace* frame = GetWorkspace())
        dialog.m_CmykMode = (frame->m_Preferences.OptionWords[1] & kColourWellCmykSelector) != 0;
    dialog.SetCurrentColor(colour, CFOColorDialog::kFormRgb);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.m_Color;
}
