#pragma once

// The PDF drawing of each form object kind, by kind code. Each kind's
// drawing source registers its step at static initialisation; the page
// composition draws every element by the step of its kind.

#include "model/OrvexDoc_struct.h"
#include "pdf/render/ShapeGeometry.h"

class CPDFGenerator;

// Draws one element: its page index and whether it is on the static list go
// to the kind that takes them.
using CompositionDraw = int (*)(CPDFGenerator&, const s_FormArrayElements&, DotPoint, int pageIndex, bool isStatic);

// Makes `draw` the step of kind code `kind`; a kind's drawing source holds
// one at namespace scope.
class ObjectDrawingRegistration {
public:
    ObjectDrawingRegistration(int kind, CompositionDraw draw);
};

// Null for a code no kind registered.
CompositionDraw ObjectDrawingOfKind(int kind);

// The element's object as its class; null when the kind code does not
// match its object.
template <class T>
T* CompositionObjectAs(const s_FormArrayElements& element)
{
    return dynamic_cast<T*>(element.object);
}

// The element drawn by the generator's function of its class.
template <class T, auto kDraw>
int CompositionDrawAs(CPDFGenerator& generator, const s_FormArrayElements& element, DotPoint origin, int, bool isStatic)
{
    T* object = CompositionObjectAs<T>(element);
    return object ? (generator.*kDraw)(*object, origin, isStatic) : 0;
}
