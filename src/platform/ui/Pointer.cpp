/*
 * Answers pointer, cursor and capture calls from state kept in the current UI session, so separate
 * calls see each other's changes. Without a session, setters do nothing and queries give 0 or
 * false.
 */
#include "platform/ui/Pointer.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/UiSession.h"

HCURSOR LoadCursor(UINT id) { return static_cast<HCURSOR>(id); }

HCURSOR SetCursor(HCURSOR cursor)
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    if (!session)
        return 0;
    // Read before the new cursor is stored, so that the caller can put the old one back later.
    const HCURSOR previous = session->Cursor();
    session->SetCursorId(cursor);
    return previous;
}

HCURSOR GetCursor()
{
    const platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session ? session->Cursor() : 0;
}

bool ReleaseCapture()
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    // Handle 0 stands for no capture, so a second release in a row returns false.
    if (!session || !session->Capture())
        return false;
    session->SetCaptureHandle(0);
    return true;
}

bool GetCursorPos(POINT* at)
{
    const platform::UiSession* session = platform::UiSession::CurrentOrNull();
    if (!session || !at)
        return false;
    *at = session->PointerPos();
    return true;
}

namespace platform {

void SetPointerPos(POINT at)
{
    if (UiSession* session = UiSession::CurrentOrNull())
        session->SetPointerPos(at);
}

}  // namespace platform
