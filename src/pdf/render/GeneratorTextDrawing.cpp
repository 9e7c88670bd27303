// The PDF drawing of a text, registered by its kind code.

#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

const ObjectDrawingRegistration kTextDrawing(KindText, &CompositionDrawAs<CFormText, &CPDFGenerator::DrawTextObject>);

}  // namespace
