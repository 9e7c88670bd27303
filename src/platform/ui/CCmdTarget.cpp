/*
 * Commands reach a handler through the object's message map. RouteCommand enters at the virtual
 * OnCmdMsg, so an override decides the route, while the base version looks no further than this
 * object's own map.
 */
#include "platform/ui/CCmdTarget.h"

#include "platform/ui/CCmdUI.h"

const MessageMap& CCmdTarget::ClassMessageMap()
{
    static const MessageMap map;
    return map;
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, CommandExtra* extra)
{
    return DispatchFromMap(id, code, extra);
}

bool CCmdTarget::RouteCommand(UINT id)
{
    return OnCmdMsg(id, 0, nullptr);
}

bool CCmdTarget::DispatchFromMap(UINT id, int code, CommandExtra* extra)
{
    CommandExtra plain;
    CommandExtra& x = extra ? *extra : plain;
    // cmdUI takes precedence over notify; a null extra or a bare probe looks for a plain command
    // entry.
    const MessageMap::Kind kind = x.cmdUI ? MessageMap::Kind::Update
        : x.notify ? MessageMap::Kind::Notify
        : MessageMap::Kind::Command;
    const MessageMap::Entry* entry = GetMessageMap()->FindCommand(kind, id, code);
    if (!entry)
        return false;
    if (x.probeOnly)
        return true;
    if (x.cmdUI)
        x.cmdUI->MarkHandled();
    entry->command(*this, id, x);
    return true;
}
