// The PDF drawing of a box, registered by its kind code.

#include "model/CFormBox.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

const ObjectDrawingRegistration kBoxDrawing(KindBox, &CompositionDrawAs<CFormBox, &CPDFGenerator::DrawBoxObject>);

}  // namespace
