#include "model/FormObjectAccess.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "core/MilliDotsToDots.h"

namespace {

template <typename Visit>
auto VisitObjectOfKind(CObject* object, int kind, Visit visit) -> decltype(visit(static_cast<CFormLine*>(nullptr)))
{
    switch (kind) {
    case KindLine: return visit(static_cast<CFormLine*>(object));
    case KindBox: return visit(static_cast<CFormBox*>(object));
    case KindCircle: return visit(static_cast<CFormCircle*>(object));
    case KindPath: return visit(static_cast<CFormPath*>(object));
    case KindDataBox: return visit(static_cast<CFormDataBox*>(object));
    case KindText: return visit(static_cast<CFormText*>(object));
    case KindLogo: return visit(static_cast<CFormLogo*>(object));
    case KindImage: return visit(static_cast<CFormImage*>(object));
    case KindDDGraph: return visit(static_cast<CFormDDGraph*>(object));
    case KindOmr: return visit(static_cast<CFormOMR*>(object));
    default: return decltype(visit(static_cast<CFormLine*>(nullptr))){};
    }
}

template <typename Kind>
bool FormObjectAccessListHolds(const FormObjectList<Kind>& list, const CObject* object)
{
    for (const Kind* item : list.Objects())
        if (static_cast<const CObject*>(item) == object)
            return true;
    return false;
}

}  // namespace

bool DocumentHoldsObject(const OrvexDoc_struct& doc, const CObject* object, int kind)
{
    if (!object)
        return false;
    switch (kind) {
    case KindLine: return FormObjectAccessListHolds(doc.Lines, object);
    case KindBox: return FormObjectAccessListHolds(doc.Boxes, object);
    case KindCircle: return FormObjectAccessListHolds(doc.Circles, object);
    case KindPath: return FormObjectAccessListHolds(doc.Paths, object);
    case KindDataBox: return FormObjectAccessListHolds(doc.DataBoxes, object);
    case KindText: return FormObjectAccessListHolds(doc.Texts, object);
    case KindLogo: return FormObjectAccessListHolds(doc.Logos, object);
    case KindImage: return FormObjectAccessListHolds(doc.Images, object);
    case KindDDGraph: return FormObjectAccessListHolds(doc.Graphs, object);
    case KindOmr: return FormObjectAccessListHolds(doc.OmrFields, object);
    default: return false;
    }
}

RECT* DisplayRectOf(CObject* object, int kind)
{
    if (!object)
        return nullptr;
    return VisitObjectOfKind(object, kind, [](auto* typed) -> RECT* { return &typed->displayRect; });
}

uint8_t* GroupNumberOf(CObject* object, int kind)
{
    if (!object)
        return nullptr;
    return VisitObjectOfKind(object, kind, [](auto* typed) -> uint8_t* { return &typed->groupNumber; });
}

int GridNumberOf(const CObject* object, int kind)
{
    if (!object)
        return 0;
    return VisitObjectOfKind(const_cast<CObject*>(object), kind,
                             [](auto* typed) -> int { return typed->gridNumber; });
}

POINT GridOriginDots(OrvexDoc_struct& doc, int grid)
{
    const GridOriginValue origin = GridOrigin(doc, grid);
    return {MilliDotsToDots(origin.x), MilliDotsToDots(origin.y)};
}
