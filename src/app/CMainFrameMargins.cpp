// The page-margin presets of the ribbon.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/PageMarginPresets.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"

namespace {

int MarginCommandIndex(UINT id)
{
    for (size_t i = 0; i < std::size(kMarginCommands); ++i)
        if (kMarginCommands[i] == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void CMainFrame::OnMarginPreset(UINT id)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    const std::optional<PageMargins> preset = MarginPreset(MarginCommandIndex(id));
    // TODO(imposition): "Custom" opens the page-margins dialog.
    if (!document || !preset)
        return;
    // TODO(view): an undo snapshot before the change, and the view redrawn.
    if (SetPageMargins(*document, *preset))
        document->SetModifiedFlag(true);
}

void CMainFrame::OnUpdateMarginPreset(CCmdUI& cmdUI)
{
    cmdUI.Enable(true);
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    cmdUI.SetCheck(document && CheckedMarginPreset(*document) == MarginCommandIndex(cmdUI.m_nID) ? 1 : 0);
}
