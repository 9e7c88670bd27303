#include "gui/DeferredDeletion.h"

#include <vector>

#include <QObject>
#include <QPointer>

namespace gui {
namespace {

// One user-interface thread: the nested loops running and what waits for them.
struct DeferredDeletions {
    int nestedLoops = 0;
    std::vector<QPointer<QObject>> waiting;
};

DeferredDeletions& PendingDeferredDeletions()
{
    static DeferredDeletions pending;
    return pending;
}

}  // namespace

void DeleteWhenHandlersReturn(QObject* object)
{
    if (!object)
        return;
    DeferredDeletions& pending = PendingDeferredDeletions();
    if (pending.nestedLoops == 0)
        object->deleteLater();
    else
        pending.waiting.emplace_back(object);
}

NestedLoopScope::NestedLoopScope()
{
    ++PendingDeferredDeletions().nestedLoops;
}

NestedLoopScope::~NestedLoopScope()
{
    DeferredDeletions& pending = PendingDeferredDeletions();
    if (--pending.nestedLoops > 0)
        return;
    // Back in a handler of the outermost loop: deleteLater from here waits
    // until that handler, and any handler below it, has returned.
    const std::vector<QPointer<QObject>> waiting = std::move(pending.waiting);
    pending.waiting.clear();
    for (const QPointer<QObject>& object : waiting)
        if (object)
            object->deleteLater();
}

}  // namespace gui
