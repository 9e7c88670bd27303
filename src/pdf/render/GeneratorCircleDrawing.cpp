// The PDF drawing of a circle, registered by its kind code.

#include "model/CFormCircle.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

const ObjectDrawingRegistration kCircleDrawing(KindCircle, &CompositionDrawAs<CFormCircle, &CPDFGenerator::DrawCircleObject>);

}  // namespace
