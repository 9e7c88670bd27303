#include "model/CFormBox.h"

IMPLEMENT_SERIAL(CFormBox, CObject, CFormBox::kSchema)

CFormBox::CFormBox(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
