/*
 * Asks the target for an update handler first, and only if none answers probes for a command
 * handler without running it.
 */
#include "platform/ui/CCmdUI.h"

#include "platform/ui/CCmdTarget.h"

void CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler)
{
    CommandExtra update;
    update.cmdUI = this;
    if (target.OnCmdMsg(m_nID, 0, &update))
        return;
    CommandExtra probe;
    probe.probeOnly = true;
    const bool hasHandler = target.OnCmdMsg(m_nID, 0, &probe);
    if (!hasHandler && disableIfNoHandler)
        Enable(false);
}
