// The page area the document's objects cover.

#include "model/AllObjectsBounds.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"

namespace {

template <typename Kind>
void AllObjectsBoundsAdd(const FormObjectList<Kind>& list, RECT& bounds, bool& any)
{
    for (const Kind* object : list.Objects()) {
        const RECT& r = object->displayRect;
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

}  // namespace

void GetAllObjectsBounds(const CDravikDoc& doc, RECT& bounds)
{
    bounds = RECT{};
    bool any = false;
    AllObjectsBoundsAdd(doc.Lines, bounds, any);
    AllObjectsBoundsAdd(doc.Boxes, bounds, any);
    AllObjectsBoundsAdd(doc.Circles, bounds, any);
    AllObjectsBoundsAdd(doc.Paths, bounds, any);
    AllObjectsBoundsAdd(doc.Texts, bounds, any);
    AllObjectsBoundsAdd(doc.Logos, bounds, any);
    AllObjectsBoundsAdd(doc.Images, bounds, any);
    AllObjectsBoundsAdd(doc.DataBoxes, bounds, any);
    AllObjectsBoundsAdd(doc.Graphs, bounds, any);
    AllObjectsBoundsAdd(doc.OmrFields, bounds, any);
}
