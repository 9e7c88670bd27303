/*
 * A command the window leaves unhandled reaches the document, if one is set.
 */
#include "platform/ui/CView.h"

#include "platform/ui/CDocument.h"

bool CView::OnCmdMsg(UINT id, int code, CommandExtra* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra))
        return true;
    return document_ && document_->OnCmdMsg(id, code, extra);
}
