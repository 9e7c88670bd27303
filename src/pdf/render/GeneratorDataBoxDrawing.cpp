// The PDF drawing of a data box, registered by its kind code.

#include "model/CFormDataBox.h"
#include "model/FormObjectKind.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

int DrawDataBoxElement(CPDFGenerator& generator, const s_FormArrayElements& element, DotPoint origin, int, bool)
{
    if (auto* box = AsDataBox(element.object))
        generator.DrawDataBoxStep(*box, origin);
    return 0;
}

const ObjectDrawingRegistration kDataBoxDrawing(KindDataBox, &DrawDataBoxElement);

}  // namespace
