#pragma once

// How a drag on the design view moves or resizes an object of each kind:
// one tracker a kind, each drawing its kind's rubber band. Kinds without a
// tracker are not dragged.

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CObject;

class ObjectDragTracker {
public:
    virtual ~ObjectDragTracker() = default;
    // A drag of the selection; false when it did not move.
    virtual bool Move(CDravikView& view, CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent,
                      bool finish) const = 0;
    // A drag of one of its handles; `final` at the release.
    virtual void Resize(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object, POINT pointer,
                        SIZE pageExtent, bool final, int handle) const = 0;
};

// Null for kinds the view does not drag.
const ObjectDragTracker* DragTrackerOfKind(int kind);
