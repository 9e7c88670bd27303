// The PDF drawing of a line, registered by its kind code.

#include "model/CFormLine.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

const ObjectDrawingRegistration kLineDrawing(KindLine, &CompositionDrawAs<CFormLine, &CPDFGenerator::DrawLineObject>);

}  // namespace
