#include "core/CurrentDocument.h"

#include "app/CMainFrame.h"

CDravikDoc* GetCurrentDocument()
{
    CMainFrame* frame = GetMainFrame();
    return frame != nullptr ? frame->GetActiveDocAndView(nullptr) : nullptr;
}
