// The PDF drawing of a path, registered by its kind code.

#include "model/CFormPath.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

const ObjectDrawingRegistration kPathDrawing(KindPath, &CompositionDrawAs<CFormPath, &CPDFGenerator::DrawPathObject>);

}  // namespace
