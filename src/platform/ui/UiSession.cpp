/*
 * Keeps one current session per thread; a new session remembers the one it replaces and restores
 * it at its end, so nested sessions must be destroyed in reverse order of creation.
 */
#include "platform/ui/UiSession.h"

#include <stdexcept>

#include "platform/ui/CWnd.h"

namespace platform {
namespace {

thread_local UiSession* t_current = nullptr;

}  // namespace

UiSession::UiSession(UiHost& host, ClockMode clock)
    : host_(host), loop_(clock), previous_(t_current)
{
    t_current = this;
}

UiSession::~UiSession()
{
    // The members still exist here, so the windows can detach before loop_ is destroyed.
    for (CWnd* window : loop_.Windows())
        window->DetachFromSession();
    t_current = previous_;
}

UiSession& UiSession::Current()
{
    if (!t_current)
        throw std::logic_error("no UI session: create a platform::UiSession first");
    return *t_current;
}

UiSession* UiSession::CurrentOrNull()
{
    return t_current;
}

}  // namespace platform
