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
    AllObjectsBoundsAdd(doc.ListOf<CFormLine>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormBox>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormCircle>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormPath>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormText>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormLogo>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormImage>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormDataBox>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormDDGraph>(), bounds, any);
    AllObjectsBoundsAdd(doc.ListOf<CFormOMR>(), bounds, any);
}
