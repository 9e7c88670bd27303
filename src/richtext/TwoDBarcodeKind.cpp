/*
 * Casts the id of the text's symbology, or None, to int.
 */
#include "richtext/TwoDBarcodeKind.h"

#include "model/Symbology.h"

int TwoDBarcodeKind(const CFormText& text)
{
    const Symbology* symbology = SymbologyOf(text);
    return static_cast<int>(symbology ? symbology->id : SymbologyId::None);
}
