/*
 * Puts a listener into the frame's workspace that opens a modal viewer on the lines it is given,
 * and removes it by setting null.
 */
#include "gui/RunLogViewer.h"

#include "app/CMainFrame.h"
#include "app/CViewFile.h"

namespace gui {

void ShowRunLogsInWindow(CMainFrame& frame)
{
    frame.m_Workspace.RunLogListener = [&frame](const CStringArray& lines) {
        CViewFile viewer(&frame);
        viewer.m_Mode = 3;
        viewer.m_ResultLines = lines;
        viewer.m_FileName = frame.m_Workspace.LastPDFPath;
        viewer.DoModal();
    };
}

void StopShowingRunLogs(CMainFrame& frame) { frame.m_Workspace.RunLogListener = nullptr; }

}  // namespace gui
