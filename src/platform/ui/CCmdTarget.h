#pragma once

// Base of every object that handles commands: windows, documents and the
// application. A command is looked up in the object's message map; frames and
// views override OnCmdMsg to pass it along the routing order
// view -> document -> child frame -> main frame -> application.

#include "platform/runtime/CObject.h"
#include "platform/ui/MessageMap.h"

class CCmdTarget : public CObject {
public:
    // True when a handler took the command (or, with probeOnly, exists).
    virtual bool OnCmdMsg(UINT id, int code, CommandExtra* extra);

    virtual const MessageMap* GetMessageMap() const { return &ClassMessageMap(); }
    static const MessageMap& ClassMessageMap();

    // Runs the command through the routing order; true when handled.
    bool RouteCommand(UINT id);

protected:
    // Only this object's own table (and its bases'), no routing.
    bool DispatchFromMap(UINT id, int code, CommandExtra* extra);
};
