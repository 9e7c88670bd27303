/*
 * Takes a static control's kind from its template entry and swaps its image resource id.
 */
#include "platform/ui/CStatic.h"

#include "platform/ui/DialogTemplate.h"

void CStatic::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    kind_ = entry.kind;
}

UINT CStatic::SetBitmap(UINT resourceId)
{
    const UINT previous = image_;
    image_ = resourceId;
    return previous;
}
