/*
 * Turns the current session's wait cursor on at construction and off at destruction, doing nothing
 * when no session exists.
 */
#include "platform/ui/CWaitCursor.h"

#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

CWaitCursor::CWaitCursor()
{
    if (auto* session = platform::UiSession::CurrentOrNull())
        session->Host().SetWaitCursor(true);
}

CWaitCursor::~CWaitCursor()
{
    if (auto* session = platform::UiSession::CurrentOrNull())
        session->Host().SetWaitCursor(false);
}

void CWaitCursor::Restore()
{
}
