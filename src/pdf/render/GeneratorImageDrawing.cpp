// The PDF drawing of a picture, registered by its kind code.

#include "model/CFormImage.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

int DrawImageElement(CPDFGenerator& generator, const s_FormArrayElements& element, DotPoint origin, int pageIndex,
                     bool isStatic)
{
    auto* image = CompositionObjectAs<CFormImage>(element);
    return image ? generator.DrawImageObject(*image, origin, pageIndex, isStatic) : 0;
}

const ObjectDrawingRegistration kImageDrawing(KindImage, &DrawImageElement);

}  // namespace
