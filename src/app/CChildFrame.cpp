#include "app/CChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CObject)

int CChildFrame::OnCreate(CWnd* parent, UINT id)
{
    return Create(parent, id) ? 0 : -1;
}
