// The frame's own bold, italic, underline and alignment: the format that new
// texts take when no view handles these commands.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "platform/ui/CCmdUI.h"
#include "workspace/Workspace.h"

namespace {

bool* FrameTextFormatState(Workspace& current, UINT id)
{
    switch (id) {
    case ID_BOLD: return &current.m_CurrentBold;
    case ID_ITALIC: return &current.m_CurrentItalic;
    case ID_UNDERLINE: return &current.m_CurrentUnderline;
    default: return nullptr;
    }
}

int FrameTextFormatAlignment(UINT id)
{
    switch (id) {
    case ID_ALIGN_CENTER: return 1;
    case ID_ALIGN_RIGHT: return 2;
    case ID_ALIGN_JUSTIFY: return 3;
    default: return 0;
    }
}

}  // namespace

void CMainFrame::OnFrameTextStyle(UINT id)
{
    if (!m_FormatDefaultMode)
        return;
    if (bool* state = FrameTextFormatState(m_Workspace, id))
        *state = !*state;
}

void CMainFrame::OnUpdateFrameTextStyle(CCmdUI& cmdUI)
{
    const bool* state = FrameTextFormatState(m_Workspace, cmdUI.m_nID);
    cmdUI.Enable(true);
    cmdUI.SetCheck(state && *state);
}

void CMainFrame::OnFrameAlignment(UINT id)
{
    // Left has no frame command: the default returns to it only through the views.
    if (m_FormatDefaultMode && id != ID_ALIGN_LEFT)
        m_DefaultAlignment = FrameTextFormatAlignment(id);
}

void CMainFrame::OnUpdateFrameAlignment(CCmdUI& cmdUI)
{
    cmdUI.Enable(true);
    cmdUI.SetCheck(m_DefaultAlignment == FrameTextFormatAlignment(cmdUI.m_nID));
}
