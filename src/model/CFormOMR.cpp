#include "model/CFormOMR.h"

IMPLEMENT_SERIAL(CFormOMR, CObject, CFormOMR::kSchema)

CFormOMR::CFormOMR(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
