// Logos, graphs and OMR marks have no PDF output of their own: their kinds
// register a step that draws nothing.

#include "model/FormObjectKind.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

int DrawsNothing(CPDFGenerator&, const s_FormArrayElements&, DotPoint, int, bool) { return 0; }

const ObjectDrawingRegistration kLogoDrawing(KindLogo, &DrawsNothing);
const ObjectDrawingRegistration kGraphDrawing(KindDDGraph, &DrawsNothing);
const ObjectDrawingRegistration kOmrDrawing(KindOmr, &DrawsNothing);

}  // namespace
