// A second text object made from a text of the form.

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"

CFormText* CFormText::Duplicate(CDravikDoc& doc) const
{
    CFormText* copy = doc.AddNewText(1);
    if (!copy)
        return nullptr;
    // Two objects of one number would make links and drawing order
    // ambiguous, so the copy keeps the numbers it was created with.
    const uint16_t number = copy->objectNumber;
    const uint16_t stacking = copy->stackingNumber;
    copy->AssignFrom(*this);
    copy->objectNumber = number;
    copy->stackingNumber = stacking;
    ComputeTextObjectExtent(doc, *copy, 0);
    copy->CalcBounds(doc);
    if (copy->NormalizeBounds(doc, false) == 1) {
        doc.ListOf<CFormText>().Remove(copy);
        return nullptr;
    }
    return copy;
}
