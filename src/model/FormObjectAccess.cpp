#include "model/FormObjectAccess.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "model/MilliDotsToDots.h"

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

}  // namespace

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
