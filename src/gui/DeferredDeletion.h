#pragma once

// Deleting a widget whose own event may still be on the stack. Qt's
// deleteLater, asked for inside a nested event loop (a modal dialog, box or
// menu), deletes when that loop next idles: a key or mouse handler that
// opened the loop, further down the stack, would then return into freed
// memory. Widgets the program retires go through here instead.

class QObject;

namespace gui {

// `object` is deleted once no handler can be running for it: by the event
// loop as deleteLater does when no nested loop runs, else once every nested
// loop has ended. It may be deleted otherwise meanwhile (with its parent).
void DeleteWhenHandlersReturn(QObject* object);

// Lives while a nested event loop runs.
class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;
};

}  // namespace gui
