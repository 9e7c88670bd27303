// The page area the document's objects cover.

#include "model/AllObjectsBounds.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"

// Joins the display rectangles of all objects, list by list, into one.
void GetAllObjectsBounds(const CDravikDoc& doc, RECT& bounds)
{
    bounds = RECT{};
    bool any = false;
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects()) {
            const RECT& r = kind.behaviour.DisplayRect(*object);
            // The first rectangle is copied, not joined with the empty start value; otherwise an
            // object spanning 100 to 200 would give 0 to 200.
            if (!any) {
                bounds = r;
                any = true;
                continue;
            }
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
}
